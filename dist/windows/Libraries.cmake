# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The libraries of the Windows build: Qt, libjpeg-turbo, SDL2 and SDL2_mixer,
# built statically from Debian's sources by scripts/windows/build.sh into the
# prefixes its toolchain file searches. Qt Charts is not among them (the page
# "Успехи" paints its charts itself, ProgressChartsWindows.cpp), nor is
# libespeak-ng; ZK_CHARTS_LIBRARY and ZK_SPEECH_LIBRARY stay empty.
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
