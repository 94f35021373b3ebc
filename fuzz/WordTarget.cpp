// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word a picture's file name carries and its split into tile parts, on
// any name: the word begins the name and is never longer than the name or the
// longest word a board holds; the parts are never empty, hold one letter or a
// known two-letter syllable, and joined give back the word in the tile case.
#include "Targets.h"

#include "word/WordText.h"

namespace zk::fuzz {

namespace {

// A file name as the folder listing gives it: the bytes read as UTF-8.
QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

void checkSplit(const QString& word, const QStringList& syllables, bool lowerCase)
{
    const QStringList parts = SplitIntoSyllables(word, syllables, lowerCase);
    for (const QString& part : parts) {
        if (part.isEmpty())
            fail("an empty part");
        if (part.size() > 2)
            fail("a part longer than two letters");
        if (part.size() == 2 && !syllables.contains(LowerCase1251(part)))
            fail("a two-letter part that is no known syllable");
    }
    if (parts.join(QString()) != TileCase(word, lowerCase))
        fail("the parts joined differ from the word");
}

}  // namespace

int WordNameEntry(const uint8_t* data, size_t size)
{
    const QString name = text(data, size);
    const QString word = WordFromFileName(name);
    if (word.size() > name.size() || !name.startsWith(word))
        fail("the word does not begin the name");
    if (word.size() > kMaxWordLength)
        fail("a word longer than the board");
    if (word.contains(u'_'))
        fail("the word keeps an underscore");
    checkSplit(word, {QStringLiteral("ко"), QStringLiteral("ша"), QStringLiteral("ка")}, true);
    return 0;
}

// The first byte chooses the tile case; the rest is lines: the word, then the
// names the syllables are taken from (their first two letters, lower case).
int SyllablesEntry(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QStringList lines = text(data + 1, size - 1).split(u'\n');
    QStringList syllables;
    for (qsizetype k = 1; k < lines.size(); ++k)
        syllables << LowerCase1251(lines[k].left(2));
    checkSplit(lines[0], syllables, data[0] & 1);
    return 0;
}

}  // namespace zk::fuzz
