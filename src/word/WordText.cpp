// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word/WordText.h"

#include "platform/Files.h"

namespace zk {

namespace {

// The letters an opening vowel is made of, and the vowels that keep it
// from standing alone when they follow it (й is no such vowel).
const QString kOpeningVowels = QStringLiteral("аеёийуюя");
const QString kFollowingVowels = QStringLiteral("аеёиуюя");
const QString kCyrillicAlphabet = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");

bool isCyrillic1251(QChar c)
{
    // А..я is one contiguous Unicode range holding the 32 basic letters in both cases; Ё and ё lie
    // outside it and are added apart.
    const char16_t u = c.unicode();
    return (u >= u'А' && u <= u'я') || u == u'Ё' || u == u'ё';
}

// The letters whose case the Windows-1251 locale changes: Latin, the Russian
// alphabet and the other Cyrillic letters the code page holds.
bool changesCase(QChar c)
{
    const char16_t u = c.unicode();
    // 0x0400..0x045F is the Cyrillic block including its non-Russian letters; 0x0490 and 0x0491
    // are Ґ and ґ.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 0x0400 && u <= 0x045F) || u == 0x0490 ||
           u == 0x0491;
}

QString mapCase(const QString& text, bool upper)
{
    QString out = text;
    // Each character is mapped by itself, which is why the length never changes.
    for (QChar& c : out)
        if (changesCase(c))
            c = upper ? c.toUpper() : c.toLower();
    return out;
}

}  // namespace

QString UpperCase1251(const QString& text) { return mapCase(text, true); }
QString LowerCase1251(const QString& text) { return mapCase(text, false); }

bool IsLatinLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool IsCyrillicLetter(QChar c) { return isCyrillic1251(c); }

QString WordFromFileName(const QString& fileName)
{
    // A name of four characters or fewer gives an empty rest, hence no word.
    QString rest = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    const qsizetype underscore = rest.indexOf(u'_');
    if (underscore >= 0)
        rest.truncate(underscore);
    if (rest.size() <= kMaxWordLength)
        return rest;
    const qsizetype hyphen = rest.indexOf(u'-');
    // Example: a 15-character rest with its first hyphen at index 5 gives its first 5 characters;
    // with no hyphen in the first 13 characters the name carries no word.
    if (hyphen >= 0 && hyphen <= kMaxWordLength)
        return rest.left(hyphen);
    return QString();
}

QStringList LoadSyllableList(const QString& syllableFolder)
{
    QStringList out;
    for (const QString& name : files::list(syllableFolder, QStringLiteral("??.wav"), kWordListLimit))
        out << LowerCase1251(name.left(2));
    return out;
}

QStringList SplitIntoSyllables(const QString& word, const QStringList& syllables, bool lowerCase)
{
    const QString w = LowerCase1251(word);
    const qsizetype n = w.size();
    QStringList parts;
    qsizetype i = 0;
    // An opening vowel stands alone when the next letter is no following vowel and the third is an
    // opening vowel: "ива" starts with the part "и".
    if (n >= 3 && kOpeningVowels.contains(w[0]) && !kFollowingVowels.contains(w[1]) && kOpeningVowels.contains(w[2])) {
        parts << w.left(1);
        i = 1;
    }
    while (i < n) {
        // Greedy: a known two-letter syllable wins over a single letter, so with "ва" known "ива"
        // splits into "и", "ва".
        if (i + 1 < n && syllables.contains(w.mid(i, 2))) {
            parts << w.mid(i, 2);
            i += 2;
        } else {
            parts << w.mid(i, 1);
            ++i;
        }
    }
    for (QString& p : parts)
        p = TileCase(p, lowerCase);
    return parts;
}

std::optional<TileKind> ExtraTileKind(const QString& word)
{
    bool cyrillic = false, latin = false;
    for (QChar c : word) {
        cyrillic = cyrillic || isCyrillic1251(c);
        latin = latin || IsLatinLetter(c);
    }
    // Words with both kinds of letter, or with neither, give no value.
    if (cyrillic != latin)
        return cyrillic ? TileKind::Cyrillic : TileKind::Latin;
    return std::nullopt;
}

QString MakeExtraTile(TileKind kind, bool lettersOnly, bool lowerCase, const QStringList& syllables,
                      RandomSource& random)
{
    QString text;
    if (kind == TileKind::Latin) {
        // below(0, 26) gives 0..25, so this yields one of a..z.
        text = QChar(u'a' + random.below(0, 26));
    } else if (!lettersOnly && random.below(0, 2) == 0) {
        if (!syllables.isEmpty())
            text = syllables[random.below(0, int(syllables.size()))];
    } else {
        text = kCyrillicAlphabet[random.below(0, int(kCyrillicAlphabet.size()))];
    }
    return TileCase(text, lowerCase);
}

}  // namespace zk
