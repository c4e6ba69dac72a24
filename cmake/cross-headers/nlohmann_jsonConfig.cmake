# The build machine's header-only JSON library for a cross build (Windows, WebAssembly): only its own
# folder goes on the include path, never /usr/include with the host's C headers.
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(_nlohmann_headers ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${_nlohmann_headers})
  file(CREATE_LINK /usr/include/nlohmann ${_nlohmann_headers}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_nlohmann_headers})
endif()
set(nlohmann_json_FOUND TRUE)
