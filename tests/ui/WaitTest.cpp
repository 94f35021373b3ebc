// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's waits keep the window alive: it paints during a turn's pause,
// the child's clicks wait for the pause to end and are then handled in order,
// and a scripted game ends as it did when the waits slept the thread.
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "memory/ui/BoardView.h"
#include "platform/Ini.h"
#include "platform/ui/LiveSleeper.h"
#include "support/ToneWav.h"

using namespace zk;

namespace {

// Runs `tick` every `ms` through Qt's own timers (not a QTimer), as requests
// of the window system arrive whatever the game does.
class Every : public QObject {
public:
    Every(int ms, std::function<void()> tick) : tick_(std::move(tick)) { startTimer(ms, Qt::PreciseTimer); }

protected:
    void timerEvent(QTimerEvent*) override { tick_(); }

private:
    std::function<void()> tick_;
};

// Sees every event of one object before it does.
class Watch : public QObject {
public:
    Watch(QObject* target, std::function<void(QEvent*)> seen) : seen_(std::move(seen)) { target->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        seen_(e);
        return false;
    }

private:
    std::function<void(QEvent*)> seen_;
};

TEST(LiveSleeperTest, OnlyMarkedTimersFireDuringAWaitAndTheOthersOnceAfterIt)
{
    LiveSleeper sleeper;
    QTimer game, clock;
    game.setSingleShot(true);
    game.setInterval(30);
    clock.setInterval(50);
    LiveSleeper::runDuringWaits(clock);
    int gameFired = 0, ticks = 0;
    QObject::connect(&game, &QTimer::timeout, [&] { ++gameFired; });
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    game.start();
    clock.start();
    QElapsedTimer t;
    t.start();
    sleeper.sleep(400);
    EXPECT_GE(t.elapsed(), 400);
    EXPECT_EQ(gameFired, 0);
    EXPECT_GE(ticks, 4);
    QTest::qWait(100);
    EXPECT_EQ(gameFired, 1);
    EXPECT_FALSE(game.isActive());
}

TEST(LiveSleeperTest, ADialogOpenedDuringAWaitTakesItsInput)
{
    LiveSleeper sleeper;
    QDialog dialog;
    auto* ok = new QPushButton("OK", &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    int result = -1;
    bool opened = false;
    QElapsedTimer t;
    t.start();
    Every opener(50, [&] {
        if (!std::exchange(opened, true))
            result = dialog.exec();
    });
    Every child(100, [&] {
        if (!dialog.isVisible())
            return;
        if (t.elapsed() > 3000)
            dialog.done(99);  // the click never got through
        else
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    sleeper.sleep(300);
    EXPECT_EQ(result, QDialog::Accepted);
}

// A repeating game timer that falls due several times during a wait is one
// timeout after it, as after a plain sleep, not a burst of the missed ones;
// and each such timer is, not only the first.
TEST(LiveSleeperTest, ARepeatingTimerDueSeveralTimesFiresOnceAfterTheWait)
{
    LiveSleeper sleeper;
    QTimer repeating, slower;
    repeating.setInterval(40);
    slower.setInterval(70);
    int fired = 0, slowerFired = 0;
    QObject::connect(&repeating, &QTimer::timeout, [&] { ++fired; });
    QObject::connect(&slower, &QTimer::timeout, [&] { ++slowerFired; });
    repeating.start();
    slower.start();
    sleeper.sleep(400);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(slowerFired, 0);
    // The held timeouts are delivered by one posted event; no timer runs in
    // between.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(slowerFired, 1);
    repeating.stop();
    slower.stop();
}

// A dialog that was already open when the wait began is the window the wait
// belongs to: its clicks wait like any other, then come once.
TEST(LiveSleeperTest, ADialogOpenBeforeTheWaitGetsItsClickOnceAfterIt)
{
    LiveSleeper sleeper;
    QDialog dialog;
    auto* button = new QPushButton("OK", &dialog);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    int duringWait = -1, afterWait = -1;
    bool waited = false, clicked = false;
    Every waiter(50, [&] {
        if (!dialog.isVisible() || std::exchange(waited, true))
            return;
        sleeper.sleep(400);
        duringWait = clicks;
        QCoreApplication::sendPostedEvents();
        afterWait = clicks;
        dialog.done(0);
    });
    Every child(100, [&] {
        if (sleeper.waiting() && !std::exchange(clicked, true))
            QTest::mouseClick(button, Qt::LeftButton);
    });
    QTimer::singleShot(5000, &dialog, [&] { dialog.done(99); });  // the wait never came
    dialog.exec();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(duringWait, 0);
    EXPECT_EQ(afterWait, 1);
}

struct WaitOutcome {
    int clicks, guessed, openCell;
    QString found, clicksShown, record, stored, lastSound;
    bool newRecord;
    QList<bool> shown;  // cover, picture of every cell
    bool operator==(const WaitOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const WaitOutcome& o)
{
    return os << o.clicks << " clicks, " << o.guessed << " found, open " << o.openCell << ", record "
              << o.record.toStdString() << " stored " << o.stored.toStdString() << ", new " << o.newRecord << ", last "
              << o.lastSound.toStdString();
}

class WaitingWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("5");
        QDir(dir.path()).mkpath("1");
        for (int i = 0; i < 2; ++i) {
            QImage img(40, 40, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 90, 200, 200));
            ASSERT_TRUE(img.save(dir.filePath(QString("5/p%1.jpg").arg(i)), "JPG"));
        }
    }

    void open(std::unique_ptr<Sleeper> sleeper = nullptr)
    {
        MainWindowServices s = MainWindowServices::real(dir.path());
        s.random = std::make_unique<SeededRandom>(3);
        if (sleeper)
            s.sleeper = std::move(sleeper);
        w = std::make_unique<MainWindow>(std::move(s));
        w->LoadStartSettings();
        w->resize(1292, 900);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    // Starts a 2 x 2 game in folder "5" whose "sys.ini" also holds `keys`.
    void start(const QList<QPair<QString, QString>>& keys)
    {
        IniFile ini(dir.filePath("5/sys.ini"));
        ini.write("SETTINGS", "CellTabl", "2 X 2");
        for (const auto& [key, value] : keys)
            ini.write("SETTINGS", key, value);
        w->folders().PendingFolder = dir.filePath("5");
        w->ActionRunExecute();
        ASSERT_EQ(int(w->board().cells.size()), 4);
    }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void click(int k) { QTest::mouseClick(w->boardView(), Qt::LeftButton, {}, w->boardView()->cellRect(k).center()); }
    bool covered(int k) const { return w->board().cells[k].coverVisible; }
    // The cell showing the same picture as cell k.
    int partnerOf(int k) const
    {
        const Board& b = w->board();
        for (int i = 0; i < b.Cells; ++i)
            if (i != k && b.cells[i].name == b.cells[k].name)
                return i;
        return -1;
    }
    int otherThan(int k) const { return partnerOf(k) == 1 ? 2 : 1; }
    WaitOutcome playScriptedGame(std::unique_ptr<Sleeper> sleeper);

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w;
};

TEST_F(WaitingWindowTest, PaintsDuringALongPauseAndTakesAClickMadeInItOnceAfterwards)
{
    open();
    start({{"Show2OpenCell", "1"}, {"Show2OpenCellMillesec", "3000"}});
    const Board& b = w->board();
    const int first = 0, second = otherThan(0);
    click(first);

    bool inTurn = false, clickedInTurn = false, handledInTurn = false;
    QObject::connect(w->boardView(), &BoardView::cellPressed, [&](int k) {
        if (k == first && inTurn)
            handledInTurn = true;
    });
    // The window system asks for a repaint every 100 ms; each request is
    // timed until the board paints.
    QElapsedTimer clock;
    qint64 requestedAt = -1;
    std::vector<qint64> latencies;
    Watch paints(w->boardView(), [&](QEvent* e) {
        if (e->type() == QEvent::Paint && requestedAt >= 0) {
            latencies.push_back(clock.elapsed() - requestedAt);
            requestedAt = -1;
        }
    });
    Every probe(100, [&] {
        if (!inTurn)
            return;
        if (requestedAt < 0) {
            requestedAt = clock.elapsed();
            w->boardView()->update();
        }
        if (!clickedInTurn && clock.elapsed() > 1000) {
            clickedInTurn = true;
            click(first);  // the first cell is still open: the pause shows both
        }
    });

    clock.start();
    inTurn = true;
    click(second);  // a miss: both pictures stay 3000 ms, then 100 ms more
    inTurn = false;
    const qint64 turnMs = clock.elapsed();

    EXPECT_GE(turnMs, 3100);
    ASSERT_GE(latencies.size(), 25u);
    std::sort(latencies.begin(), latencies.end());
    EXPECT_LE(latencies[latencies.size() / 2], 50) << "median of " << latencies.size();
    EXPECT_LT(latencies.back(), 1000);

    // The click waited: the turn covered both cells and nothing else happened.
    EXPECT_TRUE(clickedInTurn);
    EXPECT_FALSE(handledInTurn);
    EXPECT_EQ(b.Clicks, 2);
    EXPECT_TRUE(covered(first));
    EXPECT_TRUE(covered(second));
    EXPECT_EQ(b.OpenCell, -1);

    // Then it is handled once, as a click on a covered cell.
    QTest::qWait(100);
    EXPECT_EQ(b.Clicks, 3);
    EXPECT_FALSE(covered(first));
    EXPECT_EQ(b.OpenCell, first);
    EXPECT_EQ(w->label(5)->text(), "3");
}

// A new-record game of 2 x 2 with a miss, the fanfare and the praise. The
// child makes its last four clicks during the pause after the miss; with a
// plain sleep they reached the window after it, in the same order.
WaitOutcome WaitingWindowTest::playScriptedGame(std::unique_ptr<Sleeper> sleeper)
{
    const bool live = sleeper == nullptr;
    open(std::move(sleeper));
    start({{"Show2OpenCell", "1"}, {"Show2OpenCellMillesec", "400"}, {"R2x2", "9 кликов за время 00:10:00"}});
    // Ticks of the clock depend on the wall clock, which a plain sleep holds
    // up; the turns must not.
    w->timer(2)->stop();
    const Board& b = w->board();
    const int a = 0, a2 = partnerOf(0), c = otherThan(0), c2 = partnerOf(c);
    const QList<int> late = {a, a2, c, c2};

    click(a);
    if (live) {
        bool done = false;
        Every probe(50, [&] {
            if (!done && b.OpenCell == a && !covered(c)) {
                done = true;
                for (int k : late)
                    click(k);
            }
        });
        click(c);
        EXPECT_TRUE(done);
        EXPECT_EQ(b.Clicks, 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return b.GuessedCells == 4; }, 10000));
    } else {
        click(c);
        for (int k : late)
            click(k);
    }
    WaitOutcome o{b.Clicks,
              b.GuessedCells,
              b.OpenCell,
              w->label(3)->text(),
              w->label(5)->text(),
              w->label(7)->text(),
              IniFile(dir.filePath("5/sys.ini")).read("SETTINGS", "R2x2", ""),
              QFileInfo(w->sound().fileName()).fileName(),
              w->label(8)->isVisible(),
              {}};
    for (const Cell& cell : b.cells)
        o.shown << cell.coverVisible << cell.pictureVisible;
    w.reset();
    return o;
}

TEST_F(WaitingWindowTest, AScriptedGameEndsAsWithThePlainSleep)
{
    writeFile("5/НовыйРекорд.mp3", zk::testdata::toneWav(300));
    writeFile("1/Похвала1.mp3", zk::testdata::toneWav(300));
    const WaitOutcome slept = playScriptedGame(std::make_unique<ThreadSleeper>());
    IniFile(dir.filePath("5/sys.ini")).write("SETTINGS", "R2x2", "9 кликов за время 00:10:00");
    const WaitOutcome live = playScriptedGame(nullptr);

    EXPECT_EQ(live, slept);
    EXPECT_EQ(slept.clicks, 6);
    EXPECT_EQ(slept.record, "6 кликов за время 00:00:00");
    EXPECT_EQ(slept.stored, slept.record);
    EXPECT_TRUE(slept.newRecord);
    EXPECT_EQ(slept.lastSound, "Похвала1.mp3");
}

}  // namespace
