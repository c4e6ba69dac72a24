# Settings every target of the project shares: sanitizers when asked for.
add_library(lossless_settings INTERFACE)
if(ENABLE_SANITIZERS)
  set(_sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(lossless_settings INTERFACE ${_sanitize})
  target_link_options(lossless_settings INTERFACE ${_sanitize})
endif()
