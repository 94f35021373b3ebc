// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Choosing the word's picture and dealing its tiles.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "platform/Failure.h"
#include "word/WordTask.h"
#include "word/WordText.h"

using namespace zk;

namespace {

// Draws the scripted values first, then from a seeded source.
class ScriptedThenSeeded : public RandomSource {
public:
    int below(int lo, int hi) override
    {
        if (!script.empty()) {
            const int v = script.front();
            script.pop_front();
            EXPECT_TRUE(v >= lo && v < hi) << v << " outside " << lo << ".." << hi;
            return v;
        }
        return rest.below(lo, hi);
    }
    std::deque<int> script;
    SeededRandom rest{11};
};

class WordTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.ProgramFolder = dir.path();
        folders.GameFolder = dir.filePath("w");
        QDir(dir.path()).mkpath("w");
        QDir(dir.path()).mkpath("18");
    }
    void touch(const QString& rel)
    {
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << rel.toStdString();
    }
    WordSetUp setUp() { return task.SetUp(settings, folders, random); }
    QStringList shownTexts(const WordSetUp& s) const
    {
        QStringList out;
        for (const QString& t : s.tileText)
            if (!t.isEmpty())
                out << t;
        return out;
    }

    QTemporaryDir dir;
    FolderState folders;
    Settings settings;
    WordTask task;
    ScriptedThenSeeded random;
};

TEST_F(WordTaskTest, TheListTakesJpgThenBmpWithAWordAndNoCardBack)
{
    for (const char* n : {"b.bmp", "кот.JPG", "1.jpg", "абвгдежзийклм.jpg", "слон-африканский.jpg", "a.png", "дом.jpg"})
        touch(QString("w/") + QString::fromUtf8(n));
    EXPECT_EQ(ListWordFiles(folders.GameFolder, std::nullopt),
              QStringList({"дом.jpg", "кот.JPG", "слон-африканский.jpg", "b.bmp"}));
    EXPECT_EQ(ListWordFiles(folders.GameFolder, 3), QStringList({"дом.jpg", "кот.JPG", "b.bmp"}));
}

// A phone or camera folder spells the card back "1.JPG": it is the card back
// all the same, never a word "1".
TEST_F(WordTaskTest, TheCardBackInCapitalsIsNoWordToCompose)
{
    touch("w/1.JPG");
    EXPECT_TRUE(ListWordFiles(folders.GameFolder, std::nullopt).isEmpty());
    const WordSetUp s = setUp();
    EXPECT_FALSE(s.ok);
    EXPECT_FALSE(s.error.isEmpty());
    touch("w/1.Jpg");
    touch("w/кот.jpg");
    EXPECT_EQ(ListWordFiles(folders.GameFolder, std::nullopt), QStringList({"кот.jpg"}));
}

// Ordered choice walks the folder as a parent reads its names, whatever order
// the disk keeps them in: letter case does not matter and numbers count.
TEST_F(WordTaskTest, OrderedChoiceTakesThePicturesByTheirNames)
{
    const QStringList byName = {"Арбуз.jpg", "банан.jpg", "ёж.jpg", "Жук.jpg", "кот2.jpg", "кот10.jpg", "Яблоко.jpg",
                                "a.bmp",     "B.bmp"};
    // Made in another order than the names', so that the disk's own order
    // is unlikely to be the names' one by chance.
    for (const QString& n : {"кот10.jpg", "B.bmp", "Яблоко.jpg", "ёж.jpg", "банан.jpg", "кот2.jpg", "a.bmp", "Жук.jpg",
                             "Арбуз.jpg"})
        touch("w/" + n);
    EXPECT_EQ(ListWordFiles(folders.GameFolder, std::nullopt), byName);
    settings.DivineWordLowerCase = true;
    random.script = {0};
    QStringList words;
    for (int i = 0; i < int(byName.size()); ++i) {
        ASSERT_TRUE(setUp().ok);
        words << task.CurrentPictureFile;
    }
    QStringList expected;
    for (const QString& n : byName)
        expected << n.toLower();
    EXPECT_EQ(words, expected);
}

TEST_F(WordTaskTest, OrderedChoiceGoesOnFromARandomFirstPicture)
{
    for (const char* n : {"a.jpg", "b.jpg", "c.jpg"})
        touch(QString("w/") + n);
    settings.DivineWordLowerCase = true;
    random.script = {1};  // the first pick: b
    QStringList words;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(setUp().ok);
        words << task.TaskWord;
    }
    EXPECT_EQ(words, QStringList({"b", "c", "a", "b"}));
}

// Without DivineFileOrder every word is drawn afresh from a list built anew,
// so a picture added meanwhile can come at once.
TEST_F(WordTaskTest, UnorderedChoiceDrawsEveryPictureFromAFreshList)
{
    for (const char* n : {"a.jpg", "b.jpg", "c.jpg"})
        touch(QString("w/") + n);
    settings.DivineFileOrder = false;
    settings.DivineWordLowerCase = true;
    QStringList words;
    for (int pick : {1, 0}) {
        random.script = {pick};
        ASSERT_TRUE(setUp().ok);
        words << task.TaskWord;
    }
    EXPECT_EQ(words, QStringList({"b", "a"}));
    touch("w/d.jpg");
    random.script = {3};
    ASSERT_TRUE(setUp().ok);
    EXPECT_EQ(task.TaskWord, "d");
}

// A fresh draw of the picture just played is drawn again, three times at
// most: it comes back only when the draws insist.
TEST_F(WordTaskTest, AnUnorderedDrawOfTheLastPictureIsDrawnAgainThreeTimesAtMost)
{
    for (const char* n : {"a.jpg", "b.jpg", "c.jpg"})
        touch(QString("w/") + n);
    settings.DivineFileOrder = false;
    settings.DivineWordLowerCase = true;
    const struct {
        std::deque<int> draws;
        const char* word;
    } cases[] = {
        {{0}, "a"},           // another picture: no second draw
        {{1, 0}, "a"},        // b again, drawn again
        {{1, 1, 1, 2}, "c"},  // the third draw again
        {{1, 1, 1, 1}, "b"},  // b four times: it comes back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        task = WordTask();
        random.script = {1};
        ASSERT_TRUE(setUp().ok);
        ASSERT_EQ(task.TaskWord, "b");
        random.script = c.draws;
        ASSERT_TRUE(setUp().ok);
        EXPECT_EQ(task.TaskWord, c.word);
    }
}

TEST_F(WordTaskTest, ASinglePictureComesEveryTime)
{
    touch("w/кот.jpg");
    for (int i = 0; i < 3; ++i) {
        const WordSetUp s = setUp();
        ASSERT_TRUE(s.ok);
        // The first time in the tiles' case, then as listed: the repeat is
        // drawn again from the list.
        EXPECT_EQ(s.picture, i == 0 ? "КОТ.JPG" : "кот.jpg");
        EXPECT_EQ(task.TaskWord, "КОТ");
    }
}

TEST_F(WordTaskTest, ReplayRepeatsThePictureAndTheOrderMovesOn)
{
    for (const char* n : {"a.jpg", "b.jpg", "c.jpg"})
        touch(QString("w/") + n);
    random.script = {0};
    ASSERT_TRUE(setUp().ok);
    EXPECT_EQ(task.TaskWord, "A");
    task.ReplayWord = true;
    ASSERT_TRUE(setUp().ok);
    EXPECT_EQ(task.TaskWord, "A");
    EXPECT_FALSE(task.ReplayWord);
    ASSERT_TRUE(setUp().ok);
    EXPECT_EQ(task.TaskWord, "C");  // b was passed over by the replay
}

TEST_F(WordTaskTest, AnotherFolderRestartsTheListAndTheProgress)
{
    touch("w/a.jpg");
    QDir(dir.path()).mkpath("v");
    touch("v/b.jpg");
    EXPECT_FALSE(setUp().restartProgress);  // the first word of a run
    EXPECT_FALSE(setUp().restartProgress);
    folders.GameFolder = dir.filePath("v");
    EXPECT_TRUE(setUp().restartProgress);
    EXPECT_EQ(task.TaskWord, "B");
    EXPECT_FALSE(setUp().restartProgress);
}

TEST_F(WordTaskTest, NoEligiblePictureGivesTheMessage)
{
    touch("w/кошка.jpg");
    touch("w/1.jpg");
    settings.DivineWordSizeWord = true;
    settings.DivineWordSizeWordCol = "3";
    const WordSetUp s = setUp();
    EXPECT_FALSE(s.ok);
    const QString f = QDir::toNativeSeparators(folders.GameFolder);
    EXPECT_EQ(s.error, "Не найдены Файлы *.jpg (*.bmp) длиной не более 3 в папке \"" + f +
                           "\"\n(не считать файл \"1.jpg\")\nУвеличьте длину слова в настройках");
    settings.DivineWordSizeWord = false;
    folders.GameFolder = dir.filePath("none");
    EXPECT_EQ(setUp().error, "Не найдены Файлы *.jpg (*.bmp) в папке \"" +
                                 QDir::toNativeSeparators(folders.GameFolder) + "\"\n(не считать файл \"1.jpg\")");
}

TEST_F(WordTaskTest, AWordLengthThatIsNoNumberLimitsToTheDefault)
{
    touch("w/кошка.jpg");
    touch("w/кот.jpg");
    settings.DivineWordSizeWord = true;
    settings.DivineWordSizeWordCol = "abc";
    settings.DivineWordDopWord = true;
    settings.DivineWordDopWordCol = "x";
    settings.DivineWordLet = true;
    const WordSetUp s = setUp();
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(task.WordFileList, QStringList({"кот.jpg"}));
    EXPECT_EQ(shownTexts(s).size(), 3 + 1);  // К, О, Т and one extra tile
}

TEST_F(WordTaskTest, ALoweredLimitRebuildsTheList)
{
    touch("w/кошка.jpg");
    touch("w/кот.jpg");
    random.script = {1};  // кошка, listed after кот
    ASSERT_TRUE(setUp().ok);
    EXPECT_EQ(task.TaskWord, "КОШКА");
    settings.DivineWordSizeWord = true;
    settings.DivineWordSizeWordCol = "3";
    task.ReplayWord = true;  // the replayed word is now too long
    ASSERT_TRUE(setUp().ok);
    EXPECT_EQ(task.TaskWord, "КОТ");
    EXPECT_EQ(task.WordFileList, QStringList({"кот.jpg"}));
}

TEST_F(WordTaskTest, PartsAreSyllablesOrLettersOnTilesOfTheBlock)
{
    touch("w/мама.jpg");
    touch("18/МА.wav");
    WordSetUp s = setUp();
    EXPECT_EQ(task.WordParts, QStringList({"МА", "МА"}));
    EXPECT_EQ(shownTexts(s), QStringList({"МА", "МА"}));
    settings.DivineWordLet = true;
    s = setUp();
    EXPECT_EQ(task.WordParts, QStringList({"М", "А", "М", "А"}));
    for (int n = 26; n <= 34; ++n)
        EXPECT_TRUE(s.tileText[n - 1].isEmpty());
}

// The board has 12 slots: a word of 12 letters keeps all 12 tiles and can be
// finished.
TEST_F(WordTaskTest, ATwelveLetterWordInLettersKeepsEveryTile)
{
    touch(QString::fromUtf8("w/абвгдежзийкл.jpg"));
    settings.DivineWordLet = true;
    const WordSetUp s = setUp();
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(task.TaskWord, QString::fromUtf8("АБВГДЕЖЗИЙКЛ"));
    EXPECT_EQ(task.WordParts.size(), 12);
    EXPECT_EQ(task.WordParts.join(QString()), task.TaskWord);
    EXPECT_EQ(shownTexts(s).size(), 12);
}

TEST_F(WordTaskTest, ExtraTilesOfTheWordsKind)
{
    touch("w/cat.jpg");
    settings.DivineWordDopWord = true;
    settings.DivineWordDopWordCol = "34";
    settings.DivineWordLowerCase = true;
    const WordSetUp s = setUp();
    ASSERT_TRUE(s.ok);
    for (const QString& t : s.tileText) {
        ASSERT_EQ(t.size(), 1);  // 3 parts and 31 extras: every tile shows
        EXPECT_TRUE(t[0] >= u'a' && t[0] <= u'z') << t.toStdString();
    }
}

TEST(DealTilePlaces, TheWordInTheBlockExtrasFillItFirst)
{
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SeededRandom random(seed);
        const int parts = 1 + int(seed % 12);
        const int extras = int(seed % 35);
        const auto seq = DealTilePlaces(parts, extras, random);
        std::set<int> all(seq.begin(), seq.end());
        ASSERT_EQ(all.size(), 34u);
        ASSERT_EQ(*all.begin(), 1);
        ASSERT_EQ(*all.rbegin(), 34);
        for (int i = 0; i < parts; ++i)
            EXPECT_LE(seq[i], 25) << "seed " << seed;
        const int total = std::min(parts + extras, 34);
        std::set<int> used(seq.begin(), seq.begin() + total);
        if (total <= 25) {
            EXPECT_LE(*used.rbegin(), 25) << "seed " << seed;
        } else {
            for (int n = 1; n <= total; ++n)  // the block, then 26, 27, ... each used
                EXPECT_TRUE(used.count(n)) << "seed " << seed << " tile " << n;
        }
    }
}

// With fewer than 25 tiles dealt, the extras may land on any free place of
// the 5 x 5 block, not only on the places the word's shuffle put next.
TEST(DealTilePlaces, FewExtrasSpreadOverTheWholeBlock)
{
    ScriptedThenSeeded random;
    std::set<int> extraPlaces;
    for (int run = 0; run < 200; ++run) {
        // The word's shuffle leaves 1..23, 25, 24 in the first 25 entries.
        random.script.clear();
        for (int p = 0; p < 24; ++p)
            random.script.push_back(p);
        random.script.push_back(23);
        random.script.insert(random.script.end(), 50, 0);
        const auto seq = DealTilePlaces(3, 2, random);
        ASSERT_EQ(std::vector<int>(seq.begin(), seq.begin() + 3), std::vector<int>({1, 2, 3}));
        extraPlaces.insert(seq[3]);
        extraPlaces.insert(seq[4]);
    }
    std::set<int> freePlaces;
    for (int n = 4; n <= 25; ++n)
        freePlaces.insert(n);
    EXPECT_EQ(extraPlaces, freePlaces);
}

TEST(DealTilePlaces, DrawsOnlyWithinTheirRanges)
{
    struct Recorder : RandomSource {
        int below(int lo, int hi) override
        {
            ranges.insert({lo, hi});
            return lo;
        }
        std::set<std::pair<int, int>> ranges;
    } r;
    DealTilePlaces(3, 0, r);
    EXPECT_EQ(r.ranges, (std::set<std::pair<int, int>>{{0, 24}}));
    r.ranges.clear();
    DealTilePlaces(5, 29, r);
    EXPECT_EQ(r.ranges, (std::set<std::pair<int, int>>{{0, 24}, {5, 33}}));
    // Five tiles in all: the extras' places are still drawn over the whole
    // block, not only over the places dealt.
    r.ranges.clear();
    DealTilePlaces(3, 2, r);
    EXPECT_EQ(r.ranges, (std::set<std::pair<int, int>>{{0, 24}, {3, 24}}));
}

}  // namespace
