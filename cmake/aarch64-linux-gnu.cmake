# Cross-builds for 64-bit Arm Linux with Debian's aarch64-linux-gnu toolchain,
# and runs what it builds under qemu-user, with the toolchain's own libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(RENUMBER_TARGET_ROOT /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH "${RENUMBER_TARGET_ROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(RENUMBER_QEMU NAMES qemu-aarch64 qemu-aarch64-static)
if(RENUMBER_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${RENUMBER_QEMU}" -L "${RENUMBER_TARGET_ROOT}")
endif()
