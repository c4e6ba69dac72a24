# Warnings for the project's own targets only (linked privately, never exported).
add_library(lossless_warnings INTERFACE)
target_compile_options(lossless_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
if(WARNINGS_AS_ERRORS)
  target_compile_options(lossless_warnings INTERFACE -Werror)
endif()
