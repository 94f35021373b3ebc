// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program says for a word, a letter or a syllable, and how a
// synthesized sound is cleaned and stored; the demo generator
// (tools/make_demo.sh) follows the same table and the same clean-up, so a
// made sound and a demo sound are alike. Pure functions.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/SpeechMaker.h"

namespace zk {

// Made sounds are stored as a parent's recordings are: 44.1 kHz mono, the
// loudest sample at -3 dBFS.
inline constexpr int kSpeechRate = 44100;
inline constexpr double kSpeechPeakDbfs = -3.0;
// Words a minute: a picture's word, and the slower letters and syllables.
inline constexpr int kWordSpeed = 130;
inline constexpr int kPartSpeed = 120;
// Silence kept before and after the voice.
inline constexpr int kSpeechLeadMs = 20;
inline constexpr int kSpeechTailMs = 60;

// `text` without emoji and pictographs, and what joins or dresses them (a
// synthesizer reads them by their names: "широко улыбается"), each left as a
// blank; the blanks are then simplified. The text itself when it has none.
QString WithoutPictographs(const QString& text);
// The word of a picture: pictographs left out (WithoutPictographs), the
// table's respellings applied (in any letter case).
Utterance WordUtterance(const QString& word);
// A letter or digit said alone, by the name the table gives it; a letter the
// table lacks is said as it is.
Utterance LetterUtterance(QChar letter);
// A syllable, said in lower case (the synthesizer spells an upper-case pair
// letter by letter).
Utterance SyllableUtterance(const QString& syllable);

// The characters of `word` that the synthesizer reads its own way (digits,
// Latin letters, other signs), each once, in order; blanks, hyphens and the
// pictographs it is not given not counted.
QString UnspokenCharacters(const QString& word);

// The synthesizer's raw output at `rate` made ready: the silence before and
// after the voice trimmed (where a 20 ms stretch stands above 0.1 % of full
// scale for 10 ms, as sox's `silence 1 0.01 0.1%` trims), kSpeechLeadMs and
// kSpeechTailMs of silence put back, resampled to kSpeechRate, the loudest
// sample brought to kSpeechPeakDbfs. Empty when the raw sound holds no voice.
std::vector<std::int16_t> CleanSpeech(std::span<const std::int16_t> raw, int rate);

// The WAV file of made speech: a parent's recording's format with a mark
// (a RIFF INFO "ISFT" chunk) that says the synthesizer made it.
QByteArray MadeSpeechWav(std::span<const std::int16_t> samples);
// True when the file at `path` is a WAV file carrying that mark. Reads the
// chunk headers only.
bool IsMadeSpeech(const QString& path);

// The table's lines as parsed: section ("words" or "letters"), written,
// spoken, voice. Bad lines are skipped.
struct Respelling {
    QString section;
    QString written;
    QString spoken;
    QString voice;
};
QList<Respelling> ParseRespellings(const QString& text);
// The program's own table (src/platform/Respellings.txt, built in).
const QList<Respelling>& Respellings();

}  // namespace zk
