# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers
# (packages g++-mingw-w64-x86-64-posix and binutils-mingw-w64-x86-64; bash
# scripts/deps.sh --windows installs them). The posix flavour, whose C++
# library has std::thread and std::mutex (through winpthreads).
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#     -DCMAKE_PREFIX_PATH="$(bash scripts/thirdparty.sh windows)"
#
# Libraries, headers and CMake packages are looked for only in the MinGW-w64
# files and in the prefixes of CMAKE_PREFIX_PATH (the third-party libraries
# built by scripts/thirdparty.sh), never among the machine's own Linux ones.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# A prefix in CMAKE_PREFIX_PATH (the variable or the environment's) is a
# root of Windows files too, searched as it is rather than below the
# MinGW-w64 root. Set, not appended: CMake reads this file more than once.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(_tessellux_prefixes ${CMAKE_PREFIX_PATH})
if(DEFINED ENV{CMAKE_PREFIX_PATH})
  string(REPLACE ":" ";" _tessellux_env_prefixes "$ENV{CMAKE_PREFIX_PATH}")
  list(APPEND _tessellux_prefixes ${_tessellux_env_prefixes})
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${_tessellux_prefixes})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
