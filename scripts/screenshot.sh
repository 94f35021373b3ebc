#!/usr/bin/env bash
# Builds, generates the demo program folder and renders the main window as it
# opens there into docs/screenshot.png (offscreen, no display needed).
source "$(dirname "$0")/common.sh"

zk_install_packages
ZK_TARGETS=(zorilka-screenshot zorilka-demo)
zk_build "$ZK_ROOT/build"
QT_QPA_PLATFORM=offscreen "$ZK_ROOT/tools/make_demo.sh" "$ZK_ROOT/build/demo" "$ZK_ROOT/build/tools/zorilka-demo"
mkdir -p "$ZK_ROOT/docs"
QT_QPA_PLATFORM=offscreen "$ZK_ROOT/build/zorilka-screenshot" "$ZK_ROOT/build/demo" "$ZK_ROOT/docs/screenshot.png" "$@"
echo "Wrote docs/screenshot.png"
