# Cross-compiling for 64-bit ARM Linux (Raspberry Pi OS 64-bit and other ARM boards) with
# Debian's g++-aarch64-linux-gnu; programs built with it run here under qemu-user, which CMake
# and CTest use as the emulator (with the target's libraries from /usr/aarch64-linux-gnu).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(LDFO_TARGET_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${LDFO_TARGET_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${LDFO_TARGET_TRIPLE}-g++)
set(LDFO_TARGET_ROOT /usr/${LDFO_TARGET_TRIPLE})

# Libraries and packages of the target only; build tools of the host.
list(APPEND CMAKE_FIND_ROOT_PATH ${LDFO_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(LDFO_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LDFO_QEMU_AARCH64} -L ${LDFO_TARGET_ROOT})
