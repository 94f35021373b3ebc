// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tiles moved with real mouse events on the offscreen main window: drags,
// double clicks and single clicks, the board's judgement, the reward and the
// progress line.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/Gauge.h"
#include "app/MainWindow.h"
#include "app/WindowCommands.h"
#include "folders/ui/FolderStrip.h"
#include "platform/Ini.h"
#include "word/TileMoves.h"
#include "word/ui/WordGame.h"
#include "WordWindow.h"

using namespace zk;

namespace {

class WordMovesTest : public ::testing::Test, public test::WordWindow {
protected:
    void SetUp() override
    {
        for (const char* f : {"18/КО.wav", "5/кот.mp3"})
            touch(QString::fromUtf8(f));
        picture("5/кот.jpg");
        settings("DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineWordLet=1\r\n");
    }
    void settings(const QString& lines) { WordWindow::settings("5", lines); }
    void start()
    {
        play("5");
        ASSERT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
        game().doubleClickTimer().stop();  // nothing is left of an earlier double click
    }
    // A tile showing `text`, on the board or off it.
    int tileOf(const QString& text) const
    {
        for (int n = 1; n <= 34; ++n)
            if (tray().tile(n).visible && tray().tile(n).text() == text)
                return n;
        ADD_FAILURE() << "no tile " << text.toStdString();
        return 1;
    }
    void doubleClick(int n)
    {
        click(n);
        click(n);
    }
    const QStringList& played() const { return sound->played; }
};

TEST_F(WordMovesTest, ADropLandsOnTheNearestSlotOrIsRefused)
{
    open(9);
    start();
    const int k = tileOf("К"), o = tileOf("О");
    const int row = tray().slotRow();
    const struct {
        int x;     // the tile's left edge when let go
        int slot;  // where it lands
    } cases[] = {
        {(slot(3).x() + slot(4).x()) / 2, 4},      // half-way goes right
        {(slot(3).x() + slot(4).x()) / 2 - 1, 3},  // one pixel less goes left
        {tray().board().left() + 2, 1},            // left of slot 1
        {slot(12).x() + 40, 12},                   // right of slot 12
        {slot(12).x(), 12},
    };
    for (const auto& c : cases) {
        drag(k, QPoint(c.x, row + 30));
        EXPECT_EQ(pos(k), slot(c.slot)) << c.x;
        EXPECT_EQ(tray().SlotText(c.slot), "К") << c.x;
        EXPECT_EQ(BoardWord(tray()), "К");
    }
    // A taken slot refuses: the tile lies 55 pixels below it.
    drag(o, slot(12) + QPoint(5, -10));
    EXPECT_EQ(pos(o), slot(12) + QPoint(0, 55));
    EXPECT_EQ(BoardWord(tray()), "К");
    EXPECT_EQ(w->statusText(), "");
}

TEST_F(WordMovesTest, TilesOnTheBoardFollowItWhenTheWindowChangesHeight)
{
    open(9);
    start();
    const int k = tileOf("К"), o = tileOf("О");
    drag(k, slot(2));
    const QPoint trayPlace = pos(o);
    w->resize(1292, 820);
    QTest::qWait(10);
    EXPECT_EQ(pos(k), slot(2));
    EXPECT_EQ(pos(o), trayPlace);
    EXPECT_EQ(tray().board(), game().screen()->board()->geometry());
    drag(k, QPoint(700, 300));  // still known as placed: it goes home
    EXPECT_EQ(pos(k), WordLayout().homePlace(k).topLeft());
}

TEST_F(WordMovesTest, ATwoLetterTileNeedsTwoFreeSlots)
{
    settings("DivineWord=1\r\nDivineSoundFirstPicture=0\r\n");
    open(9);
    start();
    const int ko = tileOf("КО");
    EXPECT_EQ(game().screen()->tileView(ko)->width(), 128);
    drag(ko, slot(12));
    EXPECT_EQ(pos(ko), slot(12) + QPoint(0, 55));
    EXPECT_EQ(BoardWord(tray()), "");
    drag(ko, slot(11));
    EXPECT_EQ(BoardWord(tray()), "КО");
    EXPECT_EQ(tray().SlotText(12), "О");
}

TEST_F(WordMovesTest, ATileLetGoOffTheBoardGoesBack)
{
    open(9);
    start();
    const int t = tileOf("Т"), k = tileOf("К");
    const QPoint home = pos(t);
    drag(t, QPoint(700, 300));  // from the tray: back to where it was picked up
    EXPECT_EQ(pos(t), home);
    drag(t, slot(5));
    drag(k, slot(5));
    EXPECT_EQ(pos(k), slot(5) + QPoint(0, 55));  // refused, still on the board
    drag(k, QPoint(700, 300));
    EXPECT_EQ(pos(k), WordLayout().homePlace(k).topLeft());
    drag(t, QPoint(700, 300));  // from slot 5 off the board: home
    EXPECT_EQ(pos(t), home);
    EXPECT_EQ(BoardWord(tray()), "");
}

TEST_F(WordMovesTest, DoubleClicksAndSingleClicksMoveTiles)
{
    open(9);
    start();
    const int k = tileOf("К"), o = tileOf("О");
    const QPoint home = pos(k);
    doubleClick(k);
    EXPECT_EQ(pos(k), slot(1));
    EXPECT_EQ(BoardWord(tray()), "К");
    doubleClick(o);
    EXPECT_EQ(pos(o), slot(2));
    doubleClick(k);  // a double click on a placed tile takes it off
    EXPECT_EQ(pos(k), home);
    EXPECT_EQ(BoardWord(tray()), "О");

    settings("DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineWordLet=1\r\nClick1=1\r\n");
    start();
    click(tileOf("Т"));
    EXPECT_EQ(pos(tileOf("Т")), slot(1));
    click(tileOf("О"));
    EXPECT_EQ(BoardWord(tray()), "ТО");
}

TEST_F(WordMovesTest, TheOrderRuleLetsOnlyTheNextPartMove)
{
    settings("DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineWordLet=1\r\nDivineWordOrder=1\r\n");
    open(9);
    start();
    const int k = tileOf("К"), o = tileOf("О"), t = tileOf("Т");
    const QPoint home = pos(o);
    doubleClick(o);
    EXPECT_EQ(pos(o), home);  // not the first letter: it stays
    EXPECT_TRUE(tray().tile(o).yellow);  // but it was lit
    drag(k, slot(3));
    EXPECT_EQ(BoardWord(tray()), "К");
    drag(t, slot(4));
    EXPECT_EQ(BoardWord(tray()), "К");  // Т is not next
    drag(o, slot(4));
    drag(k, slot(6));  // a placed tile may always be taken off
    EXPECT_EQ(BoardWord(tray()), "О К");
}

TEST_F(WordMovesTest, AFinishedWordIsRewardedOncePerCompletion)
{
    settings("DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineWordLet=1\r\nDivineSoundFile=1\r\n");
    touch("12/Буква_К.wav");
    open(9);
    start();
    drag(tileOf("К"), slot(4));
    drag(tileOf("О"), slot(5));
    drag(tileOf("Т"), slot(7));  // a gap inside the word
    EXPECT_FALSE(game().boardDone());
    sound->played.clear();
    drag(tileOf("Т"), slot(6));  // slots 4..7 hold the word
    EXPECT_TRUE(game().boardDone());
    EXPECT_TRUE(game().screen()->nextButton()->isVisible());
    EXPECT_TRUE(game().screen()->replayButton()->isVisible());
    EXPECT_TRUE(game().screen()->wordFileButton()->isVisible());
    EXPECT_EQ(game().screen()->board()->palette().color(QPalette::Window), QColor(0, 128, 0));
    // Т's own press, the word, the read-along (only К has a file); no praise files here.
    EXPECT_EQ(played(), QStringList({"кот.mp3", "Буква_К.wav"}));

    sound->played.clear();
    click(tileOf("К"));  // pressed and released in place: still finished, no second reward
    EXPECT_EQ(played(), QStringList({"Буква_К.wav"}));
    game().doubleClickTimer().stop();  // else the next release would be a click move
    const QPoint home = WordLayout().homePlace(tileOf("О")).topLeft();
    drag(tileOf("О"), QPoint(700, 300));
    EXPECT_EQ(pos(tileOf("О")), home);
    EXPECT_FALSE(game().boardDone());
    EXPECT_FALSE(game().screen()->nextButton()->isVisible());
    sound->played.clear();
    drag(tileOf("О"), slot(5));
    EXPECT_TRUE(game().boardDone());
    EXPECT_EQ(played(), QStringList({"кот.mp3", "Буква_К.wav"}));
}

TEST_F(WordMovesTest, TheProgressLineCountsWords)
{
    settings("DivineWord=1\r\nDivineSoundFirstPicture=0\r\nLenColorLine=2\r\nUnLockAll=1\r\n");
    open(9);
    FolderButton* five = w->folderStrip()->button(0, 4);
    ASSERT_EQ(five->text(), "5");
    const Gauge* g = w->gauge();
    five->click();  // the first word of a run counts as a start
    EXPECT_EQ(g->maximum(), 3);
    EXPECT_EQ(g->progress(), 1);
    EXPECT_EQ(g->foreColor(), QColor(255, 0, 0));
    EXPECT_EQ(g->backColor(), QColor(128, 128, 128));
    five->click();  // the same folder by its button: 1
    EXPECT_EQ(g->progress(), 1);
    QAction* runGame = nullptr;
    for (QAction* a : w->menuBar()->actions())
        if (a->text() == "Начать игру")
            runGame = a;
    ASSERT_NE(runGame, nullptr);
    EXPECT_FALSE(runGame->isVisible());  // LockRunGame is on: finish the word for the next
    game().screen()->replayButton()->click();  // a replay adds nothing
    EXPECT_EQ(g->progress(), 1);
    game().screen()->nextButton()->click();
    EXPECT_EQ(g->progress(), 2);

    // Another folder: 0 during its first word.
    QDir(dir.path()).mkpath("6");
    picture("6/дом.jpg");
    IniFile(dir.filePath("6/sys.ini")).write("SETTINGS", "DivineWord", "1");
    w->folders().PendingFolder = dir.filePath("6");
    w->ActionRunExecute();
    EXPECT_EQ(g->progress(), 0);
    EXPECT_EQ(g->maximum(), 17);  // that folder's length

    // A full line releases the locks.
    IniFile ini(dir.filePath("6/sys.ini"));
    ini.write("SETTINGS", {{"LenColorLine", "1"}, {"UnLockAll", "1"}, {"ButtonOFF", "1"}});
    w->ActionRunExecute();  // loads LenColorLine 1, hides the strip
    EXPECT_TRUE(w->folderStrip()->isHidden());
    EXPECT_EQ(g->progress(), 1);
    ini.write("SETTINGS", "ButtonOFF", "пусто");  // the parent's choice stays as it is
    game().screen()->nextButton()->click();  // 2 of 2
    EXPECT_EQ(g->progress(), 2);
    EXPECT_FALSE(w->folderStrip()->isHidden());
}

// The start that fills the line gives the child back the whole program: the
// menu lock and full screen the adult set go, silently.
TEST_F(WordMovesTest, TheStartThatFillsTheLineReleasesTheMenuLockAndFullScreen)
{
    WordWindow::settings("1", "MenuOFF=1\r\nFullScreen=1\r\n");
    settings("DivineWord=1\r\nDivineSoundFirstPicture=0\r\nLenColorLine=2\r\nUnLockAll=1\r\n");
    open(9);
    ASSERT_TRUE(w->commands().menuLocked());
    ASSERT_TRUE(w->isFullScreen());
    w->folderStrip()->button(0, 4)->click();  // "5": 1 of 3
    game().screen()->nextButton()->click();   // 2 of 3
    EXPECT_EQ(w->gauge()->progress(), 2);
    EXPECT_TRUE(w->commands().menuLocked());
    EXPECT_TRUE(w->isFullScreen());
    game().screen()->nextButton()->click();  // 3 of 3
    EXPECT_EQ(w->gauge()->progress(), 3);
    EXPECT_FALSE(w->commands().menuLocked());
    EXPECT_FALSE(w->isFullScreen());
    EXPECT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
}

// The release comes at every start that finds the line full, not only at the
// one that fills it, so what the adult set again goes again. It follows the
// option of the game being left, read before the next folder's settings.
TEST_F(WordMovesTest, AFullLineReleasesAtEveryStartByTheOptionOfTheGameLeft)
{
    WordWindow::settings("1", "MenuOFF=1\r\nFullScreen=1\r\nButtonOFF=1\r\n");
    settings("DivineWord=1\r\nDivineSoundFirstPicture=0\r\nLenColorLine=1\r\nUnLockAll=1\r\nLockRunGame=0\r\n");
    picture("6/кот.jpg");
    WordWindow::settings("6", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nLenColorLine=1\r\nUnLockAll=0\r\n"
                              "LockRunGame=0\r\n");
    open(9);
    MainMenu& menu = w->commands().menu();
    const auto run = [&] { menu.item(MenuItem::Run)->trigger(); };  // "Начать игру", also under the lock
    // What the adult sets from the menu; the lock last, since it greys out the rest.
    const auto lockItAllAgain = [&] {
        ASSERT_FALSE(w->commands().menuLocked());
        if (!w->isFullScreen())
            menu.item(MenuItem::FullScreen)->trigger();
        if (!w->folderStrip()->isHidden())
            menu.item(MenuItem::HideFolderStrip)->trigger();
        menu.command(Command::MenuOff)->trigger();
        ASSERT_TRUE(w->commands().menuLocked());
        ASSERT_TRUE(w->isFullScreen());
        ASSERT_TRUE(w->folderStrip()->isHidden());
    };
    const auto expectLocked = [&](bool locked, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(w->commands().menuLocked(), locked);
        EXPECT_EQ(menu.item(MenuItem::FileMenu)->isEnabled(), !locked);   // "Файл"
        EXPECT_EQ(menu.item(MenuItem::Settings)->isEnabled(), !locked);  // "Настройки ..."
        EXPECT_EQ(menu.item(MenuItem::UnlockNotice)->isVisible(), locked);
        EXPECT_EQ(menu.item(MenuItem::LockMenu)->isVisible(), !locked);
        EXPECT_EQ(w->isFullScreen(), locked);
        EXPECT_EQ(menu.item(MenuItem::FullScreen)->isChecked(), locked);
        EXPECT_EQ(w->folderStrip()->isHidden(), locked);
    };
    const Gauge* g = w->gauge();
    ASSERT_TRUE(w->commands().menuLocked());
    ASSERT_TRUE(w->isFullScreen());

    w->folderStrip()->button(0, 4)->click();  // "5": 1 of 2
    ASSERT_EQ(g->progress(), 1);
    ASSERT_EQ(g->maximum(), 2);
    expectLocked(true, "1 of 2");
    run();  // 2 of 2
    EXPECT_EQ(g->progress(), 2);
    expectLocked(false, "the start that fills the line");

    lockItAllAgain();
    run();  // still 2 of 2
    EXPECT_EQ(g->progress(), 2);
    expectLocked(false, "the next start on a full line");

    // To folder 6, whose own option is off, as the folder picker goes: the
    // line of folder 5 and its option decide, then the line starts again.
    lockItAllAgain();
    w->folders().GameFolder = dir.filePath("6");
    w->ActionRunExecute();
    EXPECT_EQ(g->progress(), 0);
    expectLocked(false, "leaving folder 5 on a full line");

    lockItAllAgain();
    run();
    run();  // 2 of 2, and folder 6 releases nothing
    EXPECT_EQ(g->progress(), 2);
    expectLocked(true, "a full line in folder 6");
    run();
    expectLocked(true, "a start on folder 6's full line");

    // Back to folder 5, whose option is on: folder 6's decides.
    w->folders().GameFolder = dir.filePath("5");
    w->ActionRunExecute();
    EXPECT_EQ(g->progress(), 0);
    expectLocked(true, "leaving folder 6 on a full line");
    EXPECT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
}

TEST_F(WordMovesTest, AFingerDragsATileAsTheMouseDoes)
{
    open(9);
    start();
    const int k = tileOf("К");
    // Qt keeps the devices it knows for the whole run.
    static QPointingDevice* screen = QTest::createTouchDevice();
    const QPoint grab = pos(k) + QPoint(20, 30);
    const QPoint to = slot(2) + QPoint(20, 30);
    QTest::touchEvent(w.get(), screen).press(0, w->centralWidget()->mapTo(w.get(), grab), w.get());
    for (int i = 1; i <= 4; ++i)
        QTest::touchEvent(w.get(), screen)
            .move(0, w->centralWidget()->mapTo(w.get(), grab + (to - grab) * i / 4), w.get());
    QTest::touchEvent(w.get(), screen).release(0, w->centralWidget()->mapTo(w.get(), to), w.get());
    QTest::qWait(10);
    EXPECT_EQ(BoardWord(tray()), "К");
    EXPECT_EQ(pos(k), slot(2));
}

}  // namespace
