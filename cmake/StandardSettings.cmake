# Settings every target of the project shares: sanitizers when asked for, and
# in the browser build WebAssembly's own exceptions (the default build cannot
# catch std::bad_alloc, so a refused problem would leak the heap).
add_library(lossless_settings INTERFACE)
if(EMSCRIPTEN)
  target_compile_options(lossless_settings INTERFACE -fwasm-exceptions)
  target_link_options(lossless_settings INTERFACE -fwasm-exceptions)
endif()
if(ENABLE_SANITIZERS)
  set(_sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(lossless_settings INTERFACE ${_sanitize})
  # Bounds checks in the standard containers, too.
  target_compile_definitions(lossless_settings INTERFACE _GLIBCXX_ASSERTIONS LOSSLESS_SANITIZED=1)
  target_link_options(lossless_settings INTERFACE ${_sanitize})
endif()
