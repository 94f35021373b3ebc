// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A toddler at the keyboard and the mouse of a locked full-screen game: keys
// with every modifier (Ctrl+D among them, twice in a row too), keys held for
// a while, clicks anywhere, on the folder buttons and on the menu bar. The
// mash is drawn from a seeded random source, so a failure replays exactly;
// the failure names the last steps, the way out they found.
//
// The mash runs on simulated time: each step moves a clock the window reads
// for its held keys, and the turn's waits return at once, so two minutes of
// mashing take a few seconds.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

#include "TestProgram.h"
#include "folders/ui/FolderStrip.h"
#include "platform/PictureNames.h"
#include "support/GrabLog.h"
#include "support/PlayLog.h"

using namespace zk;
using namespace zk::fixture;

namespace {

class NoMashWaits : public Sleeper {
public:
    void sleep(int) override {}
};

// What the desktop does with a key that reaches it while the window does not
// hold the keyboard: Alt+F4 asks the window to close, the others show the
// desktop or another window; either is a way out of the game.
bool IsDesktopKey(Qt::Key key, Qt::KeyboardModifiers mods)
{
    if (mods & Qt::MetaModifier)
        return true;
    if (key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_Meta)
        return true;
    if ((mods & Qt::AltModifier) && (key == Qt::Key_F4 || key == Qt::Key_Tab || key == Qt::Key_Escape))
        return true;
    return (mods & Qt::ControlModifier) && (mods & Qt::AltModifier);
}

QString KeyName(Qt::Key key, Qt::KeyboardModifiers mods)
{
    return QKeySequence(QKeyCombination(mods, key)).toString();
}

class ChildMash {
public:
    ChildMash(MainWindow& w, test::GrabLog& grab, const std::vector<Box>& boxes, std::uint32_t seed, qint64* clock)
        : w_(w), grab_(grab), boxes_(boxes), random_(seed), clock_(clock)
    {
    }

    // Runs until `ms` of simulated time have passed; false, with the reason
    // in why(), as soon as the child is out of the locked game.
    bool run(qint64 ms)
    {
        const qint64 end = *clock_ + ms;
        while (*clock_ < end) {
            step();
            QApplication::processEvents();
            const QString escaped = escape();
            if (!escaped.isEmpty()) {
                why_ = escaped;
                return false;
            }
        }
        return true;
    }
    QString why() const
    {
        QStringList last(steps_.begin(), steps_.end());
        return why_ + QStringLiteral("\nthe last steps: ") + last.join(QStringLiteral(", "));
    }
    int steps() const { return count_; }

private:
    int below(int n) { return random_.below(0, n); }
    void pass(int ms) { *clock_ += ms; }
    void note(const QString& what)
    {
        ++count_;
        steps_.push_back(QStringLiteral("%1 ms: %2").arg(*clock_).arg(what));
        if (steps_.size() > 12)
            steps_.pop_front();
    }

    void step()
    {
        pass(20 + below(380));
        const int kind = below(100);
        if (kind < 45)
            key();
        else if (kind < 52)
            ctrlDTwice();
        else if (kind < 60)
            heldKey();
        else if (kind < 78)
            clickFolderStrip();
        else if (kind < 85)
            clickMenuBar();
        else
            clickAnywhere();
    }

    Qt::KeyboardModifiers modifiers()
    {
        static const Qt::KeyboardModifiers choices[] = {
            Qt::NoModifier,   Qt::NoModifier,  Qt::NoModifier, Qt::ShiftModifier,
            Qt::ControlModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier,
            Qt::ControlModifier | Qt::AltModifier, Qt::ControlModifier | Qt::ShiftModifier,
        };
        return choices[below(std::size(choices))];
    }
    Qt::Key anyKey()
    {
        static const Qt::Key special[] = {
            Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Escape, Qt::Key_Space, Qt::Key_Tab,   Qt::Key_Backspace,
            Qt::Key_Delete, Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,    Qt::Key_Down,  Qt::Key_Home,
            Qt::Key_End,    Qt::Key_PageUp, Qt::Key_F1,     Qt::Key_F4,    Qt::Key_F10,   Qt::Key_F11,
            Qt::Key_Menu,   Qt::Key_Alt,    Qt::Key_Super_L, Qt::Key_D,    Qt::Key_Q,     Qt::Key_W,
        };
        const int r = below(3);
        if (r == 0)
            return special[below(std::size(special))];
        if (r == 1)
            return Qt::Key(Qt::Key_0 + below(10));
        return Qt::Key(Qt::Key_A + below(26));
    }
    // Where the keys go: an open menu, else whatever has the focus.
    QWidget* keyTarget()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* focus = QApplication::focusWidget())
            return focus;
        return &w_;
    }
    // A key that reaches the desktop: held by the window's grab, or let out.
    void desktop(Qt::Key key, Qt::KeyboardModifiers mods)
    {
        if (!IsDesktopKey(key, mods) || grab_.held)
            return;
        desktopGot_ = KeyName(key, mods);
        if (key == Qt::Key_F4 && (mods & Qt::AltModifier))
            w_.close();  // the window manager's close request
    }

    void key()
    {
        const Qt::Key k = anyKey();
        const Qt::KeyboardModifiers mods = modifiers();
        note(KeyName(k, mods));
        desktop(k, mods);
        QTest::keyClick(keyTarget(), k, mods);
    }
    void ctrlDTwice()
    {
        note(QStringLiteral("Ctrl+D, Ctrl+D"));
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(keyTarget(), Qt::Key_D, Qt::ControlModifier);
            QApplication::processEvents();
            pass(40 + below(200));
        }
    }
    // A key pressed and held for less than a second, other keys meanwhile.
    void heldKey()
    {
        const bool ctrlD = below(2) == 0;
        const Qt::Key k = ctrlD ? Qt::Key_D : anyKey();
        const Qt::KeyboardModifiers mods = ctrlD ? Qt::KeyboardModifiers(Qt::ControlModifier) : modifiers();
        const int ms = 100 + below(850);
        note(QStringLiteral("%1 held %2 ms").arg(KeyName(k, mods)).arg(ms));
        QWidget* target = keyTarget();
        QTest::keyPress(target, k, mods);
        desktop(k, mods);
        for (int passed = 0; passed < ms; passed += 50) {
            pass(50);
            QApplication::processEvents();
        }
        if (below(3) == 0)
            QTest::keyClick(keyTarget(), anyKey(), mods);
        QTest::keyRelease(keyTarget(), k, mods);
    }
    void clickFolderStrip()
    {
        FolderStrip* strip = w_.folderStrip();
        if (!strip->isVisible())
            return clickAnywhere();
        if (below(4) == 0) {
            QTabBar* tabs = strip->pages()->tabBar();
            const int tab = below(tabs->count());
            note(QStringLiteral("tab %1").arg(tabs->tabText(tab)));
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            return;
        }
        const int page = strip->pages()->currentIndex();
        FolderButton* b = strip->button(page, below(FolderStrip::ButtonsPerPage));
        note(QStringLiteral("folder button \"%1\"").arg(b->text()));
        QTest::mouseClick(b, below(5) == 0 ? Qt::RightButton : Qt::LeftButton, {}, b->rect().center());
    }
    void clickMenuBar()
    {
        if (QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            const QPoint at(below(std::max(1, popup->width())), below(std::max(1, popup->height())));
            note(QStringLiteral("click in the open menu at %1,%2").arg(at.x()).arg(at.y()));
            QTest::mouseClick(popup, Qt::LeftButton, {}, at);
            return;
        }
        QMenuBar* bar = w_.menuBar();
        const QList<QAction*> items = bar->actions();
        QAction* a = items[below(int(items.size()))];
        note(QStringLiteral("menu bar \"%1\"").arg(a->text()));
        const QRect r = bar->actionGeometry(a);
        if (r.isValid())
            QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
    }
    void clickAnywhere()
    {
        // A click outside an open menu closes it.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            note(QStringLiteral("click beside the open menu"));
            popup->close();
            return;
        }
        const QPoint at(below(std::max(1, w_.width())), below(std::max(1, w_.height())));
        QWidget* target = w_.childAt(at);
        if (!target)
            target = &w_;
        note(QStringLiteral("click at %1,%2 (%3)").arg(at.x()).arg(at.y()).arg(target->objectName()));
        QTest::mouseClick(target, below(6) == 0 ? Qt::RightButton : Qt::LeftButton, {}, target->mapFrom(&w_, at));
    }

    // Empty while the child is still in the locked game.
    QString escape()
    {
        if (!boxes_.empty())
            return QStringLiteral("a box was shown: ") + boxes_.front().caption + ": " + boxes_.front().text;
        if (!desktopGot_.isEmpty())
            return QStringLiteral("the desktop got ") + desktopGot_;
        if (!w_.isVisible())
            return QStringLiteral("the game ended");
        if (!w_.isFullScreen())
            return QStringLiteral("the window left full screen");
        if (!w_.commands().menuLocked())
            return QStringLiteral("the menu was unlocked");
        if (!grab_.held)
            return QStringLiteral("the keyboard was given back");
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top == &w_ || !top->isVisible() || qobject_cast<QMenu*>(top) || top->windowType() == Qt::ToolTip)
                continue;
            return QStringLiteral("a window was shown: ") + top->metaObject()->className() + " " +
                   top->windowTitle();
        }
        return {};
    }

    MainWindow& w_;
    test::GrabLog& grab_;
    const std::vector<Box>& boxes_;
    SeededRandom random_;
    qint64* clock_;
    std::deque<QString> steps_;
    QString desktopGot_;
    QString why_;
    int count_ = 0;
};

class ChildMashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.settings("1", "MenuOFF=1\r\nFullScreen=1\r\nSaveFolderName=1\r\npathfileGAME=2\r\n");
        program.pictures("2", {"кот.jpg", "дом.jpg"});
        program.pictures("3", {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
        program.settings("3", "CellTabl=4 X 4\r\n");
        program.pictures("4", {"мак.jpg", "сок.jpg", "лук.jpg"});
        program.settings("4", "DivineWord=1\r\nDivineWordLet=1\r\n");
        program.pictures("5", {"один.jpg"});
        program.settings("5", "DivineWord=0\r\n");
        QDir().mkpath(program.folder("G0"));
    }

    ProgramFolder program;
    std::vector<Box> boxes;
};

TEST_F(ChildMashTest, ALockedFullScreenGameSurvivesTwoMinutesOfMashedKeysAndClicks)
{
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        boxes.clear();
        // Made before the window, which uses both until it is gone.
        test::GrabLog grab;
        qint64 clock = 0;
        auto w = buildWindow(program.path(), {.messages = std::make_unique<test::ShownBoxes>(&boxes),
                                              .sound = std::make_unique<test::PlayLog>(),
                                              .sleeper = std::make_unique<NoMashWaits>()});
        w->commands().setKeyboardGrab(grab);
        w->commands().setClock([&clock] { return clock; });
        w->openMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->firstActivationDone(); }));
        ASSERT_TRUE(w->commands().menuLocked() && w->isFullScreen() && grab.held);

        // A dialog opened by the child would wait for a click: it counts as
        // shown and is closed so the mash goes on.
        QStringList modals;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modals << modal->metaObject()->className();
                modal->close();
            }
        });
        watch.start(0);

        ChildMash mash(*w, grab, boxes, seed, &clock);
        const bool stayed = mash.run(2 * 60 * 1000);
        watch.stop();
        EXPECT_TRUE(stayed) << qPrintable(mash.why());
        EXPECT_TRUE(modals.isEmpty()) << qPrintable(modals.join(", "));
        EXPECT_GT(mash.steps(), 300);
        // The history holds only folders that were played.
        for (const QString& name : w->history().entries()) {
            if (!name.isEmpty()) {
                EXPECT_GE(ListPictures(program.folder(name), 2).size(), 2) << name.toStdString();
            }
        }
    }
}

}  // namespace
