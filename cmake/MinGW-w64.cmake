# Cross-compiling the Windows program (x86-64) with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix,
# binutils-mingw-w64-x86-64). The posix flavour of the compiler gives std::thread and the rest of
# the C++ threading library. Everything is linked statically, libgcc, libstdc++ and winpthread
# included, so that ldfo.exe needs no DLL beside it other than Windows' own. Its long double is
# the x87 80-bit format, so the core builds on its x87 backend as on Linux.
#
# Programs built with it run here under Wine: tests/wine/wine-run.sh is the emulator through which
# CMake and CTest start them, in a Wine prefix inside the build tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LDFO_TARGET_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LDFO_TARGET_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LDFO_TARGET_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LDFO_TARGET_TRIPLE}-windres)
set(LDFO_TARGET_ROOT /usr/${LDFO_TARGET_TRIPLE})

# Libraries and headers of the target only; build tools of the host.
list(APPEND CMAKE_FIND_ROOT_PATH ${LDFO_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# The emulator: the path is fixed, relative to this file, so that a tree configured from any
# directory finds it; the prefix it uses is the build tree's own (LDFO_WINE_PREFIX, set by the
# wrapper from the current binary tree through the environment CTest gives each test).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/wine-run.sh)
