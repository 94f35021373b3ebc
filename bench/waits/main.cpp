// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// bench-waits: how long the GUI thread goes without handling an event while a
// scripted child beats the record of a 2 x 2 game whose fanfare and praise
// each play longer than the 5 s the game waits for them. The same game runs
// first with the waits sleeping the thread (the baseline) and then --runs
// times (default 3) with the window's own waits; the median run is quoted.
// Meanwhile a timer asks to be served every 10 ms and the window system asks
// every 50 ms for a repaint of a tool-tip-sized patch of the board. A gap is
// also given in the GUI thread's own CPU time: on a busy machine the wall
// clock gaps grow with the time slices the process gets, the CPU ones do not.
//
//   bench-waits [--runs N]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/MainWindow.h"
#include "memory/ui/BoardView.h"
#include "platform/Ini.h"
#include "platform/ui/LiveSleeper.h"
#include "support/ToneWav.h"

using namespace zk;

namespace {

constexpr int kSoundMs = 6000;
constexpr double kGoalGapMs = 50;
constexpr int kProbeEveryMs = 10;
constexpr int kRepaintEveryTicks = 5;

struct Figures {
    qint64 gameMs = 0;       // from the first click to the end of the praise wait
    qint64 longestGap = 0;   // with no event handled
    qint64 longestDark = 0;  // between two paints of the board
    double longestCpuGap = 0;  // ms of the thread's CPU time between two events
    bool newRecord = false;
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Time stamps every event the GUI thread handles and every paint of the
// board; its timer (one of Qt's own, not a game timer) asks to be served
// every kProbeEveryMs and repaints the board every few ticks.
class Observer : public QObject {
public:
    Observer(QWidget* board) : board_(board)
    {
        qApp->installEventFilter(this);
        startTimer(kProbeEveryMs, Qt::PreciseTimer);
        clock_.start();
    }
    ~Observer() override { qApp->removeEventFilter(this); }

    void begin()
    {
        on_ = true;
        lastEvent_ = lastPaint_ = clock_.elapsed();
        lastCpu_ = threadCpuMs();
    }
    void end(Figures& f)
    {
        on_ = false;
        const qint64 now = clock_.elapsed();
        f.longestGap = std::max(gap_, now - lastEvent_);
        f.longestDark = std::max(dark_, now - lastPaint_);
        f.longestCpuGap = std::max(cpuGap_, threadCpuMs() - lastCpu_);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (!on_)
            return false;
        const qint64 now = clock_.elapsed();
        gap_ = std::max(gap_, now - lastEvent_);
        lastEvent_ = now;
        const double cpu = threadCpuMs();
        cpuGap_ = std::max(cpuGap_, cpu - lastCpu_);
        lastCpu_ = cpu;
        if (receiver == board_ && e->type() == QEvent::Paint) {
            dark_ = std::max(dark_, now - lastPaint_);
            lastPaint_ = now;
        }
        return false;
    }
    void timerEvent(QTimerEvent*) override
    {
        if (++ticks_ % kRepaintEveryTicks == 0)
            board_->update(QRect(board_->width() / 2, board_->height() / 2, 200, 40));
    }

private:
    QWidget* board_;
    QElapsedTimer clock_;
    bool on_ = false;
    int ticks_ = 0;
    qint64 lastEvent_ = 0, lastPaint_ = 0, gap_ = 0, dark_ = 0;
    double lastCpu_ = 0, cpuGap_ = 0;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        fprintf(stderr, "bench-waits: cannot write %s\n", qPrintable(path));
        exit(1);
    }
}

Figures playRecordGame(const QString& programFolder, std::unique_ptr<Sleeper> sleeper)
{
    const QString game = programFolder + "/5";
    IniFile(game + "/sys.ini").write("SETTINGS", "R2x2", "99 кликов за время 01:00:00");
    MainWindowServices s = MainWindowServices::real(programFolder);
    if (sleeper)
        s.sleeper = std::move(sleeper);
    MainWindow w(std::move(s));
    w.LoadStartSettings();
    w.resize(1292, 900);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        fprintf(stderr, "bench-waits: the window was never exposed\n");
        exit(1);
    }
    w.folders().PendingFolder = game;
    w.ActionRunExecute();
    const Board& b = w.board();
    QList<int> order;
    for (int k = 0; k < b.Cells; ++k)
        for (int i = k + 1; i < b.Cells; ++i)
            if (b.cells[i].name == b.cells[k].name)
                order << k << i;

    Figures f;
    Observer observer(w.boardView());
    QElapsedTimer clock;
    clock.start();
    observer.begin();
    for (int k : order)
        QTest::mouseClick(w.boardView(), Qt::LeftButton, {}, w.boardView()->cellRect(k).center());
    f.gameMs = clock.elapsed();
    observer.end(f);
    f.newRecord = w.label(8)->isVisible() && b.GuessedCells == b.Cells;
    return f;
}

void print(const char* name, const Figures& f)
{
    printf("%-28s game %6lld ms; longest with no event handled %6lld ms (%6.1f ms of CPU); longest without a "
           "paint %6lld ms%s\n",
           name, static_cast<long long>(f.gameMs), static_cast<long long>(f.longestGap), f.longestCpuGap,
           static_cast<long long>(f.longestDark), f.newRecord ? "" : "   (NO NEW RECORD: the script failed)");
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("SDL_AUDIODRIVER").isEmpty())
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    int runs = 3;
    const QStringList args = QApplication::arguments();
    const qsizetype r = args.indexOf("--runs");
    if (r > 0 && r + 1 < args.size())
        runs = std::max(1, args[r + 1].toInt());

    QTemporaryDir dir;
    QDir(dir.path()).mkpath("1");
    QDir(dir.path()).mkpath("5");
    for (int i = 0; i < 2; ++i) {
        QImage img(64, 64, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i * 120, 200, 200));
        img.save(dir.filePath(QString("5/p%1.jpg").arg(i)), "JPG");
    }
    IniFile(dir.filePath("5/sys.ini")).write("SETTINGS", "CellTabl", "2 X 2");
    // The media layer recognises a sound by its bytes, so a tone in WAV form
    // serves under the ".mp3" names the game looks for.
    const QByteArray tone = zk::testdata::toneWav(kSoundMs);
    writeFile(dir.filePath("5/НовыйРекорд.mp3"), tone);
    writeFile(dir.filePath("1/Похвала1.mp3"), tone);

    printf("A 2 x 2 record game; fanfare and praise play %d ms each, the game waits 5000 ms for each.\n", kSoundMs);
    const Figures slept = playRecordGame(dir.path(), std::make_unique<ThreadSleeper>());
    print("waits sleep the thread", slept);
    std::vector<Figures> lives;
    for (int i = 0; i < runs; ++i) {
        lives.push_back(playRecordGame(dir.path(), std::make_unique<LiveSleeper>()));
        print("waits keep the window live", lives.back());
    }
    std::sort(lives.begin(), lives.end(), [](const Figures& a, const Figures& b) { return a.longestGap < b.longestGap; });
    const Figures& live = lives[lives.size() / 2];
    printf("longest stretch with no event handled, median of %d: %lld ms, %.1f ms of CPU (goal <= %.0f ms), %.4f x "
           "the sleeping baseline (%lld ms)\n",
           runs, static_cast<long long>(live.longestGap), live.longestCpuGap, kGoalGapMs,
           slept.longestGap > 0 ? double(live.longestGap) / double(slept.longestGap) : 0.0,
           static_cast<long long>(slept.longestGap));
    printf("{\"gap_ms\": %lld, \"gap_cpu_ms\": %.1f, \"baseline_gap_ms\": %lld, \"dark_ms\": %lld, \"game_ms\": %lld, "
           "\"baseline_game_ms\": %lld}\n",
           static_cast<long long>(live.longestGap), live.longestCpuGap, static_cast<long long>(slept.longestGap),
           static_cast<long long>(live.longestDark), static_cast<long long>(live.gameMs),
           static_cast<long long>(slept.gameMs));
    return live.newRecord && slept.newRecord ? 0 : 1;
}
