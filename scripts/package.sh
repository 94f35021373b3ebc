#!/usr/bin/env bash
# Installs what is missing, builds, generates the demo folders and makes the
# Debian package build/zorilka_<version>_<arch>.deb; prints its size and the
# libraries it depends on.
source "$(dirname "$0")/common.sh"

zk_install_packages
# Only what the package holds: the program, its icon and the demo generator
# (not the tests, tools and benchmarks of a full build).
zk_build "$ZK_ROOT/build" --target zorilka icons zorilka-demo
deb=$(zk_package "$ZK_ROOT/build")
[ -f "$deb" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB)"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
