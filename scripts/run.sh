#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, generates the demo program folder and
# starts the game in it. An optional argument names another program folder.
source "$(dirname "$0")/common.sh"

zk_install_packages
# The game and the demo generator only: the tests and the benchmark would
# double the wait for the first window.
zk_build "$ZK_ROOT/build" --target zorilka zorilka-demo
QT_QPA_PLATFORM=offscreen "$ZK_ROOT/tools/make_demo.sh" "$ZK_ROOT/build/demo" "$ZK_ROOT/build/tools/zorilka-demo"

folder=${1:-$ZK_ROOT/build/demo}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: the game is built in build/zorilka and the demo folder is in build/demo." >&2
  echo "Start it from a desktop session: (cd \"$folder\" && \"$ZK_ROOT/build/zorilka\")" >&2
  exit 1
fi
cd "$folder"
exec "$ZK_ROOT/build/zorilka"
