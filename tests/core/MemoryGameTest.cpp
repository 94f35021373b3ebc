// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The turn rules on boards given as short strings: "AB/BA" is a 2 x 2 board
// whose cells show A.jpg, B.jpg / B.jpg, A.jpg.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "memory/MemoryGame.h"
#include "memory/Records.h"
#include "platform/Ini.h"

using namespace zk;

namespace {

class QuietPlayer : public SoundPlayer {
public:
    void Play(const QString& path) override { played.push_back(path), playing = true; }
    bool IsPlaying() const override { return playing; }
    void Stop() override { playing = false; }
    int Length() const override { return 1000; }
    int Position() const override { return 400; }
    void WaitWhilePlaying() override { playing = false; }
    QString fileName() const override { return played.empty() ? QString() : played.back(); }

    std::vector<QString> played;
    bool playing = false;
};

class NoSleep : public Sleeper {
public:
    void sleep(int ms) override { sleeps.push_back(ms); }
    std::vector<int> sleeps;
};

class ViewLog : public TurnView {
public:
    void updateRecordGauge() override { ++gaugeUpdates; }
    void showBig(int cell) override { big = cell; }
    void hideBig() override { big = -1; }
    QString bigPictureName() const override { return QString(); }
    void setStatus(const QString& text) override { status = text; }
    void setPanel1(const QString& text) override { panel1 = text; }
    void drawNow() override { ++draws; }
    void setFramedCell(int cell) override { framed = cell; }
    void showCounters() override {}
    void stopClock() override { clockStopped = true; }
    bool holdRunning() const override { return holdMs >= 0; }
    void startHold(int ms) override { holdMs = ms; }
    void showRecord(const FolderRecord& shown) override
    {
        record = shown.text;
        newRecord = shown.beaten;
    }
    void errorBox(const QString& text) override { errors.push_back(text); }

    int gaugeUpdates = 0, draws = 0, big = -1, framed = -1, holdMs = -1;
    QString status, panel1, record = QStringLiteral("нет");
    bool clockStopped = false, newRecord = false;
    std::vector<QString> errors;
};

class MemoryGameTest : public ::testing::Test {
protected:
    MemoryGameTest()
    {
        folders = FolderState::startingIn(dir.path());
        folders.GameFolder = dir.filePath("5");
        QDir().mkpath(folders.GameFolder);
        settings.Compliment = false;
    }

    // Deals `rows` ("AB/BA") covered.
    void deal(const QString& rows)
    {
        const QStringList lines = rows.split('/');
        board.Rows = lines.size();
        board.Columns = lines[0].size();
        board.Cells = board.Rows * board.Columns;
        board.OpenCell = -1;
        board.Clicks = board.GuessedCells = 0;
        board.cells.clear();
        for (const QString& line : lines)
            for (QChar c : line)
                board.cells.push_back(Cell{QString(c) + ".jpg", false, true});
    }
    // The game folder's path becomes a file, so its sys.ini cannot be written.
    void blockRecordWrites()
    {
        QDir(dir.filePath("5")).removeRecursively();
        QFile blocker(dir.filePath("5"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // Which cells are open ("o"), covered ("#") or gone ("."), as rows.
    QString looks() const
    {
        QString out;
        for (int k = 0; k < board.Cells; ++k) {
            if (k && k % board.Columns == 0)
                out += '/';
            const Cell& c = board.cells[k];
            out += c.coverVisible ? '#' : c.pictureVisible ? 'o' : '.';
        }
        return out;
    }

    QTemporaryDir dir;
    Settings settings;
    FolderState folders;
    Board board;
    QuietPlayer player;
    NoSleep sleeper;
    SeededRandom random{1};
    ViewLog view;
    MemorySounds sounds{settings, folders, player, random, sleeper};
    MemoryGame game{board, settings, folders, player, sounds, sleeper, view};
};

TEST_F(MemoryGameTest, AMatchRemovesBothCellsAndAMissCoversThemAgain)
{
    deal("AB/BA");
    game.Image1Click(0);
    EXPECT_EQ(looks(), "o#/##");
    EXPECT_EQ(board.OpenCell, 0);
    EXPECT_EQ(view.framed, 0);
    EXPECT_EQ(view.status, "Файл: A.jpg");
    EXPECT_EQ(view.panel1, "A");

    game.Image1Click(1);  // a miss: both close again, the first 100 ms before the second
    EXPECT_EQ(looks(), "##/##");
    EXPECT_EQ(board.OpenCell, -1);
    EXPECT_EQ(view.framed, -1);
    EXPECT_EQ(sleeper.sleeps, (std::vector<int>{100, 100}));  // no signal was played: one more wait
    EXPECT_EQ(view.status, "");

    sleeper.sleeps.clear();
    game.Image1Click(0);
    game.Image1Click(3);  // a match: the second goes after 100 ms, the first 200 ms later
    EXPECT_EQ(looks(), ".#/#.");
    EXPECT_EQ(sleeper.sleeps, (std::vector<int>{100, 200}));
    EXPECT_EQ(board.GuessedCells, 2);
    EXPECT_EQ(board.Clicks, 4);
    EXPECT_FALSE(view.clockStopped);
}

TEST_F(MemoryGameTest, AClickOnAnOpenCellIsNotCountedAndDoesNotPairWithItself)
{
    deal("AB/BA");
    game.Image1Click(0);
    game.Image1Click(0);
    EXPECT_EQ(board.Clicks, 1);
    EXPECT_EQ(board.OpenCell, 0);
    EXPECT_EQ(board.GuessedCells, 0);
    EXPECT_EQ(looks(), "o#/##");
}

TEST_F(MemoryGameTest, TheFirstFinishedGameSetsTheRecordWithoutNewRecord)
{
    deal("AB/BA");
    board.ElapsedSeconds = 7;
    for (int k : {0, 3, 1, 2})
        game.Image1Click(k);
    EXPECT_TRUE(view.clockStopped);
    EXPECT_EQ(view.record, "4 кликов за время 00:00:07");
    EXPECT_FALSE(view.newRecord);
    EXPECT_EQ(IniFile(dir.filePath("5/sys.ini")).read("SETTINGS", "R2x2", ""), "4 кликов за время 00:00:07");
}

// The record on disk decides, not the one this copy loaded: another copy
// playing the same folder may have stored a better or a worse one since.
TEST_F(MemoryGameTest, ABetterResultThanTheStoredRecordIsANewRecordAndAnEqualOneIsNot)
{
    struct Case {
        const char* shown;   // the record this copy loaded
        const char* stored;  // the record on disk at the game's end ("" none)
        int seconds;
        bool beaten;
    };
    const char* const stale = "9 кликов за время 00:10:00";
    const Case cases[] = {
        {"4 кликов за время 00:00:07", "4 кликов за время 00:00:07", 7, false},  // equal clicks and time
        {"5 кликов за время 00:00:05", "5 кликов за время 00:00:05", 6, false},  // fewer clicks, more time
        {"4 кликов за время 00:00:07", "4 кликов за время 00:00:07", 6, true},   // equal clicks, less time
        {stale, stale, 6, true},
        {"непонятно", "непонятно", 60, false},          // unreadable: counts as none, no new-record mark
        {stale, "4 кликов за время 00:00:05", 6, false},  // another copy did better meanwhile
        {"4 кликов за время 00:00:05", stale, 6, true},   // another copy stored a worse one
        {stale, "", 6, false},                            // the file was emptied: a first record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " / " + c.stored);
        QFile::remove(dir.filePath("5/sys.ini"));
        if (*c.stored)
            IniFile(dir.filePath("5/sys.ini")).write("SETTINGS", "R2x2", QString::fromUtf8(c.stored));
        deal("AB/BA");
        board.ElapsedSeconds = c.seconds;
        game.setRecordText(QString::fromUtf8(c.shown));
        game.clearBeaten();
        for (int k : {0, 3, 1, 2})
            game.Image1Click(k);
        EXPECT_EQ(view.newRecord, c.beaten);
        const std::optional<Record> stored = ParseRecord(QString::fromUtf8(c.stored));
        const bool written = !stored || BeatsRecord(4, c.seconds, *stored);
        const QString kept = written ? RecordText(4, c.seconds) : QString::fromUtf8(c.stored);
        EXPECT_EQ(view.record, kept);
        EXPECT_EQ(IniFile(dir.filePath("5/sys.ini")).read("SETTINGS", "R2x2", ""), kept);
        EXPECT_FALSE(QFile::exists(dir.filePath("5/sys.ini.lock")));
    }
    EXPECT_TRUE(view.errors.empty());
}

TEST_F(MemoryGameTest, OptionsChangeTheWaitsAndWhatStaysInView)
{
    settings.ShowCellGuess = true;
    deal("AB/BA");
    game.Image1Click(0);
    game.Image1Click(3);
    EXPECT_EQ(looks(), "o#/#o");  // found pictures stay
    EXPECT_EQ(sleeper.sleeps, std::vector<int>{300});

    // A click on a found picture only speaks it.
    game.Image1Click(0);
    EXPECT_EQ(board.Clicks, 2);

    // Two different pictures stay in view for the extra time.
    settings.Show2OpenCell = true;
    settings.Show2OpenCellMillesec = "500";
    sleeper.sleeps.clear();
    deal("AB/CD");
    game.Image1Click(0);
    game.Image1Click(1);
    EXPECT_EQ(sleeper.sleeps, (std::vector<int>{500, 100, 100}));
}

TEST_F(MemoryGameTest, AMissWithATimeThatIsNoNumberWaitsTheDefaultAndCoversBoth)
{
    settings.Show2OpenCell = true;
    settings.Show2OpenCellMillesec = "abc";
    deal("AB/CD");
    game.Image1Click(0);
    game.Image1Click(1);
    EXPECT_EQ(looks(), "##/##");
    EXPECT_EQ(sleeper.sleeps, (std::vector<int>{500, 100, 100}));
}

TEST_F(MemoryGameTest, ClicksWaitForTheFirstPicturesSoundWithShowCellSound)
{
    settings.ShowCellSound = true;
    deal("AB/BA");
    game.Image1Click(0);
    player.playing = true;  // its recording still plays
    game.Image1Click(1);
    EXPECT_EQ(board.Clicks, 1);
    EXPECT_EQ(looks(), "o#/##");
    player.playing = false;
    game.Image1Click(1);
    EXPECT_EQ(board.Clicks, 2);
}

TEST_F(MemoryGameTest, AFullSignalHoldsClicksUntilItEnds)
{
    settings.FullSound1No = true;
    deal("AB/BA");
    game.Image1Click(0);
    player.playing = true;
    game.Image1Click(1);  // the click stops the opening sound; the miss signal is not found here
    player.playing = true;  // pretend "1No.wav" plays
    view.holdMs = 600;
    game.Image1Click(2);
    EXPECT_EQ(board.Clicks, 2);  // held back
    view.holdMs = -1;
    game.Image1Click(2);
    EXPECT_EQ(board.Clicks, 3);
}

TEST_F(MemoryGameTest, AnUnwritableRecordIsReportedInRussianWithItsReasonAndTheGameGoesOn)
{
    blockRecordWrites();
    deal("AB/BA");
    for (int k : {0, 3, 1, 2})
        game.Image1Click(k);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(view.errors[0], QString("Рекорд не записан в файл «%1»: «%2» не папка.")
                                  .arg(QDir::toNativeSeparators(dir.filePath("5/sys.ini")), dir.filePath("5")));
    EXPECT_TRUE(view.clockStopped);
    EXPECT_EQ(looks(), "../..");
    EXPECT_EQ(view.record, "нет");
}

TEST_F(MemoryGameTest, ARecordThatCannotBeStoredIsNotAnnounced)
{
    blockRecordWrites();
    deal("AB/BA");
    game.setRecordText(QStringLiteral("9 кликов за время 00:10:00"));
    for (int k : {0, 3, 1, 2})
        game.Image1Click(k);
    EXPECT_EQ(view.errors.size(), 1u);
    EXPECT_FALSE(view.newRecord);
    EXPECT_EQ(view.record, "9 кликов за время 00:10:00");
}

TEST_F(MemoryGameTest, LargeBoardsShowOpenedPicturesBigAndHoverOnlyAfterTheGame)
{
    deal("ABCDEFGHIJKLM/ABCDEFGHIJKLM");  // 26 cells
    game.Image1Click(0);
    EXPECT_EQ(view.big, 0);
    game.PictureHovered(0);  // the game still runs
    EXPECT_EQ(view.status, "Файл: A.jpg");
    view.status.clear();
    game.PictureHovered(0);
    EXPECT_EQ(view.status, "");
}

}  // namespace
