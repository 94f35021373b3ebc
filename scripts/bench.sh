#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds and runs the deal benchmark headless. The
# photos are generated once into build/bench-data. Arguments go to
# bench-deal (e.g. --runs 5, --drop-caches, --data DIR; --help lists them).
source "$(dirname "$0")/common.sh"

zk_install_packages
zk_build "$ZK_ROOT/build"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy exec "$ZK_ROOT/build/bench/bench-deal" "$@"
