#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-builds the game for 64-bit Windows on Debian 12 and packs it:
#   build-windows/zorilka-<version>-win64.zip   the program and the demo folders
#   build-windows/zorilka-<version>-setup.exe   the per-user NSIS installer
#
#   scripts/windows/build.sh [--libs-only]
#
# Every library comes from Debian's own source packages, fetched through a
# private apt configuration under the cache (the machine's apt settings are
# not touched) and built statically with Debian's mingw-w64 into
#   ${ZK_WIN_CACHE:-~/.cache/zorilka-windows}/<package>-<version>-<recipe>
# once; later runs find them there and rebuild only the game. Qt's host tools
# (moc, rcc, uic) are the machine's native Qt 6 of the same version.
#
# Environment: ZK_WIN_CACHE (the cache), ZK_WIN_MIRROR (Debian archive for
# the sources), ZK_WIN_UPDATE=1 (read the archive's source index again),
# ZK_WIN_QT_JOBS (parallel jobs for Qt), ZK_WIN_LAUNCHER (a compiler launcher
# for the libraries' builds, as a CMake list: "ccache", or "setsid;--wait" to
# run each compile in a session of its own on a machine whose scheduler
# shares the processor per session).
source "$(dirname "$0")/../common.sh"

ZK_WIN_CACHE=${ZK_WIN_CACHE:-$HOME/.cache/zorilka-windows}
ZK_WIN_TOOLCHAIN="$ZK_ROOT/scripts/windows/toolchain.cmake"
ZK_WIN_OUT="$ZK_ROOT/build-windows"
JOBS=$(nproc)
# Qt is most of a cold run, and on a machine shared with other builds more
# jobs than cores get it a fairer share.
QT_JOBS=${ZK_WIN_QT_JOBS:-$((JOBS * 3))}

# Raising a recipe number rebuilds that library (its flags changed).
QT_RECIPE=r2
JPEG_RECIPE=r1
SDL_RECIPE=r1
MIXER_RECIPE=r1
ESPEAK_RECIPE=r1

zk_install_packages "${ZK_PACKAGES[@]}" "${ZK_WINDOWS_PACKAGES[@]}"

# --- Debian's sources through a private apt configuration ------------------

# Each suite's source index lives apart: Debian 12's for most libraries, the
# next release's for espeak-ng (Debian 12's orig tarball of espeak-ng is
# missing from the archive; 1.52 of the next release is there).
# zk_win_apt SUITE COMMAND [ARGS...]: runs apt-get or apt-cache with SUITE's
# private configuration.
zk_win_apt() {
  local suite=$1 tool=$2 dir="$ZK_WIN_CACHE/apt/$1"
  shift 2
  "$tool" -o "Dir::Etc::SourceList=$dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" \
    -o Dir::State::status=/var/lib/dpkg/status "$@"
}

# zk_win_mirror: the Debian archive apt itself is configured with (the first
# one serving bookworm's main, in the deb822 files and then sources.list),
# unless ZK_WIN_MIRROR names another.
zk_win_mirror() {
  if [ -n "${ZK_WIN_MIRROR:-}" ]; then
    echo "$ZK_WIN_MIRROR"
    return
  fi
  local uri
  uri=$(zk_apt_archive_uri bookworm)
  [ -n "$uri" ] || { echo "build.sh: no Debian archive serving bookworm in apt's sources; set ZK_WIN_MIRROR" >&2; exit 1; }
  echo "$uri"
}

# zk_win_apt_update SUITE: reads the archive's source index of SUITE once (or
# when asked); the versions below come from it, so a warm run needs no network.
zk_win_apt_update() {
  local suite=$1 dir="$ZK_WIN_CACHE/apt/$1"
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
  local line
  line="deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(zk_win_mirror) $suite main"
  if [ "$(cat "$dir/sources.list" 2>/dev/null)" != "$line" ] ||
     [ "${ZK_WIN_UPDATE:-0}" = 1 ] || ! ls "$dir"/lists/*Sources* >/dev/null 2>&1; then
    echo "$line" > "$dir/sources.list"
    zk_win_apt "$suite" apt-get -q update
  fi
}

# zk_win_version SUITE PACKAGE: the Debian version of a source package.
zk_win_version() {
  zk_win_apt "$1" apt-cache showsrc "$2" | sed -n 's/^Version: //p' | sort -V | tail -n1
}

# zk_win_key VERSION: a version as it can stand in a path list (no epoch colon).
zk_win_key() {
  echo "${1//:/_}"
}

# zk_win_source SUITE PACKAGE VERSION: unpacks Debian's source (with Debian's
# patches applied) once; prints its folder.
zk_win_source() {
  local suite=$1 package=$2 version=$3 dir="$ZK_WIN_CACHE/src/$2-$(zk_win_key "$3")"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$dir.tmp"
    mkdir -p "$dir.tmp"
    (cd "$dir.tmp" && zk_win_apt "$suite" apt-get -q source "$package=$version" >&2)
    local unpacked
    unpacked=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
    mv "$unpacked" "$dir"
    rm -rf "$dir.tmp"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# zk_win_cmake_lib NAME SOURCE PREFIX [cmake options...]: configures, builds
# and installs one library into PREFIX; PREFIX/.built marks it complete.
zk_win_cmake_lib() {
  local name=$1 source=$2 prefix=$3
  shift 3
  local build="$ZK_WIN_CACHE/build/$name"
  # An interrupted build of the same version and recipe goes on where it
  # stopped (Qt alone is most of an hour); any other starts afresh.
  local key
  key=$(basename "$prefix")
  if [ "$(cat "$build/.key" 2>/dev/null)" != "$key" ]; then
    rm -rf "$build"
    mkdir -p "$build"
    echo "$key" > "$build/.key"
  fi
  rm -rf "$prefix"
  ZK_WIN_PREFIXES=$(IFS=:; echo "${win_prefixes[*]}") \
    cmake -S "$source" -B "$build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$ZK_WIN_TOOLCHAIN" \
      -DCMAKE_C_COMPILER_LAUNCHER="${ZK_WIN_LAUNCHER:-}" -DCMAKE_CXX_COMPILER_LAUNCHER="${ZK_WIN_LAUNCHER:-}" \
      -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" \
      "$@"
  cmake --build "$build" -j "${ZK_WIN_JOBS:-$JOBS}"
  cmake --install "$build"
  rm -rf "$build"
  touch "$prefix/.built"
  zk_step "$name built"
}

# zk_win_espeak SOURCE PREFIX: libespeak-ng for Windows (static, without
# sonic, pcaudio, MBROLA and its own thread), and its data for Russian: the
# phoneme tables and the dictionary with its extra list, compiled by a native
# build of the same source (the data's format is the version's own) into
# PREFIX/espeak-ng-data, which ships beside the program.
zk_win_espeak() {
  local source=$1 prefix=$2 build="$ZK_WIN_CACHE/build/espeak-ng"
  rm -rf "$build" "$prefix"
  mkdir -p "$build"
  # Without the two sonic paths its CMake would fetch libsonic from the
  # network even though sonic is off.
  local flags=(
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DUSE_LIBSONIC=OFF -DUSE_LIBPCAUDIO=OFF -DUSE_MBROLA=OFF -DUSE_ASYNC=OFF
    -DESPEAK_BUILD_MANPAGES=OFF -DSONIC_LIB=none -DSONIC_INC=none
  )
  cmake -S "$source" -B "$build/native" "${flags[@]}" >/dev/null
  cmake --build "$build/native" -j "$JOBS" --target espeak-ng-bin
  local speak
  speak=$(find "$build/native" -type f -name espeak-ng -perm -u+x | head -n1)
  [ -n "$speak" ] || { echo "build.sh: the native espeak-ng was not built" >&2; exit 1; }
  local data="$build/data"
  mkdir -p "$data/espeak-ng-data/voices" "$data/dict"
  cp -r "$source/espeak-ng-data/lang" "$data/espeak-ng-data/"
  cp -r "$source/espeak-ng-data/voices/!v" "$data/espeak-ng-data/voices/"
  cp -r "$source/phsource" "$data/"
  # The extra list (most of the dictionary: the stress of some 170,000
  # words) is read from beside the rules.
  cp "$source/dictsource"/ru_{rules,list,emoji} "$source/dictsource/extra/ru_listx" "$data/dict/"
  (cd "$data/phsource" && ESPEAK_DATA_PATH="$data" "$speak" --compile-intonations >/dev/null &&
    ESPEAK_DATA_PATH="$data" "$speak" --compile-phonemes >/dev/null)
  (cd "$data/dict" && ESPEAK_DATA_PATH="$data" "$speak" --compile=ru >/dev/null)
  [ -f "$data/espeak-ng-data/phontab" ] && [ "$(stat -c %s "$data/espeak-ng-data/ru_dict")" -gt 4000000 ] ||
    { echo "build.sh: espeak-ng's data was not compiled, or without the extra list" >&2; exit 1; }
  # A quick word from the native build proves the data before it ships.
  ESPEAK_DATA_PATH="$data" "$speak" -v ru -w "$build/check.wav" "кот"
  [ "$(stat -c %s "$build/check.wav")" -gt 4096 ] ||
    { echo "build.sh: the native espeak-ng said nothing from its data" >&2; exit 1; }

  cmake -S "$source" -B "$build/cross" "${flags[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$ZK_WIN_TOOLCHAIN" \
    -DCMAKE_C_COMPILER_LAUNCHER="${ZK_WIN_LAUNCHER:-}" -DCMAKE_CXX_COMPILER_LAUNCHER="${ZK_WIN_LAUNCHER:-}" >/dev/null
  cmake --build "$build/cross" -j "$JOBS" --target espeak-ng
  mkdir -p "$prefix/include/espeak-ng" "$prefix/lib"
  cp "$source"/src/include/espeak-ng/{speak_lib,espeak_ng,encoding}.h "$prefix/include/espeak-ng/"
  find "$build/cross" -name 'lib*.a' \( -name libespeak-ng.a -o -name libucd.a -o -name libspeechPlayer.a \) \
    -exec cp {} "$prefix/lib/" \;
  for lib in espeak-ng ucd speechPlayer; do
    [ -f "$prefix/lib/lib$lib.a" ] || { echo "build.sh: lib$lib.a of espeak-ng is missing" >&2; exit 1; }
  done
  local kept="$prefix/espeak-ng-data"
  mkdir -p "$kept"
  (cd "$data/espeak-ng-data" && cp -r phondata phonindex phontab intonations ru_dict lang voices "$kept/")
  rm -rf "$build"
  touch "$prefix/.built"
  zk_step "espeak-ng built"
}

zk_win_libraries() {
  zk_win_apt_update bookworm
  zk_win_apt_update trixie
  local cc
  cc=$(x86_64-w64-mingw32-g++-posix -dumpversion)
  local qt_version jpeg_version sdl_version mixer_version espeak_version
  qt_version=$(zk_win_version bookworm qt6-base)
  jpeg_version=$(zk_win_version bookworm libjpeg-turbo)
  sdl_version=$(zk_win_version bookworm libsdl2)
  mixer_version=$(zk_win_version bookworm libsdl2-mixer)
  espeak_version=$(zk_win_version trixie espeak-ng)
  for v in qt_version jpeg_version sdl_version mixer_version espeak_version; do
    [ -n "${!v}" ] || { echo "build.sh: no version for $v in Debian's source index" >&2; exit 1; }
  done
  # The native Qt provides moc, rcc and uic; it must be the same release.
  local host_qt
  host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  [ "${host_qt%%+*}" = "${qt_version%%+*}" ] ||
    { echo "build.sh: native Qt $host_qt differs from Debian's source $qt_version" >&2; exit 1; }

  jpeg_prefix="$ZK_WIN_CACHE/libjpeg-turbo-$(zk_win_key "$jpeg_version")-gcc$cc-$JPEG_RECIPE"
  sdl_prefix="$ZK_WIN_CACHE/libsdl2-$(zk_win_key "$sdl_version")-gcc$cc-$SDL_RECIPE"
  mixer_prefix="$ZK_WIN_CACHE/libsdl2-mixer-$(zk_win_key "$mixer_version")-sdl$(zk_win_key "$sdl_version")-gcc$cc-$MIXER_RECIPE"
  qt_prefix="$ZK_WIN_CACHE/qt6-base-$(zk_win_key "$qt_version")-gcc$cc-$QT_RECIPE"
  espeak_prefix="$ZK_WIN_CACHE/espeak-ng-$(zk_win_key "$espeak_version")-gcc$cc-$ESPEAK_RECIPE"
  win_prefixes=("$jpeg_prefix" "$sdl_prefix" "$mixer_prefix" "$espeak_prefix" "$qt_prefix")

  if [ ! -f "$jpeg_prefix/.built" ]; then
    zk_win_cmake_lib libjpeg-turbo "$(zk_win_source bookworm libjpeg-turbo "$jpeg_version")" "$jpeg_prefix" \
      -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON \
      -DWITH_SIMD=OFF -DWITH_JAVA=OFF
  fi
  if [ ! -f "$sdl_prefix/.built" ]; then
    zk_win_cmake_lib libsdl2 "$(zk_win_source bookworm libsdl2 "$sdl_version")" "$sdl_prefix" \
      -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  fi
  if [ ! -f "$mixer_prefix/.built" ]; then
    zk_win_cmake_lib libsdl2-mixer "$(zk_win_source bookworm libsdl2-mixer "$mixer_version")" "$mixer_prefix" \
      -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
      -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
      -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB
  fi
  if [ ! -f "$espeak_prefix/.built" ]; then
    zk_win_espeak "$(zk_win_source trixie espeak-ng "$espeak_version")" "$espeak_prefix"
  fi
  if [ ! -f "$qt_prefix/.built" ]; then
    local qt_off=(
      pkg_config sql dbus testlib printsupport concurrent xml opengl vulkan tabletevent
      openssl schannel ssl zstd jpeg gif icu
      system_zlib system_pcre2 system_png system_jpeg system_freetype system_harfbuzz
      system_doubleconversion system_libb2 system_md4c
      # Nothing of the game needs these, and a cold build is shorter without:
      # the font engine is DirectWrite's, and without freetype and Direct2D 1.1
      # the offscreen and direct2d platform plugins are not built either.
      freetype accessibility http textodfwriter textmarkdownreader textmarkdownwriter
      direct2d1_1 tuiotouch networklistmanager
    )
    local qt_flags=()
    local feature
    for feature in "${qt_off[@]}"; do qt_flags+=("-DFEATURE_$feature=OFF"); done
    local qt_source
    qt_source=$(zk_win_source bookworm qt6-base "$qt_version")
    # Qt is most of a cold run: at -O1 GCC compiles it in about two thirds of
    # the time of -O2, and the program, which only draws a board, does not
    # feel the difference.
    sed -i 's/set(QT_CFLAGS_OPTIMIZE "-O2")/set(QT_CFLAGS_OPTIMIZE "-O1")/' \
      "$qt_source/cmake/QtCompilerOptimization.cmake"
    ZK_WIN_JOBS=$QT_JOBS zk_win_cmake_lib qt6-base "$qt_source" "$qt_prefix" \
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON \
      -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF \
      -DINPUT_opengl=no "${qt_flags[@]}"
  fi
}

zk_win_libraries
zk_step "libraries ready"
if [ "${1:-}" = --libs-only ]; then
  exit 0
fi

# --- The game ---------------------------------------------------------------

version=$(sed -n 's/^project(zorilka VERSION \([0-9.]*\).*/\1/p' "$ZK_ROOT/CMakeLists.txt")
mkdir -p "$ZK_WIN_OUT"

# The demo folders and the icon are drawn by native tools of the Linux build.
zk_build "$ZK_ROOT/build" --target zorilka-demo icons
"$ZK_ROOT/tools/make_demo.sh" "$ZK_WIN_OUT/demo" "$ZK_ROOT/build/tools/zorilka-demo"
icons="$ZK_ROOT/build/dist/icons/hicolor"
icon="$ZK_WIN_OUT/zorilka.ico"
icotool -c -o "$icon.new" "$icons"/{16x16,24x24,32x32,48x48,64x64,256x256}/apps/zorilka.png
mv "$icon.new" "$icon"
zk_step "demo folders and icon"

# No compiler cache: the build tree stays, so a warm run recompiles only what
# changed, and a cold one compiles in batches (see CMakeLists.txt).
game="$ZK_WIN_OUT/game"
cmake -S "$ZK_ROOT" -B "$game" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$ZK_WIN_TOOLCHAIN" \
  -DZK_WIN_PREFIXES="$(IFS=';'; echo "${win_prefixes[*]}")" \
  -DCMAKE_BUILD_TYPE=Release \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DZK_WINDOWS_ICON="$icon" >/dev/null
cmake --build "$game" -j "$JOBS" --target zorilka core_tests media_tests zorilka-children-screenshot
zk_step "game built"

# --- The zip and the installer ----------------------------------------------

stage="$ZK_WIN_OUT/stage/zorilka-$version-win64"
rm -rf "$ZK_WIN_OUT/stage"
mkdir -p "$stage/fonts"
x86_64-w64-mingw32-strip -o "$stage/zorilka.exe" "$game/zorilka.exe"
# The demo as a program folder the program copies into a family's own one;
# the folder to resume is stored relative to it, as in the Linux package.
cp -r "$ZK_WIN_OUT/demo" "$stage/demo"
rm -f "$stage/demo/.complete" "$stage/demo/.manifest"
# The generator's stamp names the root it wrote into the settings.
demo_root=$(sed -n 's/.* root=//p' "$ZK_WIN_OUT/demo/.complete")
sed -i "s|=$demo_root/|=|" "$stage/demo/1/sys.ini"
# espeak-ng's data, found beside the program.
cp -r "$espeak_prefix/espeak-ng-data" "$stage/"
# The licence and a short note in Russian, in Windows' line ends (and the
# note in UTF-8 with its mark) so that any Notepad shows them right.
sed 's/$/\r/' "$ZK_ROOT/LICENSE" > "$stage/LICENSE.txt"
source_url=$(sed -n 's/.*kSourceRepository = QStringLiteral("\([^"]*\)").*/\1/p' "$ZK_ROOT/src/app/AboutBox.cpp")
[ -n "$source_url" ] || { echo "build.sh: no source repository named in src/app/AboutBox.cpp" >&2; exit 1; }
{
  printf '\xef\xbb\xbf'
  sed -e "s|@VERSION@|$version|g" -e "s|@SOURCE@|$source_url|g" -e "s|@TAG@|v$version|g" -e 's/$/\r/' \
    "$ZK_ROOT/dist/windows/Прочтите.txt"
} > "$stage/Прочтите.txt"
# The look-alikes of the design fonts, which Wine and some Windows lack.
cp /usr/share/fonts/truetype/liberation2/Liberation{Sans,Serif,Mono}-{Regular,Bold}.ttf "$stage/fonts/"
cp "$icon" "$stage/zorilka.ico"

zip="$ZK_WIN_OUT/zorilka-$version-win64.zip"
rm -f "$zip"
(cd "$ZK_WIN_OUT/stage" && zip -q -r -9 -X "$zip" "zorilka-$version-win64")
setup="$ZK_WIN_OUT/zorilka-$version-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" \
  "$ZK_ROOT/dist/windows/installer.nsi"
zk_step "zip and installer"

echo "Zip: $zip ($(du -k "$zip" | cut -f1) KiB)"
echo "Installer: $setup ($(du -k "$setup" | cut -f1) KiB)"
echo "Program: $(du -k "$stage/zorilka.exe" | cut -f1) KiB stripped; imports: $(x86_64-w64-mingw32-objdump -p "$stage/zorilka.exe" | sed -n 's/^\tDLL Name: //p' | sort -f | tr '\n' ' ')"
