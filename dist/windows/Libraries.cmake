# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The libraries of the Windows build: Qt, libjpeg-turbo, SDL2, SDL2_mixer and
# libespeak-ng, built statically from Debian's sources by
# scripts/windows/build.sh into the prefixes its toolchain file searches. Qt
# Charts is not among them (the page "Успехи" paints its charts itself,
# ProgressChartsWindows.cpp); ZK_CHARTS_LIBRARY stays empty.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network)
find_package(libjpeg-turbo CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
set(ZK_JPEG_LIBRARY libjpeg-turbo::turbojpeg-static)
set(ZK_SOUND_LIBRARY SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

# SDL's header would rename main() to SDL_main; the program starts as any Qt
# program does.
add_compile_definitions(SDL_MAIN_HANDLED)
# The C and C++ runtimes and the thread library go into each program, so it
# needs only the DLLs every Windows has.
add_link_options(-static)

# libespeak-ng with its two helper libraries, and its data for Russian, which
# ships beside the program (ZK_ESPEAK_DATA).
find_path(ZK_ESPEAK_INCLUDE espeak-ng/speak_lib.h REQUIRED)
find_library(ZK_ESPEAK_LIB NAMES libespeak-ng.a REQUIRED)
find_library(ZK_ESPEAK_UCD_LIB NAMES libucd.a REQUIRED)
find_library(ZK_ESPEAK_PLAYER_LIB NAMES libspeechPlayer.a REQUIRED)
cmake_path(GET ZK_ESPEAK_INCLUDE PARENT_PATH ZK_ESPEAK_PREFIX)
set(ZK_ESPEAK_DATA ${ZK_ESPEAK_PREFIX}/espeak-ng-data)
if(NOT EXISTS ${ZK_ESPEAK_DATA}/phontab OR NOT EXISTS ${ZK_ESPEAK_DATA}/ru_dict)
  message(FATAL_ERROR "espeak-ng's data is missing from ${ZK_ESPEAK_DATA}")
endif()
add_library(zk_espeak INTERFACE)
target_include_directories(zk_espeak INTERFACE ${ZK_ESPEAK_INCLUDE})
target_link_libraries(zk_espeak INTERFACE ${ZK_ESPEAK_LIB} ${ZK_ESPEAK_PLAYER_LIB} ${ZK_ESPEAK_UCD_LIB})
# Its header would ask for a DLL's functions unless told the library is built in.
target_compile_definitions(zk_espeak INTERFACE LIBESPEAK_NG_EXPORT=)
set(ZK_SPEECH_LIBRARY zk_espeak)
