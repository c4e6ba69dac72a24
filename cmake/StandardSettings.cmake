# Settings every target of the project shares: sanitizers when asked for.
add_library(lossless_settings INTERFACE)
if(ENABLE_SANITIZERS)
  set(_sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(lossless_settings INTERFACE ${_sanitize})
  # Bounds checks in the standard containers, too.
  target_compile_definitions(lossless_settings INTERFACE _GLIBCXX_ASSERTIONS LOSSLESS_SANITIZED=1)
  target_link_options(lossless_settings INTERFACE ${_sanitize})
endif()
