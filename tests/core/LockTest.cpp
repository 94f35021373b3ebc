// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The locks that keep a child in the game, without a window: the menu lock's
// items, the keyboard grab of child mode, the Ctrl+D hold and the folders a
// child may start.
#include "lock/ChildLock.h"
#include "lock/MenuLock.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "support/GrabLog.h"

using namespace zk;
using zk::test::GrabLog;

namespace {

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

// Events as "p<ms>" (Ctrl+D down or its repeat), "r<ms>" (D or Ctrl up),
// "x" (another key); the hold is looked at every 10 ms up to the last time.
TEST(UnlockHoldTest, OnlyCtrlDHeldForASecondUnlocksWhateverTheKeyRepeatDoes)
{
    struct Case {
        const char* what;
        const char* events;
        qint64 until;
        std::optional<qint64> unlocksAt;
    };
    const Case cases[] = {
        {"a quick press", "p0 r80", 3000, std::nullopt},
        {"pressed twice in a row", "p0 r80 p200 r260", 3000, std::nullopt},
        {"held a second", "p0", 3000, 1000},
        {"held just short of it", "p0 r990", 3000, std::nullopt},
        {"the key repeat as release and press pairs", "p0 r500 p500 r540 p540 r580 p580", 3000, 1000},
        {"released for longer than a repeat's gap", "p0 r500 p700", 3000, 1700},
        {"another key during the hold", "p0 x p300", 3000, 1300},
        {"still down after the unlock: once", "p0 p1200 p1400", 3000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnlockHold hold;
        const QStringList events = QString::fromLatin1(c.events).split(' ');
        std::optional<qint64> unlockedAt;
        int next = 0;
        for (qint64 t = 0; t <= c.until; t += 10) {
            for (; next < events.size(); ++next) {
                const QString& e = events[next];
                if (e == "x") {
                    hold.interrupt();
                    continue;
                }
                const qint64 at = e.mid(1).toLongLong();
                if (at > t)
                    break;
                if (e[0] == 'p')
                    hold.press(at);
                else
                    hold.release(at);
            }
            if (hold.due(t)) {
                EXPECT_FALSE(unlockedAt) << "a second unlock at " << t;
                unlockedAt = t;
            }
        }
        EXPECT_EQ(unlockedAt, c.unlocksAt);
    }
}

TEST(MenuLockTest, TheLockGreysOutEveryWayOutOfTheGameAndShowsHowToUnlock)
{
    const MenuItem greyed[] = {MenuItem::FileMenu,   MenuItem::OpenFolder,      MenuItem::Workshop,
                               MenuItem::ProgramFolder, MenuItem::FullScreen,  MenuItem::Settings,
                               MenuItem::HideFolderStrip, MenuItem::Exit,      MenuItem::About};
    MenuLock lock;
    for (MenuItem item : AllMenuItems)
        EXPECT_TRUE(lock.enabled(item)) << int(item);
    EXPECT_TRUE(lock.lockItemShown());
    EXPECT_FALSE(lock.noticeShown());

    lock.lock();
    for (MenuItem item : AllMenuItems)
        EXPECT_EQ(lock.enabled(item), std::find(std::begin(greyed), std::end(greyed), item) == std::end(greyed))
            << int(item);
    EXPECT_FALSE(lock.lockItemShown());
    EXPECT_TRUE(lock.noticeShown());
    EXPECT_NE(MenuLock::UnlockNotice(true), MenuLock::UnlockNotice(false));  // child mode: hold, not press

    lock.unlock();
    EXPECT_TRUE(lock.enabled(MenuItem::Exit));
    EXPECT_TRUE(lock.lockItemShown());
}

// In child mode a folder button that cannot start a game does nothing: a
// folder without pictures, or with one picture where its settings say memory
// game. A folder whose settings do not say which game starts, as the game
// start decides, and the start tells what is wrong.
TEST(ChildLockTest, AChildStartsOnlyAFolderThatHasAGameToPlay)
{
    const struct {
        const char* what;
        int pictures;
        const char* settings;  // the folder's sys.ini, none when null
        bool playsForAChild;
    } cases[] = {
        {"no picture", 0, nullptr, false},
        {"no picture, a word game", 0, "[SETTINGS]\r\nDivineWord=1\r\n", false},
        {"two pictures, a memory game", 2, "[SETTINGS]\r\nDivineWord=0\r\n", true},
        {"one picture, a word game", 1, "[SETTINGS]\r\nDivineWord=1\r\n", true},
        {"one picture, a memory game", 1, "[SETTINGS]\r\nDivineWord=0\r\n", false},
        {"one picture, no settings file", 1, nullptr, true},
        {"one picture, the game not named", 1, "[SETTINGS]\r\nCellTabl=2 X 2\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        for (int i = 0; i < c.pictures; ++i) {
            QFile picture(dir.filePath(QStringLiteral("%1.jpg").arg(i + 2)));  // "1.jpg" is a card back
            ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        }
        if (c.settings) {
            QFile ini(dir.filePath(QStringLiteral("sys.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(c.settings);
        }
        EXPECT_EQ(ChildLock::PlaysFolder(true, dir.path()), c.playsForAChild);
        EXPECT_TRUE(ChildLock::PlaysFolder(false, dir.path()));  // a parent starts any folder
    }
}

}  // namespace
