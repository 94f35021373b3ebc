#!/usr/bin/env bash
# Installs what is missing, builds (plain and with address and undefined
# behaviour sanitizers), packs the plain build and runs every test headless.
# The exit status is the result.
source "$(dirname "$0")/common.sh"

# The include rules between the rooms, before anything is built.
"$ZK_ROOT/scripts/check-layers.sh"

zk_install_packages
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

zk_build "$ZK_ROOT/build"
# The package of this build, for the test that installs it.
zk_package "$ZK_ROOT/build" >/dev/null
(cd "$ZK_ROOT/build" && ctest --output-on-failure -j 2)

if [ "${ZK_SKIP_SANITIZERS:-0}" != 1 ]; then
  zk_build "$ZK_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DZK_SANITIZE=ON
  (cd "$ZK_ROOT/build-sanitize" && ctest --output-on-failure -j 2)
fi
