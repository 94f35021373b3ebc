#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the demo program folder: pictures and settings from zorilka-demo,
# speech from espeak-ng, signals from sox, mp3 from lame. Nothing is
# downloaded and the content is the same on every run.
#
#   tools/make_demo.sh OUT_DIR TOOL_PATH
#
# OUT_DIR becomes a program folder: "1" (common sounds and program-wide
# settings, three pictures), "2" (animals, 4 X 4), "3" (shapes and colours,
# 3 X 4), "4" (word game by syllables), "5" (word game by letters), "12"
# (letters and digits), "18" (syllables: every consonant with every vowel,
# which covers the words of "4").
#
# Does nothing when OUT_DIR/.complete holds the stamp of this generator; the
# stamp is written last, so an interrupted run is redone in full. Files made
# by an earlier generation (listed in OUT_DIR/.manifest) are removed first;
# the settings files are updated key by key, so records survive. Exits
# non-zero when a tool is missing or the result fails the final check.
#
# Environment: ZK_DEMO_JOBS, parallel speech jobs (default: cores, at most 4).
set -euo pipefail

GENERATOR_VERSION=2

die() {
    echo "make_demo.sh: $*" >&2
    exit 1
}

[ $# -eq 2 ] || die "usage: make_demo.sh OUT_DIR TOOL_PATH"
OUT_ARG=$1
TOOL=$2
[ -x "$TOOL" ] || die "picture tool not found or not executable: $TOOL"
for cmd in espeak-ng sox lame realpath xargs; do
    command -v "$cmd" >/dev/null || die "missing command: $cmd (apt-get install espeak-ng sox libsox-fmt-all lame)"
done

export LC_ALL=C.UTF-8
# What espeak-ng is given in place of what it misreads; the program voices a
# parent's folders through the same table.
RESPELLINGS=$(dirname "$(realpath "$0")")/../src/platform/Respellings.txt
[ -f "$RESPELLINGS" ] || die "respelling table not found: $RESPELLINGS"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$OUT_ARG"
ROOT=$(realpath "$OUT_ARG")
TOOL=$(realpath "$TOOL")

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zk-demo.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
chmod 700 "$WORK"
# Qt warns about a missing runtime directory on headless machines.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$WORK}

STAMP="zorilka-demo generator=$GENERATOR_VERSION content=$("$TOOL" --version) speech=$(cksum <"$RESPELLINGS" | cut -d' ' -f1) root=$ROOT"
if [ -f "$ROOT/.complete" ] && [ "$(cat "$ROOT/.complete")" = "$STAMP" ]; then
    echo "Demo folder is up to date: $ROOT"
    exit 0
fi
START=$SECONDS
rm -f "$ROOT/.complete"

# Remove what the previous generation made (a renamed picture must not stay).
if [ -f "$ROOT/.manifest" ]; then
    while IFS= read -r rel; do
        case $rel in '' | /* | *..*) continue ;; esac
        rm -f -- "$ROOT/$rel"
    done <"$ROOT/.manifest"
fi

MANIFEST=$WORK/manifest
"$TOOL" "$ROOT" >"$MANIFEST"

mkdir -p "$ROOT/1" "$ROOT/12" "$ROOT/18"

# ---- signals ----
# sox -R -D everywhere: no random dither, so every run gives the same bytes.
SOX_OUT=(-r 22050 -c 1 -b 16)
# Opening a card: a short pop, a fast falling tone with a quick decay.
sox -R -D -n "${SOX_OUT[@]}" "$ROOT/1/1.wav" synth 0.15 sine 1400:300 fade l 0.003 0.15 0.14 norm -3
# A match: three rising bell notes (G major), each left to ring under the next.
bell() { # frequency, delay before it, silence after it, output
    sox -R -D -n "${SOX_OUT[@]}" "$4" synth 0.3 sine "$1" synth 0.3 sine mix "$(($1 * 2))" \
        fade l 0.005 0.3 0.28 pad "$2" "$3"
}
bell 784 0 0.3 "$WORK/note1.wav"
bell 988 0.15 0.15 "$WORK/note2.wav"
bell 1175 0.3 0 "$WORK/note3.wav"
sox -R -D -m "$WORK/note1.wav" "$WORK/note2.wav" "$WORK/note3.wav" "${SOX_OUT[@]}" "$ROOT/1/1Yes.wav" norm -3
# A miss: a low falling buzz.
sox -R -D -n "${SOX_OUT[@]}" "$ROOT/1/1No.wav" synth 0.5 sawtooth 190:85 gain -6 lowpass 1000 tremolo 16 40 \
    fade q 0.01 0.5 0.15 norm -4
printf '%s\n' 1/1.wav 1/1Yes.wav 1/1No.wav >>"$MANIFEST"

# ---- speech ----
# One job: voice, speed (words a minute), text, output path (.wav or .mp3).
# Leading and trailing silence is cut, the level normalised, as a parent's
# recording is stored: 44.1 kHz, the peak at -3 dBFS. The program cleans what
# it voices the same way (platform/Speech.h). Pipes, not temporary files: a
# job costs three processes.
speak() {
    local voice=$1 speed=$2 text=$3 out=$4
    local trim=(silence 1 0.01 0.1% reverse silence 1 0.01 0.1% reverse pad 0.02 0.06 norm -3)
    case $out in
    *.mp3)
        espeak-ng -v "$voice" -s "$speed" --stdout "$text" |
            sox -R -D -V1 -t wav - -t wav -r 44100 -c 1 -b 16 - "${trim[@]}" |
            lame --quiet -V6 - "$out"
        ;;
    *)
        espeak-ng -v "$voice" -s "$speed" --stdout "$text" |
            sox -R -D -V1 -t wav - -r 44100 -c 1 -b 16 "$out" "${trim[@]}"
        ;;
    esac
}
# Runs the jobs given as arguments, four words each; stops at the first failure.
speak_all() {
    set -o pipefail
    while [ $# -ge 4 ]; do
        speak "$1" "$2" "$3" "$4" || {
            echo "make_demo.sh: could not make $4" >&2
            return 1
        }
        shift 4
    done
}
export -f speak speak_all

JOBS=$WORK/jobs
: >"$JOBS"
job() { # voice speed text relative-output
    printf '%s\0%s\0%s\0%s\0' "$1" "$2" "$3" "$ROOT/$4" >>"$JOBS"
    printf '%s\n' "$4" >>"$MANIFEST"
}

job ru 140 "Молодец!" "1/Похвала1.mp3"
job ru 140 "Умница!" "1/Похвала2.mp3"
job ru 140 "Отлично!" "1/Похвала3.mp3"
job ru 140 "Замечательно, так держать!" "1/Похвала4.mp3"
job ru 140 "Новый рекорд!" "1/НовыйРекорд.mp3"

# The table's sections: "words" (replaced wherever they stand in a name) and
# "letters" (a letter or digit said alone by its name, in a voice).
WORDS_WRITTEN=() WORDS_SPOKEN=()
LETTERS=()
section=
while IFS=$'\t' read -r written spoken voice; do
    case $written in
    '' | '#'*) continue ;;
    '['*']')
        section=${written:1:${#written}-2}
        continue
        ;;
    esac
    [ -n "$spoken" ] || continue
    case $section in
    words) WORDS_WRITTEN+=("$written") WORDS_SPOKEN+=("$spoken") ;;
    letters) LETTERS+=("$written" "$spoken" "${voice:-ru}") ;;
    esac
done <"$RESPELLINGS"

# Each picture's name, spoken into the recording beside it.
while IFS= read -r rel; do
    name=${rel##*/}
    name=${name%.jpg}
    [ "$name" = 1 ] && continue
    text=$name
    for i in "${!WORDS_WRITTEN[@]}"; do
        text=${text//"${WORDS_WRITTEN[$i]}"/"${WORDS_SPOKEN[$i]}"}
    done
    job ru 130 "$text" "${rel%.jpg}.mp3"
done < <(grep '\.jpg$' "$MANIFEST")

# Letters and digits by the names a child learns them by.
for ((i = 0; i < ${#LETTERS[@]}; i += 3)); do
    written=${LETTERS[$i]}
    case $written in
    [0-9]) out="12/Цифра_$written.wav" ;;
    *) out="12/Буква_$written.wav" ;;
    esac
    job "${LETTERS[$i + 2]}" 120 "${LETTERS[$i + 1]}" "$out"
done

# Consonant + vowel syllables: file names in upper case, spoken from lower
# case (espeak spells an upper-case pair letter by letter).
CONSONANTS=(Б В Г Д Ж З Й К Л М Н П Р С Т Ф Х Ц Ч Ш Щ)
VOWELS=(А Е Ё И О У Ы Э Ю Я)
for c in "${CONSONANTS[@]}"; do
    for v in "${VOWELS[@]}"; do
        syllable=$c$v
        job ru 120 "${syllable,,}" "18/$syllable.wav"
    done
done

PARALLEL=${ZK_DEMO_JOBS:-$(nproc)}
[ "$PARALLEL" -gt 4 ] && PARALLEL=4
xargs -0 -n80 -P"$PARALLEL" bash -c 'speak_all "$@"' _ <"$JOBS"

# ---- check ----
failures=0
fail() {
    echo "make_demo.sh: check failed: $*" >&2
    failures=$((failures + 1))
}
count() { # folder pattern
    find "$ROOT/$1" -maxdepth 1 -type f -name "$2" -size +0 | wc -l
}
expect() { # folder pattern minimum
    local n
    n=$(count "$1" "$2")
    [ "$n" -ge "$3" ] || fail "$1/$2: $n files, expected at least $3"
}
while IFS= read -r rel; do
    [ -s "$ROOT/$rel" ] || fail "missing or empty: $rel"
done <"$MANIFEST"
for f in 1.wav 1Yes.wav 1No.wav Похвала1.mp3 Похвала2.mp3 Похвала3.mp3 Похвала4.mp3 НовыйРекорд.mp3; do
    [ -s "$ROOT/1/$f" ] || fail "missing 1/$f"
done
for d in 1 2 3 4 5; do
    [ -s "$ROOT/$d/sys.ini" ] || fail "missing $d/sys.ini"
    for jpg in "$ROOT/$d"/*.jpg; do
        [ "${jpg##*/}" = 1.jpg ] && continue
        [ -s "${jpg%.jpg}.mp3" ] || fail "no recording for $d/${jpg##*/}"
    done
done
expect 2 '*.jpg' 9 # eight pictures and the card back
expect 3 '*.jpg' 9
expect 4 '*.jpg' 8
expect 5 '*.jpg' 8
expect 12 'Буква_*.wav' 59
expect 12 'Цифра_*.wav' 10
expect 18 '*.wav' 200
grep -qxF "pathfileGAME=2"$'\r' "$ROOT/1/sys.ini" || fail "1/sys.ini: pathfileGAME is not 2"

for d in 1 2 3 4 5 12 18; do
    printf '  %-3s %3d jpg %3d mp3 %3d wav\n' "$d" "$(count "$d" '*.jpg')" "$(count "$d" '*.mp3')" "$(count "$d" '*.wav')"
done
[ "$failures" -eq 0 ] || die "$failures check(s) failed; the folder will be regenerated on the next run"

sort -u "$MANIFEST" >"$ROOT/.manifest"
printf '%s\n' "$STAMP" >"$ROOT/.complete"
echo "Demo folder ready in $((SECONDS - START)) s: $ROOT"
