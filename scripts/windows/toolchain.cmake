# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (POSIX threads,
# which std::thread and Qt need). ZK_WIN_PREFIXES (a list, from the cache
# variable or the environment) names the prefixes of the libraries built for
# Windows; headers, libraries and CMake packages are looked up there and in the
# toolchain's own root only, programs on the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZK_WIN_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZK_WIN_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZK_WIN_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZK_WIN_TRIPLE}-windres)
set(CMAKE_AR /usr/bin/${ZK_WIN_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${ZK_WIN_TRIPLE}-ranlib CACHE FILEPATH "")

if(NOT ZK_WIN_PREFIXES AND DEFINED ENV{ZK_WIN_PREFIXES})
  string(REPLACE ":" ";" ZK_WIN_PREFIXES "$ENV{ZK_WIN_PREFIXES}")
endif()
# Try-compile projects see the same prefixes.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZK_WIN_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/${ZK_WIN_TRIPLE} ${ZK_WIN_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
