#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs every fuzz target for SECONDS (default 60) each, with address and
# undefined behaviour sanitizers, and fails on any finding. A finding is kept
# under fuzz/regressions/<target>/ for the replay test of scripts/test.sh.
# Usage: scripts/fuzz.sh [SECONDS]
source "$(dirname "$0")/common.sh"

SECONDS_EACH=${1:-60}
# The fuzzer and its runtime come with Debian's clang.
ZK_PACKAGES+=(clang-14 libclang-rt-14-dev)
zk_install_packages

BUILD="$ZK_ROOT/build-fuzz"
TARGETS=(ini exif picture record wordname syllables)
zk_build "$BUILD" -DZK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  --target fuzz_seeds "${TARGETS[@]/#/fuzz_}"

# The seed corpora under fuzz/corpus are drawn by fuzz_seeds, never fetched;
# they are written again here (the same bytes each time). What the fuzzer
# learns goes to a scratch folder, not into the tree.
"$BUILD/fuzz/fuzz_seeds" "$ZK_ROOT/fuzz/corpus"
WORK="$BUILD/fuzz-work"
rm -rf "$WORK"
mkdir -p "$WORK"

export QT_QPA_PLATFORM=offscreen
# Targets write their inputs to files; a memory file system keeps that cheap.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
status=0
for t in "${TARGETS[@]}"; do
  mkdir -p "$WORK/corpus/$t" "$WORK/crashes/$t"
  log="$WORK/$t.log"
  echo "== fuzz_$t for ${SECONDS_EACH}s"
  if "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$WORK/crashes/$t/" \
      "$WORK/corpus/$t" "$ZK_ROOT/fuzz/corpus/$t" >"$log" 2>&1; then
    echo "   $(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}') executions, no finding"
  else
    status=1
    echo "   FINDING (log: $log)"
    tail -n 30 "$log"
    mkdir -p "$ZK_ROOT/fuzz/regressions/$t"
    cp "$WORK/crashes/$t"/* "$ZK_ROOT/fuzz/regressions/$t/" 2>/dev/null || true
  fi
done
exit $status
