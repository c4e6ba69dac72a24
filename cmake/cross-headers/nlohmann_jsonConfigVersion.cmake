# The version of the build machine's JSON headers (see nlohmann_jsonConfig.cmake).
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
