#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the include rules between the rooms of src/ (docs/ARCHITECTURE.md):
#  1. the rules libraries (src/memory, src/word, src/settings, src/folders,
#     src/workshop, src/children, src/lock and src/platform outside ui/ and
#     media/) include nothing from a ui folder
#     and nothing from src/app;
#  2. outside src/app, nothing includes src/app, and a file includes ui
#     headers only of its own room and of platform/ui, so src/app is the only
#     place that sees both games' screens;
#  3. src/platform includes nothing of the rooms above it;
#  4. src/folders outside ui/ includes nothing of the games nor the settings (the
#     picture-name rules lie in src/platform, below both);
#  5. src/children outside ui/ includes only platform, memory (the record rule)
#     and word (the progress line), and itself;
#  6. src/platform/media (the adapters for pictures and sound) includes no ui
#     folder: the widgets build on the adapters, never the other way round.
# Checks the tree given as the argument, else this one.
# Prints each rule with its result and every offending line; the exit status
# is the number of rules broken.
set -u
cd "${1:-$(dirname "$0")/..}/src" || exit 1

broken=0
report() {  # report RULE OFFENDING-LINES
  if [ -z "$2" ]; then
    echo "ok    $1"
  else
    echo "FAIL  $1"
    printf '%s\n' "$2" | sed 's/^/        /'
    broken=$((broken + 1))
  fi
}

includes() {  # includes DIR...: every project include as file:line:text
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$@" --include='*.h' --include='*.cpp' 2>/dev/null
}

rules=$(includes memory word settings folders platform workshop children lock | grep -vE '^[a-z]+/ui/|^platform/media/')
report "rules libraries include no ui and no app" "$(printf '%s\n' "$rules" | grep -E '"([a-z]+/ui|app)/' || true)"

foreign_ui=$(includes memory word settings folders platform workshop children lock | awk -F: '
  { room = $1; sub(/\/.*/, "", room)
    if (match($0, /"[a-z]+\/ui\//)) {
      target = substr($0, RSTART + 1, RLENGTH - 5)
      if (target != room && target != "platform") print } }')
report "only src/app includes another room's ui" "$foreign_ui"
report "nothing outside src/app includes src/app" \
  "$(includes memory word settings folders platform workshop children lock | grep -E '"app/' || true)"

report "platform includes no room above it" \
  "$(includes platform | grep -E '"(app|memory|word|settings|folders|workshop|children|lock)/' || true)"

report "folders includes no game and no settings" \
  "$(includes folders | grep -v '^folders/ui/' | grep -E '"(memory|word|settings)/' || true)"

report "children includes only platform, memory and word" \
  "$(includes children | grep -v '^children/ui/' | grep -E '"(app|settings|folders|workshop)/' || true)"

report "platform/media includes no ui" \
  "$(includes platform/media | grep -E '"([a-z]+/)*ui/' || true)"

exit "$broken"
