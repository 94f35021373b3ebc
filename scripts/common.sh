# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the scripts: installs what is missing, configures and builds.
# Sourced, not run. Non-interactive and idempotent.
set -euo pipefail

ZK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# qt6-charts-dev draws the progress page; its CMake package needs Qt's OpenGL
# one, which Debian ships apart (libqt6opengl6-dev) and it does not pull in.
ZK_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libturbojpeg0-dev libsdl2-mixer-dev
  libgtest-dev libgmock-dev
  espeak-ng sox libsox-fmt-all lame libespeak-ng-dev espeak-ng-data
  fonts-liberation2 fonts-dejavu-core
  qt6-svg-dev qt6-charts-dev libqt6opengl6-dev dpkg-dev file desktop-file-utils appstream
  lintian reuse
)

# The Windows build (scripts/windows/) needs these as well; the Linux build
# and CI do not install them.
ZK_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build
  nsis zip unzip icoutils wine64 xvfb xdotool openbox x11-utils x11-apps netpbm bc poppler-utils
)

# zk_install_packages [PACKAGE...]: installs those missing of the packages
# named, or of ZK_PACKAGES when none is named.
zk_install_packages() {
  local wanted=("$@")
  [ $# -gt 0 ] || wanted=("${ZK_PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  zk_apt "${sudo[@]}" apt-get update -q
  zk_apt "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# zk_apt COMMAND...: runs an apt command; while another install holds apt's
# lock it says so and tries again every few seconds, for up to
# ZK_APT_LOCK_WAIT seconds (15 minutes unless set).
zk_apt() {
  local limit=${ZK_APT_LOCK_WAIT:-900} waited=0 log status
  log=$(mktemp)
  while :; do
    status=0
    # Its messages are kept to look for the lock's, then shown.
    "$@" 2>"$log" || status=$?
    cat "$log" >&2
    if [ "$status" -ne 0 ] && grep -q "Could not get lock\|Unable to acquire\|Unable to lock" "$log" &&
       [ "$waited" -lt "$limit" ]; then
      echo "Another install holds apt's lock; waiting for it (${waited} s of ${limit} s)..." >&2
      sleep 5
      waited=$((waited + 5))
      continue
    fi
    rm -f "$log"
    return "$status"
  done
}

# zk_apt_archive_uri SUITE: the first archive apt's own sources name for
# SUITE's main component (the deb822 files under sources.list.d, then
# sources.list); prints nothing when there is none.
zk_apt_archive_uri() {
  local suite=$1 etc=${ZK_APT_ETC:-/etc/apt}
  {
    for f in "$etc"/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk -v suite="$suite" '
        function flush() {
          if (uris != "" && enabled != "no" && (" " suites " ") ~ (" " suite " ") &&
              (" " comps " ") ~ / main /) { split(uris, u, " "); print u[1] }
          uris = suites = comps = enabled = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        { key = tolower($1); sub(/^[^:]*:[ \t]*/, "") }
        key == "uris:" { uris = $0 }
        key == "suites:" { suites = $0 }
        key == "components:" { comps = $0 }
        key == "enabled:" { enabled = tolower($0) }
        END { flush() }' "$f"
    done
    for f in "$etc"/sources.list "$etc"/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" |
        awk -v suite="$suite" '($1 == "deb" || $1 == "deb-src") && $3 == suite {
          for (i = 4; i <= NF; i++) if ($i == "main") { print $2; break } }'
    done
  } | sed 's|/*$||' | head -n1
}

# zk_step NAME: prints how long the step since the previous one took.
zk_step_start=$SECONDS
zk_step() {
  echo "== $1: $((SECONDS - zk_step_start)) s (total $SECONDS s)"
  zk_step_start=$SECONDS
}

# zk_build DIR [cmake options...] [--target NAME...]
zk_build() {
  local dir=$1
  shift
  local options=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then
      shift
      targets=(--target "$@")
      break
    fi
    options+=("$1")
    shift
  done
  # A compiler cache, where the machine has one and it is not switched off,
  # makes rebuilds of several work trees cheap; nothing depends on it.
  # Without one, the build precompiles the common headers instead.
  local launcher=()
  if command -v ccache >/dev/null && [ "${CCACHE_DISABLE:-0}" = 0 ]; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$ZK_ROOT" -B "$dir" "${launcher[@]}" "${options[@]}" >/dev/null
  cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}

# zk_package DIR: generates the demo folders into DIR/demo, checks the desktop
# entry and the metainfo, and packs the build in DIR (built before) into
# DIR/zorilka_<version>-<release>_<arch>.deb. Prints the package's path.
zk_package() {
  local dir=$1
  QT_QPA_PLATFORM=offscreen "$ZK_ROOT/tools/make_demo.sh" "$dir/demo" "$dir/tools/zorilka-demo" >&2
  desktop-file-validate "$ZK_ROOT"/dist/*.desktop >&2
  appstreamcli validate --no-net --explain "$ZK_ROOT"/dist/*.metainfo.xml >&2
  (cd "$dir" && cpack -G DEB) | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p'
}
