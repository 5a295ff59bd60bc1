# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles Tarvel for 64-bit Windows with MinGW-w64 (the POSIX-threads variant, for std::thread and
# friends), against the libraries that scripts/build-windows-deps builds into TARVEL_WINDOWS_PREFIX.
# Programs that CTest runs go through Wine.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x86_64.toolchain.cmake \
#         -DTARVEL_WINDOWS_PREFIX="$(scripts/build-windows-deps)"

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(tarvel_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tarvel_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tarvel_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${tarvel_mingw}-windres)

# The toolchain file is read again for every compiler check, where only the environment carries values over.
if(TARVEL_WINDOWS_PREFIX)
  set(ENV{TARVEL_WINDOWS_PREFIX} "${TARVEL_WINDOWS_PREFIX}")
else()
  set(TARVEL_WINDOWS_PREFIX "$ENV{TARVEL_WINDOWS_PREFIX}")
endif()
if(NOT TARVEL_WINDOWS_PREFIX)
  message(FATAL_ERROR "Set TARVEL_WINDOWS_PREFIX to the prefix that scripts/build-windows-deps prints.")
endif()

# Libraries and headers come from the cross-built prefix and MinGW's own folder, never from the build machine.
set(CMAKE_FIND_ROOT_PATH ${TARVEL_WINDOWS_PREFIX} /usr/${tarvel_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${TARVEL_WINDOWS_PREFIX}/lib/pkgconfig:/usr/${tarvel_mingw}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Debian's wine64 package keeps its loader off the PATH.
find_program(TARVEL_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(TARVEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVEL_WINE})
endif()
