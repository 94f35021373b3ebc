#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the two SPDX lines at the top of every file in git that has none, in
# the file's own comment syntax (after a #! line), with reuse annotate and the
# template .reuse/templates/spdx-lines.jinja2. Files that cannot hold a
# comment are listed in .reuse/dep5 instead and left alone. Safe to run again:
# files that already name their licence are not touched. Commit the result on
# its own; `reuse lint` then checks it.
set -euo pipefail
cd "$(dirname "$0")/.."

annotate=(reuse annotate --copyright "Zorilka developers" --year 2026 --license GPL-3.0-or-later
  --template spdx-lines --no-replace)
# Tracked files without an SPDX-License-Identifier, less those .reuse/dep5
# covers and the licence texts.
unlicensed() {
  git ls-files -z -- "$@" ':!fuzz/corpus' ':!fuzz/regressions' ':!*.png' ':!LICENSE' ':!LICENSES' \
    ':!.reuse' ':!dist/copyright' |
    xargs -0 -r grep -L -Z 'SPDX-License-Identifier' || true
}

# Every file whose comment syntax reuse knows by its name.
unlicensed . | xargs -0 -r "${annotate[@]}" --skip-unrecognised
# Files it does not know by name that take # comments: the desktop entry and
# scripts without an extension.
unlicensed '*.desktop' .ci | xargs -0 -r "${annotate[@]}" --style python
