# Warnings for the project's own targets only (linked privately, never exported).
add_library(lossless_warnings INTERFACE)
target_compile_options(lossless_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
if(WARNINGS_AS_ERRORS)
  target_compile_options(lossless_warnings INTERFACE -Werror)
endif()
# g++ 12 at -O3 (Release) reports -Wrestrict inside libstdc++'s char_traits for "text" +
# std::string, a known false positive of that compiler (fixed in 13); clang and
# newer g++ keep the check.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(lossless_warnings INTERFACE -Wno-restrict)
endif()
