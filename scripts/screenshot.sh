#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds, generates the demo program folder and renders the README pictures
# into docs/ (offscreen, no display needed): the window as it opens there
# (screenshot.png) and each further scene of tools/screenshot/Scenes.h
# (screenshot-<scene>.png). Arguments (WIDTH HEIGHT) go to every picture.
source "$(dirname "$0")/common.sh"

SCENES=(start turn preview word settings)

zk_install_packages
zk_build "$ZK_ROOT/build" --target zorilka-screenshot zorilka-demo
QT_QPA_PLATFORM=offscreen "$ZK_ROOT/tools/make_demo.sh" "$ZK_ROOT/build/demo" "$ZK_ROOT/build/tools/zorilka-demo"
mkdir -p "$ZK_ROOT/docs"
for scene in "${SCENES[@]}"; do
  out=docs/screenshot-$scene.png
  [ "$scene" = start ] && out=docs/screenshot.png
  QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$ZK_ROOT/build/zorilka-screenshot" --scene="$scene" \
    "$ZK_ROOT/build/demo" "$ZK_ROOT/$out" "$@"
  echo "Wrote $out"
done
