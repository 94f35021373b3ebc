// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The word of a picture and its parts. Letter case follows the Windows-1251
// alphabet: Cyrillic (ё and Ё included) and Latin letters change case, every
// other character stays as it is and no text changes its length.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Random.h"

namespace zk {

// A word has at most this many characters, so it fits the board's slots.
inline constexpr int kMaxWordLength = 12;
// The bound of every list of files the word game builds.
inline constexpr int kWordListLimit = 10000;

QString UpperCase1251(const QString& text);
QString LowerCase1251(const QString& text);
// `text` in the tile letter case: lower case when `lowerCase`, else upper.
inline QString TileCase(const QString& text, bool lowerCase)
{
    return lowerCase ? LowerCase1251(text) : UpperCase1251(text);
}

bool IsLatinLetter(QChar c);
bool IsCyrillicLetter(QChar c);

// The word a picture's file name carries: the name without its last four
// characters, cut before the first "_"; a longer rest than kMaxWordLength is
// cut before a hyphen among its first 13 characters, else carries no word
// (empty result).
QString WordFromFileName(const QString& fileName);

// The known syllables: the first two letters, lower case, of every "*.wav"
// whose name is exactly six characters long in `syllableFolder`; at most
// kWordListLimit. A missing folder gives an empty list.
QStringList LoadSyllableList(const QString& syllableFolder);

// The parts of `word`, each a letter or a known two-letter syllable, greedy
// from the left, in the tile letter case. `syllables` are lower case.
QStringList SplitIntoSyllables(const QString& word, const QStringList& syllables, bool lowerCase);

enum class TileKind { Cyrillic, Latin };

// Which kind of extra tiles suits `word`: Cyrillic when it has Cyrillic letters
// only, Latin when Latin only; no value (a coin toss per tile) otherwise.
std::optional<TileKind> ExtraTileKind(const QString& word);

// The text of one extra tile: a Latin letter; or a Cyrillic letter, or (when
// `lettersOnly` is off) with even chance a known syllable instead. An empty
// syllable list gives an empty text in that case.
QString MakeExtraTile(TileKind kind, bool lettersOnly, bool lowerCase, const QStringList& syllables,
                      RandomSource& random);

}  // namespace zk
