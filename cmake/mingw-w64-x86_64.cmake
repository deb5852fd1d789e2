# CMake toolchain file: cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads).
# Libraries built for Windows (Qt, libjpeg, GoogleTest) are looked up under KUBYRKA_WINDOWS_DEPS as well
# as under the compiler's own sysroot; programs (moc, rcc, ...) always come from the build machine.
# SPDX-License-Identifier: GPL-3.0-or-later
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

# Passed on to try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KUBYRKA_WINDOWS_DEPS)
if(NOT KUBYRKA_WINDOWS_DEPS AND DEFINED ENV{KUBYRKA_WINDOWS_DEPS})
  set(KUBYRKA_WINDOWS_DEPS "$ENV{KUBYRKA_WINDOWS_DEPS}")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${_triple})
if(KUBYRKA_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${KUBYRKA_WINDOWS_DEPS}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under wine on the build machine.
find_program(KUBYRKA_WINE NAMES wine)
if(KUBYRKA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${KUBYRKA_WINE}")
endif()
