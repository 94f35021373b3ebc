#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds (plain and with address and undefined
# behaviour sanitizers), packs the plain build and runs every test headless.
# The exit status is the result.
source "$(dirname "$0")/common.sh"

# The map's rooms against the build's, and the include rules between the
# rooms, before anything is built.
"$ZK_ROOT/scripts/check-map.sh"
"$ZK_ROOT/scripts/check-layers.sh"

zk_install_packages
zk_step "packages"
# Every file names its licence: the SPDX lines, .reuse/dep5 for files that
# cannot carry a comment, the texts in LICENSES/. The report only on failure.
(cd "$ZK_ROOT" && { reuse lint --quiet || reuse lint; })
zk_step "licences"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

# What the tests run and the package holds, and each room linked alone against
# the rooms it may use; the benchmarks and the screenshot tools are left to
# scripts/run.sh and their own scripts.
zk_build "$ZK_ROOT/build" --target test_programs room_links zorilka-demo icons package_docs
zk_step "plain build"
# The package of this build, for the test that installs it.
zk_package "$ZK_ROOT/build" >/dev/null
zk_step "demo and package"
# Four shards at a time on two cores: most of a window test is real waiting.
(cd "$ZK_ROOT/build" && ctest --output-on-failure -j 4)
zk_step "plain tests"

if [ "${ZK_SKIP_SANITIZERS:-0}" != 1 ]; then
  # Only the programs ctest runs; line tables (-g1) are all a sanitizer's
  # report needs, and make the build quicker than full debug information.
  zk_build "$ZK_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DZK_SANITIZE=ON \
    --target test_programs
  zk_step "sanitizer build"
  (cd "$ZK_ROOT/build-sanitize" && ctest --output-on-failure -j 4)
  zk_step "sanitizer tests"
fi
