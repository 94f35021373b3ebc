// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word of a file name, its syllables, letter case and extra tiles.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "word/WordText.h"

using namespace zk;

namespace {

TEST(WordFromFileName, CutsTheNameAsTheGameReadsIt)
{
    const struct {
        const char* name;
        const char* word;
    } cases[] = {
        {"жираф_1.jpg", "жираф"},
        {"кот_2.jpg", "кот"},
        {"слон-африканский.jpg", "слон"},       // 16 characters: cut at the hyphen
        {"иван-чай.jpg", "иван-чай"},           // short enough: the hyphen is a letter
        {"абвгдежзийклм.jpg", ""},              // 13 characters, no hyphen
        {"абвгдежзийклмно-п.jpg", ""},          // the hyphen stands at 16
        {"абвгдежзийкл-мн.jpg", "абвгдежзийкл"},  // a hyphen at 13 still cuts
        {"-абвгдежзийклмн.jpg", ""},            // a leading hyphen leaves nothing
        {"абвгдежзийкл.jpg", "абвгдежзийкл"},   // exactly 12
        {"1.jpg", "1"},                         // a word; the card back is excluded by the list
        {"a.b.jpg", "a.b"},
        {"_x.jpg", ""},
        {"ab", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordFromFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.word)) << c.name;
}

TEST(LetterCase, CoversCyrillicWithYoAndLatinOnly)
{
    EXPECT_EQ(UpperCase1251("ёжик-Zebra 7ß"), "ЁЖИК-ZEBRA 7ß");
    EXPECT_EQ(LowerCase1251("ЁЖИК-ZEBRA"), "ёжик-zebra");
    EXPECT_EQ(UpperCase1251("ﬁ"), "ﬁ");  // never longer than the text given
}

TEST(SplitIntoSyllables, GreedyFromTheLeftOverKnownSyllables)
{
    const struct {
        const char* word;
        QStringList syllables;
        bool lower;
        QStringList parts;
    } cases[] = {
        {"мама", {"ма"}, false, {"МА", "МА"}},
        {"МАМА", {"ма"}, true, {"ма", "ма"}},
        {"мама", {}, false, {"М", "А", "М", "А"}},
        {"ежик", {"жи"}, false, {"Е", "ЖИ", "К"}},       // the opening vowel stands alone
        {"ежик", {"еж", "жи"}, false, {"Е", "ЖИ", "К"}},
        {"еда", {"ед", "да"}, false, {"Е", "ДА"}},       // three letters are enough
        {"имя", {"им", "мя"}, false, {"И", "МЯ"}},
        {"ем", {"ем"}, false, {"ЕМ"}},                   // two are not
        {"утка", {"ут", "ка"}, false, {"УТ", "КА"}},     // т and к: no opening vowel
        {"озеро", {"оз", "зе", "ро"}, false, {"ОЗ", "Е", "РО"}},  // о is in neither set
        {"аист", {"аи"}, false, {"АИ", "С", "Т"}},        // a vowel second: no opening rule
        {"кот", {"ко", "от"}, false, {"КО", "Т"}},        // the last letter alone
        {"ма", {"ма"}, false, {"МА"}},
        {"а", {"ма"}, false, {"А"}},
        {"", {"ма"}, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitIntoSyllables(QString::fromUtf8(c.word), c.syllables, c.lower), c.parts) << c.word;
}

TEST(SyllableList, TwoLetterSoundNamesInLowerCase)
{
    QTemporaryDir dir;
    for (const char* name : {"МА.wav", "жи.WAV", "Ко.wav", "МАМ.wav", "Буква_А.wav", "ПА.mp3"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList got = LoadSyllableList(dir.path());
    got.sort();
    EXPECT_EQ(got, QStringList({"жи", "ко", "ма"}));
    EXPECT_TRUE(LoadSyllableList(dir.filePath("missing")).isEmpty());
}

TEST(ExtraTiles, KindFollowsTheWordsLetters)
{
    EXPECT_EQ(ExtraTileKind("cat"), TileKind::Latin);
    EXPECT_EQ(ExtraTileKind("КОТ"), TileKind::Cyrillic);
    EXPECT_EQ(ExtraTileKind("ёж"), TileKind::Cyrillic);
    EXPECT_EQ(ExtraTileKind("кот-cat"), std::nullopt);
    EXPECT_EQ(ExtraTileKind("123"), std::nullopt);
}

TEST(ExtraTiles, TextsByKindAndCase)
{
    SeededRandom random(5);
    const QStringList syllables{"ма", "жи"};
    for (int i = 0; i < 200; ++i) {
        const QString latin = MakeExtraTile(TileKind::Latin, false, false, syllables, random);
        ASSERT_EQ(latin.size(), 1);
        EXPECT_TRUE(latin[0] >= u'A' && latin[0] <= u'Z') << latin.toStdString();

        const QString letter = MakeExtraTile(TileKind::Cyrillic, true, true, syllables, random);
        ASSERT_EQ(letter.size(), 1);
        EXPECT_TRUE(IsCyrillicLetter(letter[0]) && letter == LowerCase1251(letter)) << letter.toStdString();

        const QString mixed = MakeExtraTile(TileKind::Cyrillic, false, false, syllables, random);
        EXPECT_TRUE(mixed.size() == 1 || mixed == "МА" || mixed == "ЖИ") << mixed.toStdString();

        EXPECT_TRUE(MakeExtraTile(TileKind::Cyrillic, false, false, {}, random).size() <= 1);
    }
}

}  // namespace
