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
ZK_WIN_MIRROR=${ZK_WIN_MIRROR:-http://deb.debian.org/debian}
ZK_WIN_TOOLCHAIN="$ZK_ROOT/scripts/windows/toolchain.cmake"
ZK_WIN_OUT="$ZK_ROOT/build-windows"
JOBS=$(nproc)
# Qt is most of a cold run, and on a machine shared with other builds more
# jobs than cores get it a fairer share.
QT_JOBS=${ZK_WIN_QT_JOBS:-$((JOBS * 3))}

# Raising a recipe number rebuilds that library (its flags changed).
QT_RECIPE=r1
JPEG_RECIPE=r1
SDL_RECIPE=r1
MIXER_RECIPE=r1

zk_install_packages "${ZK_PACKAGES[@]}" "${ZK_WINDOWS_PACKAGES[@]}"

# --- Debian's sources through a private apt configuration ------------------

apt_dir="$ZK_WIN_CACHE/apt"
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o Dir::State::status=/var/lib/dpkg/status
)

# Reads the archive's source index once (or when asked); the versions below
# come from it, so a warm run needs no network.
zk_win_apt_update() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local line="deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $ZK_WIN_MIRROR bookworm main"
  if [ "$(cat "$apt_dir/sources.list" 2>/dev/null)" != "$line" ] ||
     [ "${ZK_WIN_UPDATE:-0}" = 1 ] || ! ls "$apt_dir"/lists/*Sources* >/dev/null 2>&1; then
    echo "$line" > "$apt_dir/sources.list"
    apt-get "${apt_opts[@]}" -q update
  fi
}

# zk_win_version PACKAGE: the Debian version of a source package.
zk_win_version() {
  apt-cache "${apt_opts[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -n1
}

# zk_win_key VERSION: a version as it can stand in a path list (no epoch colon).
zk_win_key() {
  echo "${1//:/_}"
}

# zk_win_source PACKAGE VERSION: unpacks Debian's source (with Debian's
# patches applied) once; prints its folder.
zk_win_source() {
  local package=$1 version=$2 dir="$ZK_WIN_CACHE/src/$1-$(zk_win_key "$2")"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$dir.tmp"
    mkdir -p "$dir.tmp"
    (cd "$dir.tmp" && apt-get "${apt_opts[@]}" -q source "$package=$version" >&2)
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

zk_win_libraries() {
  zk_win_apt_update
  local cc
  cc=$(x86_64-w64-mingw32-g++-posix -dumpversion)
  local qt_version jpeg_version sdl_version mixer_version
  qt_version=$(zk_win_version qt6-base)
  jpeg_version=$(zk_win_version libjpeg-turbo)
  sdl_version=$(zk_win_version libsdl2)
  mixer_version=$(zk_win_version libsdl2-mixer)
  for v in qt_version jpeg_version sdl_version mixer_version; do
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
  win_prefixes=("$jpeg_prefix" "$sdl_prefix" "$mixer_prefix" "$qt_prefix")

  if [ ! -f "$jpeg_prefix/.built" ]; then
    zk_win_cmake_lib libjpeg-turbo "$(zk_win_source libjpeg-turbo "$jpeg_version")" "$jpeg_prefix" \
      -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON \
      -DWITH_SIMD=OFF -DWITH_JAVA=OFF
  fi
  if [ ! -f "$sdl_prefix/.built" ]; then
    zk_win_cmake_lib libsdl2 "$(zk_win_source libsdl2 "$sdl_version")" "$sdl_prefix" \
      -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  fi
  if [ ! -f "$mixer_prefix/.built" ]; then
    zk_win_cmake_lib libsdl2-mixer "$(zk_win_source libsdl2-mixer "$mixer_version")" "$mixer_prefix" \
      -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
      -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
      -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB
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
      freetype accessibility http textodfwriter textmarkdownreader textmarkdownwriter pdf
      direct2d1_1 tuiotouch networklistmanager
    )
    local qt_flags=()
    local feature
    for feature in "${qt_off[@]}"; do qt_flags+=("-DFEATURE_$feature=OFF"); done
    local qt_source
    qt_source=$(zk_win_source qt6-base "$qt_version")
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
cmake --build "$game" -j "$JOBS" --target zorilka core_tests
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
