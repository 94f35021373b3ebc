// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word game on the offscreen main window: set-up, tiles, speech.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "app/WindowCommands.h"
#include "folders/ui/FolderStrip.h"
#include "memory/ui/BoardView.h"
#include "platform/Ini.h"
#include "platform/ui/Gauge.h"
#include "word/ui/WordGame.h"
#include "WordWindow.h"

using namespace zk;

namespace {

class WordGameTest : public ::testing::Test, public test::WordWindow {
protected:
    void SetUp() override
    {
        for (const char* f : {"18/КО.wav", "12/Буква_Т.wav", "w/кот.mp3"})
            touch(QString::fromUtf8(f));
        picture("w/кот.jpg");
        settings("w", "DivineWord=1\r\n");
    }
    QStringList shownTiles() const
    {
        QStringList out;
        for (int n = 1; n <= 34; ++n)
            if (!screen()->tileView(n)->isHidden())
                out << tray().tile(n).text();
        return out;
    }
    const QStringList& played() const { return sound->played; }
    // Carries each part's tile to the board by a double click.
    void finishWord()
    {
        for (const QString& part : game().task().WordParts) {
            game().doubleClickTimer().stop();
            const int n = tileOf(part);
            ASSERT_NE(n, 0) << part.toStdString();
            click(n);
            click(n);
        }
    }
};

TEST_F(WordGameTest, ShowsThePictureItsTilesAndTheBoard)
{
    open(4);
    play("w");
    ASSERT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
    EXPECT_EQ(game().task().TaskWord, "КОТ");
    QStringList tiles = shownTiles();
    tiles.sort();
    EXPECT_EQ(tiles, QStringList({"КО", "Т"}));
    const WordLayout layout;
    for (int n = 1; n <= 34; ++n) {
        const TileView* v = screen()->tileView(n);
        if (v->isHidden())
            continue;
        EXPECT_LE(n, 25);
        EXPECT_EQ(v->pos(), layout.homePlace(n).topLeft());
        EXPECT_EQ(v->width(), 64 * int(tray().tile(n).text().size()));
        EXPECT_EQ(v->objectName(), QString("Panel%1").arg(HolderOfTileNumber(n)));
    }
    EXPECT_TRUE(screen()->board()->isVisible());
    EXPECT_EQ(screen()->board()->size(), QSize(825, 168));
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(screen()->slot(k)->isVisible(), k <= 3) << k;  // the letter-count hint
    EXPECT_TRUE(screen()->picture()->isVisible());
    EXPECT_EQ(screen()->picture()->geometry(), QRect(84, w->folderStrip()->geometry().bottom() + 1 - 284, 280, 280));
    EXPECT_TRUE(screen()->title()->isVisible());
    EXPECT_LT(screen()->title()->geometry().bottom(), screen()->picture()->y());
    EXPECT_TRUE(screen()->instruction()->isVisible());
    EXPECT_FALSE(screen()->nextButton()->isVisible());
    EXPECT_FALSE(w->boardView()->frameVisible());
    // Nothing overlaps: picture, tray, instruction and board.
    EXPECT_FALSE(screen()->board()->geometry().intersects(screen()->picture()->geometry()));
    EXPECT_FALSE(screen()->board()->geometry().intersects(layout.homePlace(25)));
    EXPECT_FALSE(screen()->instruction()->geometry().intersects(layout.homePlace(25)));

    // 300 ms later the word is spoken part by part.
    QTest::qWait(450);
    EXPECT_EQ(played(), QStringList({"КО.wav", "Буква_Т.wav"}));
}

TEST_F(WordGameTest, WithoutTheHintAllSlotsShowAndTheMemoryGameHidesTheWordGame)
{
    settings("w", "DivineWord=1\r\nDivineWordPromp=0\r\nDivineSoundFirstPicture=0\r\n");
    QDir(dir.path()).mkpath("m");
    picture("m/a.jpg");
    picture("m/b.jpg");
    settings("m", "DivineWord=0\r\n");
    open(4);
    play("w");
    for (int k = 1; k <= 12; ++k)
        EXPECT_TRUE(screen()->slot(k)->isVisible()) << k;
    QTest::qWait(400);
    EXPECT_TRUE(played().isEmpty());
    play("m");
    EXPECT_FALSE(screen()->board()->isVisible());
    EXPECT_FALSE(screen()->picture()->isVisible());
    EXPECT_TRUE(shownTiles().isEmpty());
    EXPECT_EQ(w->board().cells.size(), 4u);
}

TEST_F(WordGameTest, AFolderWithoutWordsShowsTheError)
{
    QDir(dir.path()).mkpath("e");
    settings("e", "DivineWord=1\r\n");
    open(4);
    play("e");
    ASSERT_EQ(boxes->shown.size(), 1);
    EXPECT_TRUE(boxes->shown[0].startsWith("ОШИБКА !!!: Не найдены Файлы *.jpg (*.bmp) в папке"));
    EXPECT_FALSE(screen()->board()->isVisible());
    EXPECT_TRUE(shownTiles().isEmpty());
}

TEST_F(WordGameTest, AWordAfterALargeMemoryBoardLeavesNothingOfItOnScreen)
{
    for (const char* f : {"m/a.jpg", "m/b.jpg", "m/c.jpg"})
        picture(f);
    settings("m", "DivineWord=0\r\nCellTabl=5 X 6\r\nShowSmallCellBig=1\r\n");
    open(4);
    play("m");
    ASSERT_EQ(w->board().cells.size(), 30u);
    QTest::mouseClick(w->boardView(), Qt::LeftButton, {}, w->boardView()->cellRect(0).center());
    ASSERT_TRUE(w->boardView()->image2Visible());
    play("w");
    ASSERT_TRUE(screen()->picture()->isVisible());
    EXPECT_FALSE(w->boardView()->image2Visible());
}

TEST_F(WordGameTest, AFailedWordSetUpSpeaksNothingAfterwards)
{
    QDir(dir.path()).mkpath("e");
    settings("e", "DivineWord=1\r\n");
    open(4);
    play("w");
    QTest::qWait(450);
    ASSERT_EQ(played(), QStringList({"КО.wav", "Буква_Т.wav"}));
    sound->played.clear();
    play("e");
    ASSERT_EQ(boxes->shown.size(), 1);
    QTest::qWait(450);
    EXPECT_TRUE(played().isEmpty()) << played().join(' ').toStdString();
}

// The style caches a button's bevel per palette, so a palette changed at
// each word would fill that cache word after word.
TEST_F(WordGameTest, FinishingWordAfterWordKeepsTheBoardButtonsPalettes)
{
    open(4);
    play("w");
    const auto finish = [&] {
        finishWord();
        ASSERT_TRUE(game().boardDone());
    };
    finish();
    const qint64 next = screen()->nextButton()->palette().cacheKey();
    const qint64 replay = screen()->replayButton()->palette().cacheKey();
    for (int word = 0; word < 3; ++word) {
        QTest::mouseClick(screen()->nextButton(), Qt::LeftButton);
        ASSERT_FALSE(game().boardDone());
        finish();
    }
    EXPECT_EQ(screen()->nextButton()->palette().cacheKey(), next);
    EXPECT_EQ(screen()->replayButton()->palette().cacheKey(), replay);
}

TEST_F(WordGameTest, ClicksOnThePictureAndReplay)
{
    settings("w", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineSoundFile=1\r\nSoundCell=0\r\n");
    picture("w/дом.jpg");
    touch("18/ДО.wav");
    touch("12/Буква_М.wav");
    open(4);
    play("w");
    const QString word = game().task().TaskWord;
    QTest::mouseClick(screen()->picture(), Qt::LeftButton);
    // The word's own file (дом has none), then its parts.
    const QStringList expected = word == "КОТ" ? QStringList{"кот.mp3", "КО.wav", "Буква_Т.wav"}
                                              : QStringList{"ДО.wav", "Буква_М.wav"};
    EXPECT_EQ(played(), expected);
    EXPECT_EQ(w->panel1()->text(), "");  // the word is not done yet

    sound->played.clear();
    QTest::mouseClick(screen()->board(), Qt::LeftButton, {}, QPoint(700, 20));
    EXPECT_TRUE(played().isEmpty());  // the word-file button is hidden until the word is done

    screen()->replayButton()->click();
    EXPECT_EQ(game().task().TaskWord, word);
    w->ActionRunExecute();  // the other picture follows in order
    EXPECT_NE(game().task().TaskWord, word);
}

// A word game started from a running memory game leaves nothing of the
// memory game behind: its board is freed, its show-all phase ends, and only
// the clock of its top bar stays.
TEST_F(WordGameTest, AWordGameAfterAMemoryGameLeavesNothingOfTheBoard)
{
    settings("w", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\n");
    picture("m/a.jpg");
    picture("m/b.jpg");
    settings("m", "DivineWord=0\r\nShowCellFirst=1\r\nShowCellFirstSec=30\r\n");
    open(4);
    play("m");
    ASSERT_EQ(w->board().cells.size(), 4u);
    ASSERT_TRUE(w->memory()->timer(1)->isActive());
    play("w");
    EXPECT_TRUE(w->board().cells.empty());
    EXPECT_FALSE(w->memory()->timer(1)->isActive());
    EXPECT_TRUE(screen()->board()->isVisible());
    EXPECT_TRUE(screen()->picture()->isVisible());
    QStringList tiles = shownTiles(), parts = game().task().WordParts;
    tiles.sort();
    parts.sort();
    EXPECT_EQ(tiles, parts);
    EXPECT_TRUE(w->memory()->clockLabel()->isVisible());
    EXPECT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
}

// The child leaves a memory game in the middle of a turn, one cell open and a
// "1Yes.wav" still held to its end, for a word folder: the held clicks, the
// framed cell, the counters, the record and its gauge all go, the clock
// counts the word from 0 without moving the word's line, and the word can be
// finished.
TEST_F(WordGameTest, AWordGameStartedInTheMiddleOfATurnKeepsNothingOfTheTurn)
{
    picture("5/a.jpg");
    picture("5/b.jpg");
    touch("5/1Yes.wav");
    settings("5", QString::fromUtf8("DivineWord=0\r\nFullSound1Yes.wav=1\r\nR2x2=9 кликов за время 00:10:00\r\n"));
    picture("6/кот.jpg");
    // The same option here, so that no change of it ends the hold.
    settings("6", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nFullSound1Yes.wav=1\r\n");
    open(4);
    sound->lengthMs = 5000;
    FolderButton* five = w->folderStrip()->button(0, 4);
    FolderButton* six = w->folderStrip()->button(0, 5);
    ASSERT_EQ(five->text(), "5");
    ASSERT_EQ(six->text(), "6");

    five->click();
    const Board& b = w->board();
    ASSERT_EQ(b.cells.size(), 4u);
    QList<int> a, other;
    for (int k = 0; k < 4; ++k)
        (b.cells[k].name == "a.jpg" ? a : other) << k;
    ASSERT_EQ(a.size(), 2);
    const auto clickCell = [&](int k) {
        QTest::mouseClick(w->boardView(), Qt::LeftButton, {}, w->boardView()->cellRect(k).center());
    };
    clickCell(a[0]);
    clickCell(a[1]);  // a pair: "1Yes.wav" plays and holds the clicks
    ASSERT_EQ(played(), QStringList({"1Yes.wav"}));
    ASSERT_TRUE(w->timer(3)->isActive());
    sound->playing = false;  // the signal is over, the hold not yet
    clickCell(other[0]);
    ASSERT_EQ(b.OpenCell, other[0]);
    ASSERT_EQ(w->boardView()->framedCell(), other[0]);
    ASSERT_EQ(w->label(5)->text(), "3");
    ASSERT_EQ(w->gauge()->maximum(), 1000);  // the record gauge
    ASSERT_EQ(w->panel1()->text(), "b");

    six->click();
    ASSERT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
    EXPECT_FALSE(w->timer(3)->isActive());
    EXPECT_FALSE(w->timer(1)->isActive());
    EXPECT_TRUE(b.cells.empty());
    EXPECT_EQ(b.OpenCell, -1);
    EXPECT_EQ(w->boardView()->framedCell(), -1);
    EXPECT_FALSE(w->boardView()->frameVisible());
    EXPECT_FALSE(w->boardView()->image2Visible());
    for (int n = 2; n <= 8; ++n)
        EXPECT_FALSE(w->label(n)->isVisible()) << "Label" << n;
    EXPECT_EQ(w->label(7)->text(), QString::fromUtf8("нет"));
    EXPECT_EQ(w->panel1()->text(), "");
    EXPECT_EQ(w->statusText(), "");
    EXPECT_TRUE(w->clockLabel()->isVisible());
    EXPECT_TRUE(w->timer(2)->isActive());
    EXPECT_EQ(b.ElapsedSeconds, 0);
    const Gauge* g = w->gauge();
    EXPECT_EQ(g->maximum(), 17);
    EXPECT_EQ(g->progress(), 1);
    QTest::qWait(1100);  // a tick of the clock
    EXPECT_EQ(w->clockLabel()->text(), "00:00:01");
    EXPECT_EQ(g->maximum(), 17);
    EXPECT_EQ(g->progress(), 1);
    EXPECT_EQ(g->foreColor(), QColor(255, 0, 0));
    EXPECT_EQ(g->backColor(), QColor(128, 128, 128));

    for (const QString& part : game().task().WordParts) {
        game().doubleClickTimer().stop();
        const int n = tileOf(part);
        ASSERT_NE(n, 0) << part.toStdString();
        click(n);
        click(n);
    }
    EXPECT_TRUE(game().boardDone());
    EXPECT_TRUE(screen()->nextButton()->isVisible());
    EXPECT_EQ(b.Clicks, 0);
    EXPECT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
}

// With the file order the pictures follow the folder's list from a random
// first one, and the list stays as it was when the folder was first played;
// without it every word is drawn afresh from the folder as it is now, so a
// picture the adult adds meanwhile can come at once. Both from one seed.
TEST_F(WordGameTest, WithoutTheFileOrderEveryWordIsDrawnAfreshFromTheFolderAsItIsNow)
{
    for (const char* name : {"w/дом.jpg", "w/лес.jpg", "w/мяч.jpg"})
        picture(QString::fromUtf8(name));  // listed in the order of their names, кот.jpg second
    const struct {
        const char* order;
        QStringList words;
    } cases[] = {
        {"1", {"ЛЕС", "МЯЧ", "ДОМ", "КОТ", "ЛЕС", "МЯЧ", "ДОМ", "КОТ", "ЛЕС", "МЯЧ"}},
        {"0", {"ЛЕС", "МЯЧ", "КОТ", "ЯМА", "ДОМ", "ЛЕС", "ДОМ", "КОТ", "ЛЕС", "ЯМА"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        QFile::remove(dir.filePath("w/яма.jpg"));
        settings("w", QString("DivineWord=1\r\nDivineSoundFirstPicture=0\r\nLockRunGame=0\r\nDivineFileOrder=") +
                          c.order + "\r\n");
        open(4);
        QAction* run = w->commands().menu().item(MenuItem::Run);  // "Начать игру"
        ASSERT_TRUE(run->isVisible());
        QStringList words;
        play("w");
        words << game().task().TaskWord;
        for (int i = 1; i < 10; ++i) {
            if (i == 3)
                picture(QString::fromUtf8("w/яма.jpg"));  // the adult adds a picture
            run->trigger();
            words << game().task().TaskWord;
        }
        EXPECT_EQ(words.join(' ').toStdString(), c.words.join(' ').toStdString());
        EXPECT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
    }
}

// Without DivineSoundPicture the picture says nothing while the word is being
// built; once it is done, a click shows the picture's name and plays the
// word's file, then reads the word part by part with each part's tile lit.
TEST_F(WordGameTest, AClickOnThePictureOfAFinishedWordNamesItAndReadsItAlong)
{
    settings("w", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineSoundPicture=0\r\nDivineSoundFile=1\r\n"
                  "SoundCell=0\r\nCompliment=0\r\n");
    open(4);
    play("w");
    ASSERT_EQ(game().task().WordParts, QStringList({"КО", "Т"}));
    QTest::mouseClick(screen()->picture(), Qt::LeftButton);
    EXPECT_TRUE(played().isEmpty());
    EXPECT_EQ(w->panel1()->text(), "");

    finishWord();
    ASSERT_TRUE(game().boardDone());
    game().TimerYellowPanelTimer();
    sound->played.clear();
    QStringList lit;  // the tiles lit while each sound starts
    sound->onPlay = [&] { lit << litTiles(); };
    QTest::mouseClick(screen()->picture(), Qt::LeftButton);
    EXPECT_EQ(w->panel1()->text(), "КОТ");  // the name in the tiles' case
    EXPECT_EQ(played(), QStringList({"кот.mp3", "КО.wav", "Буква_Т.wav"}));
    EXPECT_EQ(lit, QStringList({"", "КО", "Т"}));
    sound->onPlay = nullptr;
}

// Once the word is done, a click on the picture names the picture in Panel1
// (its file name, which carries more than the word) and speaks as the sound
// options say: with the cell voice, the word's own file if wanted, then each
// part with its tile lit; without it, only the word's own file, and nothing
// at all when that is not wanted.
TEST_F(WordGameTest, AClickOnThePictureOfAFinishedWordNamesThePictureAndSpeaksAsTheSoundOptionsSay)
{
    picture("v/кот_2.jpg");
    touch("v/кот_2.mp3");
    touch("v/кот.mp3");  // another picture's word
    const struct {
        const char* soundCell;
        bool wordFile;
        QStringList played;
        QStringList lit;  // the tiles lit while each sound starts
    } cases[] = {
        {"0", true, {"кот_2.mp3", "КО.wav", "Буква_Т.wav"}, {"", "ко", "т"}},
        {"0", false, {"КО.wav", "Буква_Т.wav"}, {"ко", "т"}},
        {"1", true, {"кот_2.mp3"}, {""}},
        {"2", true, {"кот_2.mp3"}, {""}},
        {"1", false, {}, {}},
    };
    open(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("SoundCell ") + c.soundCell + (c.wordFile ? ", word file" : ", no word file"));
        // Lower-case tiles: the picture's name reads the same at every start.
        settings("v", QString("DivineWord=1\r\nDivineWordLowerCase=1\r\nDivineSoundFirstPicture=0\r\n"
                              "DivineSoundPicture=0\r\nCompliment=0\r\nSoundCell=%1\r\nDivineSoundFile=%2\r\n")
                          .arg(c.soundCell)
                          .arg(c.wordFile ? 1 : 0));
        play("v");
        ASSERT_EQ(game().task().WordParts, QStringList({"ко", "т"}));
        finishWord();
        ASSERT_TRUE(game().boardDone());
        game().TimerYellowPanelTimer();
        ASSERT_EQ(w->panel1()->text(), "");
        sound->played.clear();
        QStringList lit;
        sound->onPlay = [&] { lit << litTiles(); };
        QTest::mouseClick(screen()->picture(), Qt::LeftButton);
        sound->onPlay = nullptr;
        EXPECT_EQ(w->panel1()->text(), "кот_2");
        EXPECT_EQ(played(), c.played);
        EXPECT_EQ(lit, c.lit);
        EXPECT_TRUE(game().boardDone());
    }
}

}  // namespace
