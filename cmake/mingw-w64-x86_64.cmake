# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64):
# statically linked programs, run through Wine when one is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model gives the full standard thread library.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without -static every .exe would need the MinGW runtime DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# GoogleTest is built from the source Debian ships; the JSON headers are the
# build machine's (header-only), reached without putting /usr/include on the path.
set(LOSSLESS_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source to build the tests with")
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/cross-headers CACHE PATH "")

# Programs run through cmake/wine-run, which says how Wine failed when a run ends abnormally.
find_program(LOSSLESS_WINE wine)
if(LOSSLESS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
endif()
