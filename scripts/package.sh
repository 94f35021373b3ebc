#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, generates the demo folders and makes the
# Debian package build/zorilka_<version>-<release>_<arch>.deb; prints its
# size, the libraries it depends on and its maintainer. Arguments are CMake
# options; a packager names the maintainer:
#   scripts/package.sh -DZK_MAINTAINER="Name <address>"
source "$(dirname "$0")/common.sh"

zk_install_packages
# Only what the package holds: the program, its icon, its documents and the
# demo generator (not the tests, tools and benchmarks of a full build). Options
# pass to CMake (-DZK_MAINTAINER="Name <address>").
zk_build "$ZK_ROOT/build" "$@" --target zorilka icons zorilka-demo package_docs
deb=$(zk_package "$ZK_ROOT/build")
[ -f "$deb" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB)"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Maintainer: $(dpkg-deb -f "$deb" Maintainer)"
