# Shared by run.sh and test.sh: installs what is missing, configures and builds.
# Sourced, not run. Non-interactive and idempotent.
set -euo pipefail

ZK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

ZK_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libturbojpeg0-dev libsdl2-mixer-dev
  libgtest-dev libgmock-dev
  espeak-ng sox libsox-fmt-all lame
  fonts-liberation2 fonts-dejavu-core
)

zk_install_packages() {
  local missing=()
  for p in "${ZK_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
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
  # A compiler cache, where the machine has one, makes rebuilds of several
  # work trees cheap; nothing depends on it.
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$ZK_ROOT" -B "$dir" "${launcher[@]}" "${options[@]}" >/dev/null
  cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}
