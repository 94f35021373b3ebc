#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that the map and the build agree: the table "Rooms and what each may
# use" of docs/ARCHITECTURE.md against the rooms CMakeLists.txt declares with
# zk_room(NAME USES ...). Each folder of src/ that holds sources is one room
# of both, and each room links exactly the rooms its row names (a folder
# `platform/media` is the target platform_media). No other CMake line may link
# one room to another. Checks the tree given as the argument, else this one.
# Prints each room with its result; the exit status is the number of
# disagreements.
set -u
root=${1:-$(dirname "$0")/..}
map=$root/docs/ARCHITECTURE.md
cmake_files=$(find "$root" -maxdepth 3 \( -name CMakeLists.txt -o -name '*.cmake' \) -not -path '*/build*' | sort)

broken=0
fail() {
  echo "FAIL  $1"
  broken=$((broken + 1))
}

# The map's rows: "room: used rooms" (sorted), from the table's rows whose
# first cell is a folder of src/; "everything" means every other room.
map_rows=$(awk -F'|' '
  /^## Rooms and what each may use/ { table = 1; next }
  table && /^## / { exit }
  table && $2 ~ /`src\/[a-z\/]+`/ {
    folder = $2; gsub(/[ `]/, "", folder); sub(/^src\//, "", folder)
    uses = $4; list = ""
    if (uses ~ /everything/) list = "*"
    while (match(uses, /`[a-z\/]+`/)) {
      list = list " " substr(uses, RSTART + 1, RLENGTH - 2)
      uses = substr(uses, RSTART + RLENGTH)
    }
    gsub(/\//, "_", folder); gsub(/\//, "_", list)
    print folder ":" list
  }' "$map")

# CMake's rooms: "room: used rooms" from every zk_room(...) call, which may
# span lines.
cmake_rows=$(cat $cmake_files | awk '
  /^[[:space:]]*#/ { next }
  /zk_room\(/ && !/function\(zk_room/ { call = ""; open = 1 }
  open { call = call " " $0; if ($0 ~ /\)/) { open = 0; print call } }' |
  sed -E 's/.*zk_room\(//; s/\).*//' | awk '{
    name = $1; list = ""; uses = 0
    for (i = 2; i <= NF; ++i) {
      if ($i == "USES") { uses = 1; continue }
      if ($i ~ /^[A-Z]+$/) { uses = 0; continue }
      if (uses) list = list " " $i
    }
    print name ":" list }')

sorted() { tr ' ' '\n' | grep -v '^$' | sort -u | tr '\n' ' ' | sed 's/ $//'; }
rooms_of() { printf '%s\n' "$1" | cut -d: -f1 | sort -u; }
uses_of() { printf '%s\n' "$1" | awk -F: -v r="$2" '$1 == r { print $2 }' | sorted; }

map_rooms=$(rooms_of "$map_rows")
cmake_rooms=$(rooms_of "$cmake_rows")
[ -n "$map_rooms" ] || fail "the map has no table of rooms"
[ -n "$cmake_rooms" ] || fail "CMake declares no room with zk_room"

# Every folder of src/ with sources is a room.
src_rooms=$(cd "$root/src" && find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||; s|/[^/]*$||' | sort -u | tr '/' '_')
for room in $src_rooms; do
  printf '%s\n' "$map_rooms" | grep -qx "$room" || fail "src/${room//_//} has sources but no row in the map"
  printf '%s\n' "$cmake_rooms" | grep -qx "$room" || fail "src/${room//_//} has sources but no zk_room in CMake"
done
for room in $map_rooms; do
  printf '%s\n' "$cmake_rooms" | grep -qx "$room" || fail "$room: in the map, not in CMake"
done

for room in $cmake_rooms; do
  printf '%s\n' "$map_rooms" | grep -qx "$room" || { fail "$room: in CMake, not in the map"; continue; }
  allowed=$(uses_of "$map_rows" "$room")
  if [ "$allowed" = "*" ]; then
    allowed=$(printf '%s\n' "$cmake_rooms" | grep -vx "$room" | sorted)
  fi
  linked=$(uses_of "$cmake_rows" "$room")
  if [ "$allowed" = "$linked" ]; then
    echo "ok    $room: ${linked:-no room}"
  else
    fail "$room: the map allows (${allowed:-no room}), CMake links (${linked:-no room})"
  fi
done

# A room's links are all in its zk_room: no other line links a room to another.
pattern=$(printf '%s\n' $cmake_rooms | paste -sd'|')
others=$(grep -nE "target_link_libraries\([[:space:]]*($pattern)[[:space:]]" $cmake_files |
  awk -v rooms="^($pattern)\$" '{
    line = $0; sub(/^[^(]*\([[:space:]]*[a-z_]+/, "", line)
    n = split(line, words, /[[:space:]()]+/)
    for (i = 1; i <= n; ++i) if (words[i] ~ rooms) { print; break } }')
if [ -n "$others" ]; then
  fail "rooms linked outside zk_room:"
  printf '%s\n' "$others" | sed 's/^/        /'
fi

exit "$broken"
