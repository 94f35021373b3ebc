// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Child mode (menu locked and full screen): a toddler at the keyboard cannot
// leave the game; the adult leaves with Ctrl+D, then "Выход".
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QWindow>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "TestProgram.h"
#include "app/MainWindow.h"
#include "folders/ui/FolderStrip.h"
#include "lock/ChildLock.h"
#include "memory/ui/BoardView.h"
#include "support/GrabLog.h"
#include "support/PlayLog.h"

using namespace zk;
using namespace zk::fixture;
using zk::test::GrabLog;

namespace {

class ChildModeTest : public ::testing::Test {
protected:
    std::unique_ptr<MainWindow> start(std::unique_ptr<UserMessages> messages = nullptr)
    {
        if (!messages)
            messages = std::make_unique<test::ShownBoxes>(&boxes);
        auto w = buildWindow(program.path(), {.messages = std::move(messages),
                                              .sound = std::make_unique<test::PlayLog>()});
        w->commands().setClock([this] { return clock; });
        w->showMaximized();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->firstActivationDone(); }));
        return w;
    }
    static QAction* item(MainWindow& w, MenuItem i) { return w.commands().menu().item(i); }
    static void ctrlD(MainWindow& w) { QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier); }
    // Ctrl+D held down for `ms` of the simulated clock, then let go.
    void holdCtrlD(MainWindow& w, qint64 ms)
    {
        QTest::keyPress(&w, Qt::Key_D, Qt::ControlModifier);
        for (qint64 held = 0; held < ms; held += 100) {
            clock += 100;
            QTest::qWait(60);  // the window looks at the hold every 50 ms
        }
        QTest::keyRelease(&w, Qt::Key_D, Qt::ControlModifier);
        clock += 500;
        QTest::qWait(60);
    }

    ProgramFolder program;
    std::vector<Box> boxes;
    qint64 clock = 0;
};

// The keys and the window manager's close request a child may hit, then the
// adult's way out.
TEST_F(ChildModeTest, CloseRequestsAreRefusedInChildModeAndCtrlDHeldThenExitEndsTheRun)
{
    program.settings("1", "MenuOFF=1\r\nFullScreen=1\r\n");
    auto w = start();
    ASSERT_TRUE(w->commands().menuLocked() && w->isFullScreen());
    ASSERT_TRUE(w->commands().childLock().childMode());

    QTest::keyClick(w.get(), Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(w.get(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(w->close());  // the close box, Alt+F4 as the window manager sends it
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(item(*w, MenuItem::Exit)->isEnabled());  // "Выход" is locked

    holdCtrlD(*w, 1000);
    ASSERT_FALSE(w->commands().menuLocked());
    EXPECT_FALSE(w->commands().childLock().childMode());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Меню разблокировано");
    item(*w, MenuItem::Exit)->trigger();  // "Выход"
    EXPECT_FALSE(w->isVisible());
}

// The mash that ended a locked game had Ctrl+D twice in a row: in child
// mode a press of Ctrl+D, or two, or a hold cut short, does nothing, and the
// notice says what does; outside child mode a press still toggles.
TEST_F(ChildModeTest, InChildModeOnlyCtrlDHeldForASecondUnlocks)
{
    program.settings("1", "MenuOFF=1\r\nFullScreen=1\r\n");
    auto w = start();
    ASSERT_TRUE(w->commands().childLock().childMode());
    EXPECT_EQ(item(*w, MenuItem::UnlockNotice)->text(),
              "Для разблокирования меню нажмите и держите Ctrl+D одну секунду");

    ctrlD(*w);
    clock += 300;
    ctrlD(*w);
    clock += 2000;
    QTest::qWait(120);
    holdCtrlD(*w, 900);
    QTest::keyPress(w.get(), Qt::Key_D, Qt::ControlModifier);  // held, with another key in between
    clock += 500;
    QTest::keyClick(w.get(), Qt::Key_A);
    clock += 800;
    QTest::qWait(120);
    QTest::keyRelease(w.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(w->commands().menuLocked());
    EXPECT_TRUE(w->isFullScreen());
    EXPECT_TRUE(boxes.empty());

    holdCtrlD(*w, 1000);
    EXPECT_FALSE(w->commands().menuLocked());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Меню разблокировано");

    // Full screen without the lock: a press locks, and that is child mode.
    ctrlD(*w);
    EXPECT_TRUE(w->commands().menuLocked());
    ctrlD(*w);
    EXPECT_TRUE(w->commands().menuLocked());
}

// Only child mode refuses: an unlocked full screen and a locked window each
// close as before.
TEST_F(ChildModeTest, FullScreenAloneOrTheLockAloneStillClose)
{
    for (const char* settings : {"FullScreen=1\r\n", "MenuOFF=1\r\n"}) {
        SCOPED_TRACE(settings);
        program.settings("1", settings);
        auto w = start();
        EXPECT_FALSE(w->commands().childLock().childMode());
        EXPECT_TRUE(w->close());
        EXPECT_FALSE(w->isVisible());
    }
}

// The grab follows child mode and the program's activation: another window
// of the program that comes up takes it over, and the window takes it back.
TEST_F(ChildModeTest, TheGrabIsHeldInChildModeAndMovesToAnotherWindowOfTheProgram)
{
    program.settings("1", "FullScreen=1\r\n");
    GrabLog grab;
    grab.activeWindow = [] { return QGuiApplication::focusWindow(); };
    auto w = start();
    w->commands().setKeyboardGrab(grab);
    EXPECT_EQ(grab.takes, 0);

    ctrlD(*w);  // lock: child mode
    EXPECT_TRUE(grab.held);
    EXPECT_EQ(grab.on, w->windowHandle());

    QWidget other;  // another window of the program becomes active
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(grab.held);
    EXPECT_EQ(grab.on, other.windowHandle());
    other.hide();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_TRUE(grab.held);
    EXPECT_EQ(grab.on, w->windowHandle());

    // A menu of the bar took the grab for itself while open: taken back.
    QMenu* menu = w->menuBar()->findChildren<QMenu*>().value(0);
    ASSERT_TRUE(menu);
    const int before = grab.takes;
    menu->popup(w->mapToGlobal(QPoint(10, 10)));
    menu->hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return grab.takes > before; }, 1000));
    EXPECT_EQ(grab.on, w->windowHandle());

    holdCtrlD(*w, 1000);  // unlock: released before the box that says so
    EXPECT_FALSE(w->commands().menuLocked());
    EXPECT_FALSE(grab.held);
    const int takes = grab.takes;
    w->close();
    EXPECT_EQ(grab.takes, takes);
    EXPECT_FALSE(grab.held);
}

// A folder button the child hits in child mode that cannot be played (an
// empty folder, one picture for a memory game, no folder at all) does
// nothing: no box, no new folder, nothing in the history. Outside child mode
// it shows its message. One picture is enough for a word game.
TEST_F(ChildModeTest, InChildModeAFolderButtonThatCannotBePlayedDoesNothing)
{
    program.pictures("2", {"a.jpg", "b.jpg"});
    program.pictures("5", {"один.jpg"});
    program.settings("5", "DivineWord=0\r\n");
    program.pictures("6", {"кот.jpg"});
    program.settings("6", "DivineWord=1\r\n");
    QDir().mkpath(program.folder("G0"));
    for (const bool childMode : {true, false}) {
        SCOPED_TRACE(childMode ? "child mode" : "windowed");
        boxes.clear();
        program.settings("1", QString("MenuOFF=1\r\nSaveFolderName=1\r\npathfileGAME=2\r\n") +
                                  (childMode ? "FullScreen=1\r\n" : ""));
        auto w = start();
        ASSERT_EQ(w->commands().childLock().childMode(), childMode);
        ASSERT_EQ(w->folders().GameFolder, program.folder("2"));
        const auto history = w->history().entries();
        FolderStrip* strip = w->folderStrip();
        for (const auto& [page, button] : {std::pair{0, 4}, std::pair{0, 9}, std::pair{4, 0}}) {
            SCOPED_TRACE(strip->button(page, button)->text().toStdString());
            strip->pages()->setCurrentIndex(page);
            QTest::mouseClick(strip->button(page, button), Qt::LeftButton);
            if (!childMode)
                continue;
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(w->folders().GameFolder, program.folder("2"));
            EXPECT_TRUE(w->folders().PendingFolder.isEmpty());
            EXPECT_EQ(w->history().entries(), history);
            EXPECT_EQ(w->board().cells.size(), 4u);  // the game goes on
        }
        if (!childMode) {
            ASSERT_EQ(boxes.size(), 3u);
            EXPECT_EQ(boxes[0].caption, "ОШИБКА !!!");
            continue;
        }
        strip->pages()->setCurrentIndex(0);
        QTest::mouseClick(strip->button(0, 5), Qt::LeftButton);  // "6", a word game
        EXPECT_EQ(w->folders().GameFolder, program.folder("6"));
    }
}

// A message a child's action brings up in child mode goes to the status
// line; an error that lost something comes up as a box, and the keyboard
// stays held by the program while it is up.
TEST_F(ChildModeTest, InChildModeAMessageGoesToTheStatusLineAndAnErrorBoxHoldsTheKeyboard)
{
    program.settings("1", "MenuOFF=1\r\nFullScreen=1\r\nSaveFolderName=1\r\npathfileGAME=2\r\n");
    program.pictures("2", {"a.jpg", "b.jpg"});
    GrabLog grab;
    grab.activeWindow = [] { return QGuiApplication::focusWindow(); };
    auto w = start(std::make_unique<BoxMessages>());
    w->commands().setKeyboardGrab(grab);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grab.held; }));
    ASSERT_EQ(w->board().cells.size(), 4u);

    // The pictures are gone: "Начать игру" tells on the status line.
    for (const char* name : {"a.jpg", "b.jpg"})
        QFile::remove(program.folder("2") + "/" + name);
    item(*w, MenuItem::Run)->trigger();
    EXPECT_TRUE(w->statusText().contains("меньше двух")) << w->statusText().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The record of a finished game cannot be written: the box comes up
    // with the grab.
    program.pictures("2", {"a.jpg", "b.jpg"});
    item(*w, MenuItem::Run)->trigger();
    ASSERT_EQ(w->board().cells.size(), 4u);
    QDir().mkpath(program.folder("2") + "/sys.ini");
    QString shown;
    bool grabbedByTheBox = false;
    whenModal([&](QWidget* box) {
        grabbedByTheBox = QTest::qWaitFor([&] { return grab.held && grab.on == box->windowHandle(); }, 2000);
        const QLabel* text = box->findChild<QLabel*>("qt_msgbox_label");
        shown = text ? text->text() : QString("?");
        QTimer::singleShot(0, box, &QWidget::close);
    });
    const Board& b = w->board();
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (b.cells[i].name == b.cells[j].name && b.cells[i].coverVisible && b.cells[j].coverVisible) {
                QTest::mouseClick(w->boardView(), Qt::LeftButton, {}, w->boardView()->cellRect(i).center());
                QTest::mouseClick(w->boardView(), Qt::LeftButton, {}, w->boardView()->cellRect(j).center());
            }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 3000));
    EXPECT_TRUE(shown.contains("sys.ini")) << shown.toStdString();
    EXPECT_TRUE(grabbedByTheBox);
    w->activateWindow();  // as the window manager does when the box is gone
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_TRUE(grab.held);
    EXPECT_EQ(grab.on, w->windowHandle());
    EXPECT_TRUE(w->commands().menuLocked());
}

// The offscreen platform gives no grab, as a Wayland session does not: the
// lock still refuses close requests, and the status line tells the adult,
// once in the run.
TEST_F(ChildModeTest, WithoutAGrabTheStatusLineSaysSoOnceAndCloseRequestsAreStillRefused)
{
    program.settings("1", "MenuOFF=1\r\nFullScreen=1\r\n");
    auto w = start();
    EXPECT_FALSE(w->commands().childLock().grabbed());
    EXPECT_EQ(w->statusText(), ChildLock::NoGrabMessage());
    w->showStatus("другое");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(w->statusText(), "другое");
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
