// Child mode (menu locked and full screen): a toddler at the keyboard cannot
// leave the game; the adult leaves with Ctrl+D, then "Выход".
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "TestProgram.h"
#include "app/ChildLock.h"
#include "app/MainWindow.h"

using namespace zk;
using namespace zk::fixture;

namespace {

// Counts what the window asks of the window system's grab.
class GrabLog : public KeyboardGrab {
public:
    bool take() override
    {
        ++takes;
        held = available;
        return held;
    }
    void release() override
    {
        ++releases;
        held = false;
    }
    bool available = true;
    bool held = false;
    int takes = 0, releases = 0;
};

TEST(ChildLockTest, TheGrabIsHeldExactlyWhileChildModeAndTheWindowIsActive)
{
    struct Step {
        const char* what;
        bool childMode, active;
        bool held;
        int takes, releases;
    };
    const Step steps[] = {
        {"windowed, active", false, true, false, 0, 0},
        {"child mode, not yet active", true, false, false, 0, 0},
        {"activated", true, true, true, 1, 0},
        {"the same again", true, true, true, 1, 0},
        {"a message box of ours is active", true, false, false, 1, 1},
        {"active again: taken anew", true, true, true, 2, 1},
        {"menu unlocked", false, true, false, 2, 2},
        {"locked again", true, true, true, 3, 2},
    };
    GrabLog grab;
    QStringList notices;
    ChildLock lock(grab, [&](const QString& text) { notices << text; });
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        lock.update(s.childMode, s.active);
        EXPECT_EQ(grab.held, s.held);
        EXPECT_EQ(lock.grabbed(), s.held);
        EXPECT_EQ(grab.takes, s.takes);
        EXPECT_EQ(grab.releases, s.releases);
        EXPECT_EQ(lock.refusesClose(), s.childMode);
    }
    lock.end();
    EXPECT_FALSE(grab.held);
    EXPECT_FALSE(lock.refusesClose());
    lock.update(true, true);  // nothing after the end of the run
    EXPECT_EQ(grab.takes, 3);
    EXPECT_TRUE(notices.isEmpty());
}

TEST(ChildLockTest, AGrabTheWindowSystemRefusesIsToldOnceAndTriedAtEachActivation)
{
    GrabLog grab;
    grab.available = false;
    QStringList notices;
    ChildLock lock(grab, [&](const QString& text) { notices << text; });
    for (int i = 0; i < 3; ++i) {
        lock.update(true, true);
        lock.update(true, false);
    }
    EXPECT_EQ(grab.takes, 3);
    EXPECT_EQ(grab.releases, 0);  // nothing was held
    EXPECT_EQ(notices, QStringList{ChildLock::NoGrabMessage()});
    EXPECT_TRUE(lock.refusesClose());  // the close requests are refused all the same
}

class ChildModeTest : public ::testing::Test {
protected:
    std::unique_ptr<MainWindow> start()
    {
        auto w = buildWindow(program.path(), {.messages = std::make_unique<test::ShownBoxes>(&boxes)});
        w->showMaximized();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    static QAction* item(MainWindow& w, MenuItem i) { return w.commands().menu().item(i); }
    static void ctrlD(MainWindow& w) { QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier); }

    ProgramFolder program;
    std::vector<Box> boxes;
};

// The keys and the window manager's close request a child may hit, then the
// adult's way out.
TEST_F(ChildModeTest, CloseRequestsAreRefusedInChildModeAndCtrlDThenExitEndsTheRun)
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

    ctrlD(*w);
    ASSERT_FALSE(w->commands().menuLocked());
    EXPECT_FALSE(w->commands().childLock().childMode());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Меню разблокировано");
    item(*w, MenuItem::Exit)->trigger();  // "Выход"
    EXPECT_FALSE(w->isVisible());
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

// The grab follows child mode and the window's activation: a message box of
// the program takes the keys while it is up.
TEST_F(ChildModeTest, TheWindowTakesTheGrabInChildModeAndGivesItBackAroundItsOwnBoxes)
{
    program.settings("1", "FullScreen=1\r\n");
    GrabLog grab;
    auto w = start();
    w->commands().setKeyboardGrab(grab);
    EXPECT_EQ(grab.takes, 0);

    ctrlD(*w);  // lock: child mode
    EXPECT_TRUE(grab.held);
    EXPECT_EQ(grab.takes, 1);

    QWidget other;  // another window of the program becomes active
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(grab.held);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_TRUE(grab.held);
    EXPECT_EQ(grab.takes, 2);

    // A menu of the bar took the grab for itself while open: taken back.
    QMenu* menu = w->menuBar()->findChildren<QMenu*>().value(0);
    ASSERT_TRUE(menu);
    menu->popup(w->mapToGlobal(QPoint(10, 10)));
    menu->hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return grab.takes == 3; }, 1000));

    ctrlD(*w);  // unlock: released before the box that says so
    EXPECT_FALSE(grab.held);
    w->close();
    EXPECT_EQ(grab.takes, 3);
    EXPECT_FALSE(grab.held);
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
