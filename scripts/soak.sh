#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A scripted child plays GAMES memory games (default 1000), then builds WORDS
# words in the word game (default 500), in one process; prints resident
# memory at game 50, after the games and after the words, the open
# descriptors, the records checked and the words built, and fails when a
# record does not read back, a word is not built, a descriptor stays open or
# memory at the end is more than 5 % above game 50.
# Usage: scripts/soak.sh [GAMES] [WORDS]
source "$(dirname "$0")/common.sh"

zk_install_packages
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
zk_build "$ZK_ROOT/build" --target zorilka-soak
"$ZK_ROOT/build/tests/zorilka-soak" "${1:-1000}" "${2:-500}"
