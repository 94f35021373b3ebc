#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Proves the Windows build (scripts/windows/build.sh, run first) under Wine in
# a virtual display, with a private Wine prefix made for this run:
#  1. the core tests and the speech and sound tests (libespeak-ng with its
#     data beside the program, SDL_mixer), cross-built, pass; the page
#     "Успехи" is drawn and its PDF report written (checked with pdfinfo and
#     pdftoppm);
#  2. the program, started in a copy of the demo program folder (a locale
#     whose code page is not Windows-1251), resumes folder "2" named by a
#     Windows path, deals it 2 x 2 (a second copy started on the same folder
#     hands over and ends), is played to the end with the keyboard,
#     writes the record into that folder's sys.ini in Windows-1251 with CRLF,
#     opens and closes "Подготовить папку ..." from the menu, and on a close
#     request ends having saved the exit state;
#  3. the zip holds the licence, the note "Прочтите.txt" and the speech data;
#     the installer refuses a Windows older than 10 (Wine set to 8.1) with a
#     message, installs silently for the user alone, with the shortcuts, the
#     licence and the program folder in Documents, and its uninstaller
#     removes the program and keeps that folder.
# Prints the time from the start to the first window.
#
#   scripts/windows/test.sh
#
# Environment: ZK_WIN_KEEP=1 keeps the work folder (Wine prefix, program
# folder, screenshots) for a look; ZK_WIN_CORE_TESTS=0 leaves the core tests
# out.
source "$(dirname "$0")/../common.sh"
zk_install_packages "${ZK_PACKAGES[@]}" "${ZK_WINDOWS_PACKAGES[@]}"

OUT="$ZK_ROOT/build-windows"
version=$(sed -n 's/^project(zorilka VERSION \([0-9.]*\).*/\1/p' "$ZK_ROOT/CMakeLists.txt")
STAGE="$OUT/stage/zorilka-$version-win64"
EXE="$STAGE/zorilka.exe"
TESTS="$OUT/game/core_tests.exe"
MEDIA_TESTS="$OUT/game/media_tests.exe"
for f in "$EXE" "$TESTS" "$MEDIA_TESTS"; do
  [ -f "$f" ] || { echo "test.sh: $f is missing: run scripts/windows/build.sh first" >&2; exit 1; }
done
# Debian's wine64 keeps its programs off the PATH.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64

WORK=$(mktemp -d /tmp/zk-wine.XXXXXX)
pids=()
cleanup() {
  local rc=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  WINEPREFIX="$WORK/prefix" "$WINESERVER" -k 2>/dev/null || true
  if [ "${ZK_WIN_KEEP:-0}" = 1 ] || [ $rc -ne 0 ]; then
    echo "Work folder kept: $WORK"
  else
    rm -rf "$WORK"
  fi
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  shot "failure"
  exit 1
}

# A locale whose Windows code page is 1252: the settings files must not care.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
# Wine links the prefix's Documents and Desktop to $HOME and adds menu
# entries for what is installed: a home of its own keeps all that inside.
mkdir -p "$WORK/home"
export HOME="$WORK/home"
export WINEPREFIX="$WORK/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# No sound card here: SDL's dummy driver, as the Linux tests use.
export SDL_AUDIODRIVER=dummy

# --- A display with a window manager, and the Wine prefix ----------------
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
openbox >"$WORK/openbox.log" 2>&1 &
pids+=($!)
shot() {
  xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | pnmtopng >"$WORK/$1.png" 2>/dev/null || true
}

"$WINE" wineboot -i >"$WORK/wineboot.log" 2>&1 || true
"$WINESERVER" -w
# This Wine says it is Windows 7 unless told otherwise; the program needs 10.
wine_version() {
  "$WINE" reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null 2>&1 || fail "cannot make Wine $1"
  "$WINESERVER" -w
}
wine_version win10
zk_step "Wine prefix"
winpath() { "$WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# --- 1. The core tests ----------------------------------------------------
# Left out, as they test what only Linux has: names that differ only in
# letter case side by side, symbolic links and a rename over a file another
# program holds open (the Windows file system has none of them; a lookup
# there finds the name as asked), and the freedesktop trash the tests look
# into (Windows has the Recycle Bin). What the POSIX helpers set up (a private
# mount namespace) skips itself.
linux_only=(
  FilesFixture.ResolveIgnoresCaseComponentByComponent FilesFixture.ListMatchesWildcardsIgnoringCase
  SoundsFixture.CellSoundLookup SoundsFixture.Praise SoundsFixture.SignalLookupFallsBackToCommonFolder
  WordSpeechTest.PartsAreSpokenInTurnAndMissingFilesAreSilent WordSpeechTest.TheWordsOwnFileIsMp3ElseWavBesideThePicture
  StoreFixture.TheLastFolderIsResumedAsPlayFindsItAndNotWhenItIsGone
  IniFixture.AChangeByAnotherProgramIsSeenAtTheNextRead
  'WorkshopFolder.*Trash*' WorkshopFolder.EachPictureIsListedWithTheRecordingTheGamePlaysForIt
  RecordingListTest.SavingBesideAnOldMp3MovesItToTheTrashSoTheGameHearsTheNewWav
  RecordingListTest.ASaveThatFailsLeavesTheOldRecordingWhereItWas
  RecordingListTest.DeletingMovesTheFolderOwnRecordingToTheTrashAndNeverTheCommonOne
  FolderSetup.TheCardBackIsAPictureADrawnBackOrNone
  ChildrenTest.TheChosenChildIsRememberedUntilRemovedAndRemovingKeepsTheJournalInTheTrash
)
if [ "${ZK_WIN_CORE_TESTS:-1}" = 1 ]; then
  filter="-$(IFS=:; echo "${linux_only[*]}")"
  (cd "$OUT/game" && "$WINE" "$TESTS" --gtest_brief=1 --gtest_filter="$filter") >"$WORK/core_tests.log" 2>&1 ||
    { tail -n 60 "$WORK/core_tests.log"; fail "core tests under Wine"; }
  grep -E "^\[  (PASSED|SKIPPED) " "$WORK/core_tests.log" || true
  echo "Left out as Linux's own: ${#linux_only[@]} names or patterns"
  zk_step "core tests passed under Wine"
fi

# The speech and sound tests: the same maker, player and expectations as on
# Linux (a word voiced into a 44.1 kHz WAV at -3 dBFS, digits and letters
# said by name, no data said plainly; WAV and MP3 played for their length),
# with espeak-ng's data found beside the program.
(cd "$OUT/game" && QT_QPA_PLATFORM=windows "$WINE" "$MEDIA_TESTS" --gtest_brief=1) >"$WORK/media_tests.log" 2>&1 ||
  { tail -n 60 "$WORK/media_tests.log"; fail "speech and sound tests under Wine"; }
grep -E "^\[  (PASSED|SKIPPED) " "$WORK/media_tests.log" || true
zk_step "speech and sound tests passed under Wine"

# The page "Успехи" drawn for Windows and its PDF report, made under Wine:
# two A4 pages, the charts and the words table, in the game's fonts.
charts="$WORK/charts"
(cd "$OUT/game" && QT_QPA_PLATFORM=windows "$WINE" "$OUT/game/zorilka-children-screenshot.exe" "$(winpath "$charts")") \
  >"$WORK/charts.log" 2>&1 || { tail -n 20 "$WORK/charts.log"; fail "the children's pages were not drawn under Wine"; }
pdfinfo "$charts/report.pdf" >"$WORK/report.info" 2>&1 || fail "the report made under Wine is no PDF"
grep -q "^Pages: *2$" "$WORK/report.info" || fail "the report made under Wine has not two pages: $(cat "$WORK/report.info")"
grep -q "^Page size: *59[0-9].* x 84[0-9].*(A4)" "$WORK/report.info" || fail "the report made under Wine is not A4"
pdftoppm -r 40 -png "$charts/report.pdf" "$charts/report" || fail "the report made under Wine cannot be drawn"
for page in "$charts"/report-*.png; do
  # A page with charts or a table is far from blank: its mean grey is well
  # below white's 255.
  mean=$(pngtopnm "$page" | ppmtopgm | pamsumm -mean -brief | cut -d. -f1)
  [ "$mean" -lt 250 ] || fail "$(basename "$page") of the report made under Wine is nearly blank (mean grey $mean)"
done
pdffonts "$charts/report.pdf" >"$WORK/report.fonts" 2>&1 || true
echo "The report made under Wine: $(grep -c . "$WORK/report.fonts") font lines, $(sed -n 's/^Pages: *//p' "$WORK/report.info") pages"
zk_step "the PDF report made under Wine"

# --- 2. The program ---------------------------------------------------------
program="$WORK/program"
cp -r "$STAGE/demo" "$program"
program_win=$(winpath "$program")
[ -n "$program_win" ] || fail "winepath gave no Windows path for $program"

# ini_set FILE KEY VALUE: sets an ASCII value in a Windows-1251 file with CRLF.
ini_set() {
  if grep -q "^$2=" "$1"; then
    sed -i "s|^$2=.*\r\$|$2=${3//\\/\\\\}\r|" "$1"
  else
    sed -i "s|^\(\[[^]]*\]\)\r\$|\1\r\n$2=${3//\\/\\\\}\r|" "$1"
  fi
}
# The folder to resume as Windows stores a path: drive letter, backslashes.
ini_set "$program/1/sys.ini" pathfileGAME "$program_win\\2"
ini_set "$program/1/sys.ini" History1 3
ini_set "$program/1/sys.ini" History2 4
ini_set "$program/2/sys.ini" CellTabl "2 X 2"
grep -q $'^pathfileGAME=[A-Z]:\\\\.*\\\\2\r$' "$program/1/sys.ini" || fail "test setup: pathfileGAME not set"
grep -q "^R2x2=" "$program/2/sys.ini" && fail "test setup: folder 2 already has a record"

title="Зорилка ЮН v1.6"
start=$(date +%s.%N)
(cd "$program" && exec "$WINE" "$EXE") >"$WORK/zorilka.log" 2>&1 &
game_pid=$!
pids+=($game_pid)
window=""
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1) && [ -n "$window" ] && break
  kill -0 $game_pid 2>/dev/null || { cat "$WORK/zorilka.log"; fail "the program ended before its window showed"; }
  sleep 0.1
done
[ -n "$window" ] || fail "no window \"$title\" within 60 s"
first_window=$(echo "$(date +%s.%N) - $start" | bc)
printf '== first window under Wine after %.1f s\n' "$first_window"
sleep 3
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 1
shot "1-dealt"

# A second copy on the same program folder hands over to the running one
# (through its named pipe) and ends; one window stays.
(cd "$program" && exec "$WINE" "$EXE") >"$WORK/zorilka-second.log" 2>&1 &
second_pid=$!
pids+=($second_pid)
for _ in $(seq 300); do kill -0 $second_pid 2>/dev/null || break; sleep 0.1; done
kill -0 $second_pid 2>/dev/null && fail "a second copy on the same folder did not end"
wait $second_pid || fail "a second copy on the same folder ended with status $?"
[ "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l)" = 1 ] ||
  fail "two copies on one folder show more than one window"
kill -0 $game_pid 2>/dev/null || fail "the first copy ended when a second one started"
echo "A second copy on the same folder ended and left the first one's window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 1

# Keys go in as real input (XTEST) to the active window, as a keyboard's do.
# Plays 2 x 2 with the board's keys: Home shows the frame on the first cell,
# Home, Home Right, Home Down and End reach cells 0 to 3, Enter opens one.
# Of the three ways to pair four cells one is right; a wrong pair covers
# both cells again, the right one ends the game. Keys pressed during the
# game's waits are held and taken in order.
cell_keys=("Home" "Home Right" "Home Down" "End")
open_cell() {
  # shellcheck disable=SC2086
  xdotool key --delay 150 ${cell_keys[$1]} Return
  sleep 1.5
}
recorded() { grep -q "^R2x2=" "$program/2/sys.ini"; }
xdotool key Home
sleep 0.5
for pairing in "0 1 2 3" "0 2 1 3" "0 3 1 2"; do
  for cell in $pairing; do open_cell "$cell"; done
  for _ in $(seq 20); do recorded && break; sleep 0.5; done
  recorded && break
done
shot "2-played"
recorded || fail "no record R2x2 in folder 2's sys.ini after playing every pairing"

# The record as the settings files keep it: Windows-1251, every line ending in CRLF.
ini="$program/2/sys.ini"
record=$(iconv -f CP1251 -t UTF-8 "$ini" | sed -n 's/^R2x2=\(.*\)\r$/\1/p')
echo "Record: $record"
[[ "$record" =~ ^[0-9]+\ кликов\ за\ время\ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] || fail "record \"$record\" is not clicks and time"
grep -q "кликов" "$ini" && fail "folder 2's sys.ini holds UTF-8, not Windows-1251"
[ "$(grep -c $'\r$' "$ini")" = "$(wc -l < "$ini")" ] || fail "folder 2's sys.ini has lines without CRLF"

# "Подготовить папку ..." from the menu "Файл", then closed with Esc.
xdotool mousemove --window "$window" 20 10 click 1
sleep 1
xdotool key --delay 200 Down Down Return
workshop=""
for _ in $(seq 100); do
  workshop=$(xdotool search --onlyvisible --name "^Подготовить папку" 2>/dev/null | head -n1) && [ -n "$workshop" ] && break
  sleep 0.1
done
[ -n "$workshop" ] || fail "the menu did not open \"Подготовить папку\""
sleep 3
# Under a window manager in Xvfb, Wine leaves this dialog's client area
# black in the screenshot, though it answers keys; inside Wine's own desktop
# (wine explorer /desktop=NAME,1366x768 zorilka.exe) it shows whole.
shot "3-workshop"
xdotool windowactivate --sync "$workshop" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --name "^Подготовить папку" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name "^Подготовить папку" >/dev/null 2>&1 && fail "\"Подготовить папку\" did not close on Esc"
thumbnails="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/zorilka/thumbnails"
[ -n "$(find "$thumbnails" -name '*.png' 2>/dev/null | head -n1)" ] &&
  echo "Thumbnails kept in %LOCALAPPDATA%\\zorilka\\thumbnails"

# A close request, as Windows sends one at a click on the window's cross.
"$WINE" taskkill /im zorilka.exe >"$WORK/taskkill.log" 2>&1 || true
for _ in $(seq 150); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
kill -0 $game_pid 2>/dev/null && fail "the program did not end on a close request"
wait $game_pid || fail "the program ended with status $?"
common=$(iconv -f CP1251 -t UTF-8 "$program/1/sys.ini" | tr -d '\r')
echo "$common" | grep -E '^(pathfileGAME|History[12])='
echo "$common" | grep -qE '^History1=.*[\\/]2$|^History1=2$' || fail "the exit state does not put folder 2 first in the history"
echo "$common" | grep -qE '^pathfileGAME=(.*[\\/])?2$' || fail "the exit state does not keep folder 2 as the last folder"
[ "$(grep -c $'\r$' "$program/1/sys.ini")" = "$(wc -l < "$program/1/sys.ini")" ] || fail "1/sys.ini has lines without CRLF"
zk_step "the program dealt, played, recorded and saved under Wine"

# --- 3. The zip and the installer -------------------------------------------
zip="$OUT/zorilka-$version-win64.zip"
listing=$(unzip -Z1 "$zip") || fail "$zip cannot be listed"
for f in zorilka.exe LICENSE.txt Прочтите.txt espeak-ng-data/phontab espeak-ng-data/ru_dict; do
  grep -qx "zorilka-$version-win64/$f" <<<"$listing" || fail "the zip holds no $f"
done
echo "The zip holds zorilka.exe, LICENSE.txt, Прочтите.txt and espeak-ng's data"

setup="$OUT/zorilka-$version-setup.exe"
[ -f "$setup" ] || fail "$setup is missing"
user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
installed="$user_dir/AppData/Local/Programs/Zorilka"

# On a Windows older than the program needs (Wine told to be Windows 8.1)
# the installer says so in Russian and installs nothing.
wine_version win81
"$WINE" "$setup" >"$WORK/setup-old.log" 2>&1 &
setup_pid=$!
pids+=($setup_pid)
refusal=""
for _ in $(seq 300); do
  refusal=$(xdotool search --onlyvisible --name "Зорилка ЮН" 2>/dev/null | head -n1) && [ -n "$refusal" ] && break
  kill -0 $setup_pid 2>/dev/null || break
  sleep 0.1
done
[ -n "$refusal" ] || fail "the installer showed nothing on Windows 8.1"
sleep 2
shot "4-setup-windows-8.1"
[ -e "$installed/zorilka.exe" ] && fail "the installer installed on Windows 8.1"
xdotool windowactivate --sync "$refusal" 2>/dev/null || true
xdotool key Return
for _ in $(seq 100); do kill -0 $setup_pid 2>/dev/null || break; sleep 0.1; done
kill -0 $setup_pid 2>/dev/null && fail "the installer did not end after its refusal"
setup_status=0
wait $setup_pid || setup_status=$?
[ $setup_status -ne 0 ] || fail "the installer ended as if it had installed on Windows 8.1"
[ -e "$installed/zorilka.exe" ] && fail "the installer installed on Windows 8.1"
wine_version win10
echo "On Windows 8.1 the installer refused (status $setup_status): see $WORK/4-setup-windows-8.1.png"
zk_step "the installer refused an older Windows"
"$WINE" "$setup" /S || fail "the silent install failed"
menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Зорилка"
for f in "$installed/zorilka.exe" "$installed/demo/1/sys.ini" "$installed/uninstall.exe" \
         "$installed/LICENSE.txt" "$installed/Прочтите.txt" "$installed/espeak-ng-data/ru_dict" \
         "$menu/Зорилка ЮН.lnk" "$HOME/Зорилка ЮН.lnk"; do
  [ -e "$f" ] || fail "the installer made no $f"
done
[ -d "$HOME/Зорилка" ] || fail "the installer made no program folder in Documents"
echo "keep" > "$HOME/Зорилка/parent.txt"
"$WINE" "$installed/uninstall.exe" /S || fail "the silent uninstall failed"
for _ in $(seq 100); do [ -e "$installed/zorilka.exe" ] || break; sleep 0.2; done
[ -e "$installed/zorilka.exe" ] && fail "the uninstaller left the program"
[ -e "$installed/espeak-ng-data" ] && fail "the uninstaller left espeak-ng's data"
[ -e "$menu/Зорилка ЮН.lnk" ] && fail "the uninstaller left the Start-menu entry"
[ -f "$HOME/Зорилка/parent.txt" ] || fail "the uninstaller removed the program folder in Documents"
zk_step "installed and uninstalled under Wine, the program folder kept"
echo "PASS"
