#!/usr/bin/env bash
# A scripted child plays GAMES memory games (default 1000) in one process;
# prints memory at game 50 and at the end and the open descriptors, and fails
# when a record does not read back, a descriptor stays open or memory grows
# by more than 5 %.
# Usage: scripts/soak.sh [GAMES]
source "$(dirname "$0")/common.sh"

zk_install_packages
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
zk_build "$ZK_ROOT/build" --target zorilka-soak
"$ZK_ROOT/build/tests/zorilka-soak" "${1:-1000}"
