// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// bench-deal: how long the memory game takes to deal boards of large phone
// photos, against what decoding the same files costs with nothing else.
//
//   bench-deal [--runs N] [--data DIR] [--drop-caches] [--zorilka PATH]
//
// Every cold deal runs in a fresh process (this program started again with
// --one-cold FOLDER), so no cache of the program survives into it; the OS
// page cache does, unless --drop-caches is given and we run as root. The
// warm deal, memory and relayout figures come from the same child. Each run
// deals every folder in three fresh processes: without the thumbnail store
// (the deal as it was before there was one), with an empty store (cold), and
// again with the store the cold one filled (after a restart). The children
// keep their thumbnails in a temporary folder, never in the user's cache.
// Timings are medians over the runs; the ratios compare medians of one run
// of this program, never figures from different runs or machines.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>

#include "PhotoSet.h"
#include "app/MainWindow.h"
#include "memory/BoardGeometry.h"
#include "memory/ui/BoardView.h"
#include "platform/media/PictureDecoder.h"
#include "../support/Measures.h"

using namespace zk;
using namespace zk::bench;

namespace {


const QSize kWindowSize(1292, 859);

// Goals; printed next to the figures, never part of the exit status.
constexpr double kGoalColdRatio = 1.2;
constexpr double kGoalRestartRatio = 0.1;
constexpr double kGoalRestartMs = 300;
constexpr double kGoalStoreCost = 1.05;
constexpr double kGoalWarmMs = 300;
constexpr double kGoalPeakMb = 300;
constexpr double kGoalRelayoutMs = 10;
constexpr double kGoalStartupMs = 500;

// Nanoseconds of the system-wide monotonic clock: comparable between
// processes, so a child's time stamps can be set against the parent's.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double msSince(qint64 startNs) { return (monotonicNs() - startNs) / 1e6; }

// CPU time of this process, all threads, user and system, in ms. Less
// disturbed than wall time by other work on a shared machine.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when missing.
long statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Message boxes would stop the benchmark: they are printed and counted.
class PrintedMessages final : public UserMessages {
public:
    explicit PrintedMessages(int* count) : count_(count) {}
    void messageBox(const QString& caption, const QString& text) override { print(caption, text); }
    void errorBox(const QString& text) override { print(QStringLiteral("error"), text); }

private:
    void print(const QString& caption, const QString& text)
    {
        ++*count_;
        std::fprintf(stderr, "bench-deal: the game showed a box: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
    int* count_;
};

// Runs the event loop until `done` holds or `timeoutMs` passed; true when it held.
template <class Done>
bool processUntil(Done done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// `withStore`: pictures are looked up in and kept in the thumbnail store,
// as the program does; otherwise they are only decoded.
MainWindowServices services(const QString& programFolder, int* boxes, bool withStore = true)
{
    MainWindowServices s = MainWindowServices::real(programFolder);
    s.messages = std::make_unique<PrintedMessages>(boxes);
    if (!withStore)
        s.decoder = std::make_unique<FilePictureDecoder>();
    return s;
}

// ---------------------------------------------------------------- children

// One fresh process: opens the window as the game does, deals `folderName`
// (cold), deals it again (warm) and, for the 18 x 22 board, times relayouts.
// Prints "RESULT key=value" lines for the parent.
int runOneCold(const QString& programFolder, const QString& folderName, bool withStore)
{
    const PhotoFolder* folder = nullptr;
    for (const PhotoFolder& f : photoFolders())
        if (f.name == folderName)
            folder = &f;
    if (!folder) {
        std::fprintf(stderr, "bench-deal: unknown folder %s\n", qPrintable(folderName));
        return 2;
    }
    int boxes = 0;
    MainWindow w(services(programFolder, &boxes, withStore));
    w.LoadStartSettings();
    w.resize(kWindowSize);
    w.show();
    if (!processUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 5000)) {
        std::fprintf(stderr, "bench-deal: the window was never exposed\n");
        return 1;
    }
    settle(100);  // the first activation runs from the event loop
    const long rssBefore = statusKb("VmRSS");
    const QString path = QDir(programFolder).filePath(folderName);

    auto deal = [&]() -> double {
        w.folders().PendingFolder = path;
        const qint64 start = monotonicNs();
        w.ActionRunExecute();
        w.boardView()->repaint();  // every cell drawn: the last cell is ready
        return msSince(start);
    };
    const double cpuBefore = processCpuMs();
    const double cold = deal();
    const double coldCpu = processCpuMs() - cpuBefore;
    const qint64 coldInternal = w.lastDealMs();
    const long hwm = statusKb("VmHWM");
    const long rssAfter = statusKb("VmRSS");
    if (boxes > 0 || int(w.board().cells.size()) != folder->cells) {
        std::fprintf(stderr, "bench-deal: the deal of %s failed (%zu cells dealt)\n", qPrintable(folderName),
                     w.board().cells.size());
        return 1;
    }
    const int cs = w.boardView()->boardGeometry().CS;
    QStringList files;
    for (const Cell& c : w.board().cells)
        files << c.name;
    files.removeDuplicates();
    settle(50);  // whatever the deal posted runs before the next start

    const double warm = deal();
    const qint64 warmInternal = w.lastDealMs();
    const long hwmWarm = statusKb("VmHWM");
    if (boxes > 0 || int(w.board().cells.size()) != folder->cells) {
        std::fprintf(stderr, "bench-deal: the second deal of %s failed\n", qPrintable(folderName));
        return 1;
    }

    std::vector<double> relayouts;
    if (folder->cells == 18 * 22) {
        const QSize sizes[] = {{1400, 900}, {1292, 859}, {1500, 950}, {1350, 880}, {1240, 820}, {1460, 930}};
        for (const QSize& size : sizes) {
            const Geometry before = w.boardView()->boardGeometry();
            const qint64 start = monotonicNs();
            w.resize(size);
            const bool applied = processUntil([&] { return w.size() == size; }, 3000);
            w.boardView()->repaint();
            const double ms = msSince(start);
            const Geometry after = w.boardView()->boardGeometry();
            if (!applied || after.frame() == before.frame()) {
                std::fprintf(stderr, "bench-deal: the resize to %dx%d did not lay the board out again\n",
                             size.width(), size.height());
                continue;
            }
            relayouts.push_back(ms);
            settle(20);
        }
    }

    std::printf("RESULT cold_cpu_ms=%.2f\n", coldCpu);
    std::printf("RESULT cold_ms=%.2f\nRESULT cold_internal_ms=%lld\nRESULT warm_ms=%.2f\n"
                "RESULT warm_internal_ms=%lld\nRESULT cs=%d\nRESULT rss_before_kb=%ld\nRESULT rss_after_kb=%ld\n"
                "RESULT hwm_kb=%ld\nRESULT hwm_warm_kb=%ld\n",
                cold, static_cast<long long>(coldInternal), warm, static_cast<long long>(warmInternal), cs,
                rssBefore, rssAfter, hwm, hwmWarm);
    QStringList relayoutText;
    for (double r : relayouts)
        relayoutText << QString::number(r, 'f', 2);
    std::printf("RESULT relayout_ms=%s\nRESULT files=%s\n", qPrintable(relayoutText.join(',')),
                qPrintable(files.join('|')));
    return 0;
}

// One fresh process opening the window exactly as the program's main() does,
// in a program folder without settings. The first paint of the window is
// caught by an application-wide event filter; the zero timer it starts fires
// once the event that carried the paint is fully processed, i.e. once the
// window's first frame is drawn. Prints the monotonic clock at main(), at the
// first paint and after it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) {}
    qint64 paintNs = 0, doneNs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (paintNs == 0 && (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && (widget == window_ || window_->isAncestorOf(widget))) {
                paintNs = monotonicNs();
                QTimer::singleShot(0, [this] {
                    doneNs = monotonicNs();
                    QCoreApplication::quit();
                });
            }
        }
        return false;
    }

private:
    QWidget* window_;
};

int runOneStartup(QApplication& app, const QString& programFolder, qint64 mainNs)
{
    QApplication::setApplicationName(QStringLiteral("zorilka"));
    QApplication::setApplicationDisplayName(QStringLiteral("Зорилка ЮН v1.6"));
    if (!QDir::setCurrent(programFolder)) {
        std::fprintf(stderr, "bench-deal: no such folder: %s\n", qPrintable(programFolder));
        return 2;
    }
    int boxes = 0;
    MainWindow window(services(QDir::currentPath(), &boxes));
    FirstPaint probe(&window);
    app.installEventFilter(&probe);
    window.LoadStartSettings();
    window.showMaximized();
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    app.exec();
    if (probe.doneNs == 0) {
        std::fprintf(stderr, "bench-deal: the window was never painted\n");
        return 1;
    }
    std::printf("RESULT main_ns=%lld\nRESULT paint_ns=%lld\nRESULT done_ns=%lld\n", static_cast<long long>(mainNs),
                static_cast<long long>(probe.paintNs), static_cast<long long>(probe.doneNs));
    return boxes > 0 ? 1 : 0;
}

// ---------------------------------------------------------------- parent

struct Options {
    QString data;
    QString zorilka;
    int runs = 3;
    bool dropCaches = false;
};

using Result = std::map<QString, QString>;

// Starts this program again with `args`, keeping its thumbnails in `cache`;
// the RESULT lines it prints, or nothing when it failed. `spawnNs` receives
// the clock just before the start.
Result runChild(const QStringList& args, const QString& cache, qint64* spawnNs = nullptr)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    child.setProcessEnvironment(env);
    if (spawnNs)
        *spawnNs = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(30 * 60 * 1000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0) {
        std::fprintf(stderr, "bench-deal: child %s failed (exit %d)\n", qPrintable(args.join(' ')),
                     child.exitCode());
        return {};
    }
    Result result;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        const int eq = line.indexOf('=');
        result[QString::fromUtf8(line.mid(7, eq - 7))] = QString::fromUtf8(line.mid(eq + 1));
    }
    return result;
}

bool dropCaches()
{
    ::sync();
    QFile f(QStringLiteral("/proc/sys/vm/drop_caches"));
    return f.open(QIODevice::WriteOnly) && f.write("3\n") == 2;
}

// Runs `job(path)` for every path on one thread per core; milliseconds of wall time.
template <class Job>
double parallelMs(const QStringList& paths, Job job)
{
    const int threads = std::max(1, int(std::thread::hardware_concurrency()));
    std::atomic<int> next{0};
    const qint64 start = monotonicNs();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (int k; (k = next++) < paths.size();)
                job(paths[k]);
        });
    for (std::thread& t : pool)
        t.join();
    return msSince(start);
}

// The floor: read, parse the header and decode at the deal's DCT scale, nothing else.
double floorMs(const QStringList& paths, int cs, std::atomic<int>* failures)
{
    return parallelMs(paths, [&](const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ++*failures;
            return;
        }
        const QByteArray data = file.readAll();
        tjhandle handle = tjInitDecompress();
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
        int width = 0, height = 0, subsampling = 0, colorspace = 0;
        if (tjDecompressHeader3(handle, bytes, data.size(), &width, &height, &subsampling, &colorspace) != 0) {
            ++*failures;
        } else {
            const tjscalingfactor f = scaleFor(width, height, cs);
            const int w = TJSCALED(width, f), h = TJSCALED(height, f);
            std::vector<unsigned char> pixels(size_t(w) * h * 4);
            if (tjDecompress2(handle, bytes, data.size(), pixels.data(), w, w * 4, h, TJPF_BGRA, 0) != 0
                && tjGetErrorCode(handle) != TJERR_WARNING)
                ++*failures;
        }
        tjDestroy(handle);
    });
}

// The game's own decoder on the same files, in parallel, with nothing around it.
double floorThumbMs(const QStringList& paths, int cs, std::atomic<int>* failures)
{
    FilePictureDecoder decoder;
    return parallelMs(paths, [&](const QString& path) {
        if (!decoder.decode(path, QSize(cs, cs)).ok())
            ++*failures;
    });
}

// The real program started as a child, offscreen, in an empty program folder.
// It has no hook that says "painted", so this watches its main thread's CPU
// time (/proc/PID/task/PID/schedstat, in ns) and takes the moment it last
// grew before a quiet 400 ms: start-up up to the first idle event loop, which
// includes the first paint. -1 when it cannot be measured.
double zorilkaIdleMs(const QString& program)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QFileInfo(program).isExecutable())
        return -1;
    QProcess child;
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.setWorkingDirectory(folder.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
    child.setProcessEnvironment(env);
    const qint64 spawn = monotonicNs();
    child.start(program, {folder.path()});
    if (!child.waitForStarted(5000))
        return -1;
    const qint64 pid = child.processId();
    const QString schedstat = QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid);
    qint64 lastCpu = -1, lastChange = monotonicNs();
    while (child.state() == QProcess::Running && monotonicNs() - lastChange < 400'000'000
           && monotonicNs() - spawn < 30'000'000'000) {
        QFile f(schedstat);
        if (f.open(QIODevice::ReadOnly)) {
            const qint64 cpu = f.readAll().split(' ').value(0).toLongLong();
            if (cpu != lastCpu) {
                lastCpu = cpu;
                lastChange = monotonicNs();
            }
        }
        QThread::usleep(500);
    }
    const bool ran = child.state() == QProcess::Running;
    child.terminate();
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished(2000);
    }
    return ran ? (lastChange - spawn) / 1e6 : -1;
}

QString verdict(bool pass) { return pass ? QStringLiteral("PASS") : QStringLiteral("MISS"); }

int runBenchmark(const Options& options)
{
    const int cores = std::max(1, int(std::thread::hardware_concurrency()));
    const qint64 benchStart = monotonicNs();
    QString error;
    const QString program = ensurePhotoSet(options.data, &error);
    if (program.isEmpty()) {
        std::fprintf(stderr, "bench-deal: %s\n", qPrintable(error));
        return 1;
    }
    bool drop = options.dropCaches;
    if (drop && (::geteuid() != 0 || !dropCaches())) {
        std::fprintf(stderr, "bench-deal: cannot drop the page cache (needs root and a writable "
                             "/proc/sys/vm/drop_caches); it stays warm\n");
        drop = false;
    }
    std::printf("bench-deal: %d cores, %d runs, data %s\n", cores, options.runs, qPrintable(program));
    std::printf("Cold = the first deal in a fresh process; the OS page cache is %s.\n\n",
                drop ? "dropped before every cold deal and every floor" : "warm (files read before)");
    std::fflush(stdout);

    bool failed = false;
    struct Figures {
        std::vector<double> cold, coldInternal, warm, floor, floorThumb, coldNoStore, restart;
        std::vector<double> coldCpu, coldNoStoreCpu, restartCpu;  // CPU ms of the deal, all threads
        int cs = 0;
    };
    std::map<QString, Figures> figures;
    std::vector<double> hwm, hwmWarm, hwmRestart, rssBefore, rssAfter, relayout, relayoutNoStore;
    for (int run = 1; run <= options.runs; ++run) {
        for (const PhotoFolder& folder : photoFolders()) {
            QTemporaryDir cache;  // the store of this cold deal and its restart
            if (!cache.isValid()) {
                std::fprintf(stderr, "bench-deal: no temporary folder for the thumbnails\n");
                return 1;
            }
            auto deal = [&](bool withStore) {
                restoreSettings(program);
                if (drop)
                    dropCaches();
                QStringList args{QStringLiteral("--one-cold"), folder.name, QStringLiteral("--data"), options.data};
                if (!withStore)
                    args << QStringLiteral("--no-store");
                return runChild(args, withStore ? cache.path() : cache.filePath(QStringLiteral("unused")));
            };
            // Alternated, so that neither always runs on the heels of the other.
            Result noStore, r;
            if (run % 2) {
                noStore = deal(false);
                r = deal(true);
            } else {
                r = deal(true);
                noStore = deal(false);
            }
            const Result restarted = deal(true);
            if (r.empty() || noStore.empty() || restarted.empty()) {
                failed = true;
                continue;
            }
            Figures& f = figures[folder.name];
            f.coldNoStore.push_back(noStore.at("cold_ms").toDouble());
            f.restart.push_back(restarted.at("cold_ms").toDouble());
            f.coldCpu.push_back(r.at("cold_cpu_ms").toDouble());
            f.coldNoStoreCpu.push_back(noStore.at("cold_cpu_ms").toDouble());
            f.restartCpu.push_back(restarted.at("cold_cpu_ms").toDouble());
            f.cold.push_back(r.at("cold_ms").toDouble());
            f.coldInternal.push_back(r.at("cold_internal_ms").toDouble());
            f.warm.push_back(r.at("warm_ms").toDouble());
            f.cs = r.at("cs").toInt();
            if (folder.cells == 18 * 22) {
                hwmRestart.push_back(restarted.at("hwm_kb").toDouble() / 1024);
                hwm.push_back(r.at("hwm_kb").toDouble() / 1024);
                hwmWarm.push_back(r.at("hwm_warm_kb").toDouble() / 1024);
                rssBefore.push_back(r.at("rss_before_kb").toDouble() / 1024);
                rssAfter.push_back(r.at("rss_after_kb").toDouble() / 1024);
                for (const QString& ms : r.at("relayout_ms").split(',', Qt::SkipEmptyParts))
                    relayout.push_back(ms.toDouble());
                for (const QString& ms : noStore.at("relayout_ms").split(',', Qt::SkipEmptyParts))
                    relayoutNoStore.push_back(ms.toDouble());
            }
            QStringList paths;
            for (const QString& name : r.at("files").split('|', Qt::SkipEmptyParts))
                paths << QDir(program).filePath(folder.name + '/' + name);
            std::atomic<int> failures{0};
            if (drop)
                dropCaches();
            f.floor.push_back(floorMs(paths, f.cs, &failures));
            if (drop)
                dropCaches();
            f.floorThumb.push_back(floorThumbMs(paths, f.cs, &failures));
            if (failures > 0) {
                std::fprintf(stderr, "bench-deal: %d files of %s did not decode\n", int(failures),
                             qPrintable(folder.name));
                failed = true;
            }
            std::printf("run %d %-7s cold %8.1f ms (deal's clock %6.0f, no store %8.1f)  warm %7.1f ms  "
                        "restart %7.1f ms  floor %7.1f ms  floor_thumb %7.1f ms  CS %d, %lld files\n",
                        run, qPrintable(folder.name), f.cold.back(), f.coldInternal.back(), f.coldNoStore.back(),
                        f.warm.back(), f.restart.back(), f.floor.back(), f.floorThumb.back(), f.cs,
                        static_cast<long long>(paths.size()));
            std::printf("      %-7s CPU time of the deal: cold %8.1f ms, no store %8.1f ms, restart %7.1f ms\n",
                        qPrintable(folder.name), f.coldCpu.back(), f.coldNoStoreCpu.back(), f.restartCpu.back());
            std::fflush(stdout);
        }
    }

    // Start-up: a fresh process to the window's first frame (see FirstPaint).
    std::vector<double> startup, startupMain, zorilkaIdle;
    const QString zorilka = options.zorilka.isEmpty()
                                ? QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../zorilka"))
                                : options.zorilka;
    for (int run = 1; run <= options.runs; ++run) {
        QTemporaryDir empty;
        // A program folder holds its common folder, where the run's end
        // writes the last folder and the history.
        QDir(empty.path()).mkpath(QStringLiteral("1"));
        qint64 spawn = 0;
        const Result r = runChild({QStringLiteral("--one-startup"), empty.path()}, empty.filePath("cache"), &spawn);
        if (r.empty()) {
            failed = true;
            continue;
        }
        startup.push_back((r.at("done_ns").toLongLong() - spawn) / 1e6);
        startupMain.push_back((r.at("done_ns").toLongLong() - r.at("main_ns").toLongLong()) / 1e6);
        const double idle = zorilkaIdleMs(zorilka);
        if (idle >= 0)
            zorilkaIdle.push_back(idle);
        std::printf("run %d start-up %6.1f ms (from main(): %6.1f ms)  zorilka until idle: %s\n", run,
                    startup.back(), startupMain.back(),
                    idle >= 0 ? qPrintable(QStringLiteral("%1 ms").arg(idle, 0, 'f', 1)) : "not measured");
        std::fflush(stdout);
    }

    // Medians and ratios.
    QStringList json{QStringLiteral("\"cores\":%1").arg(cores), QStringLiteral("\"runs\":%1").arg(options.runs),
                     QStringLiteral("\"page_cache\":\"%1\"").arg(drop ? "dropped" : "warm")};
    auto add = [&json](const QString& key, double value) {
        json << QStringLiteral("\"%1\":%2").arg(key, value < 0 ? QStringLiteral("null") : QString::number(value, 'f', 1));
    };
    std::printf("\nMedians of %d runs:\n", options.runs);
    std::printf("%-8s %6s %4s %10s %10s %10s %10s %10s %12s %11s %13s %14s\n", "folder", "cells", "CS", "cold ms",
                "no store", "warm ms", "restart", "floor ms", "floor_thumb", "cold/floor", "restart/cold",
                "cold/no store");
    std::map<QString, double> ratio, warm, restart, restartRatio, storeCost;
    auto quotient = [](double a, double b) { return a > 0 && b > 0 ? a / b : -1; };
    for (const PhotoFolder& folder : photoFolders()) {
        const Figures& f = figures[folder.name];
        const double cold = median(f.cold), fl = median(f.floor), noStore = median(f.coldNoStore);
        ratio[folder.name] = quotient(cold, fl);
        warm[folder.name] = median(f.warm);
        restart[folder.name] = median(f.restart);
        restartRatio[folder.name] = quotient(restart[folder.name], cold);
        storeCost[folder.name] = quotient(cold, noStore);
        std::printf("%-8s %6d %4d %10.1f %10.1f %10.1f %10.1f %10.1f %12.1f %11.2f %13.3f %14.3f\n",
                    qPrintable(folder.name), folder.cells, f.cs, cold, noStore, warm[folder.name],
                    restart[folder.name], fl, median(f.floorThumb), ratio[folder.name], restartRatio[folder.name],
                    storeCost[folder.name]);
        add(QStringLiteral("cold_nostore_%1_ms").arg(folder.name), noStore);
        add(QStringLiteral("restart_%1_ms").arg(folder.name), restart[folder.name]);
        json << QStringLiteral("\"ratio_restart_%1\":%2").arg(folder.name, QString::number(restartRatio[folder.name], 'f', 3));
        json << QStringLiteral("\"ratio_store_%1\":%2").arg(folder.name, QString::number(storeCost[folder.name], 'f', 3));
        add(QStringLiteral("cpu_cold_%1_ms").arg(folder.name), median(f.coldCpu));
        add(QStringLiteral("cpu_cold_nostore_%1_ms").arg(folder.name), median(f.coldNoStoreCpu));
        add(QStringLiteral("cpu_restart_%1_ms").arg(folder.name), median(f.restartCpu));
        add(QStringLiteral("cold_%1_ms").arg(folder.name), cold);
        add(QStringLiteral("warm_%1_ms").arg(folder.name), warm[folder.name]);
        add(QStringLiteral("floor_%1_ms").arg(folder.name), fl);
        add(QStringLiteral("floor_thumb_%1_ms").arg(folder.name), median(f.floorThumb));
        json << QStringLiteral("\"ratio_%1\":%2").arg(folder.name, QString::number(ratio[folder.name], 'f', 3));
        json << QStringLiteral("\"cs_%1\":%2").arg(folder.name).arg(f.cs);
    }
    std::printf("\nCPU time of the deal, all threads (ms):\n%-8s %10s %10s %10s %13s %14s\n", "folder", "cold",
                "no store", "restart", "restart/cold", "cold/no store");
    for (const PhotoFolder& folder : photoFolders()) {
        const Figures& f = figures[folder.name];
        const double cold = median(f.coldCpu), noStore = median(f.coldNoStoreCpu), again = median(f.restartCpu);
        std::printf("%-8s %10.1f %10.1f %10.1f %13.3f %14.3f\n", qPrintable(folder.name), cold, noStore, again,
                    quotient(again, cold), quotient(cold, noStore));
    }
    const double peak = median(hwm), relayoutMs = median(relayout), startupMs = median(startup);
    std::printf("peak RSS after the 18x22 deal %.1f MB (after the warm deal %.1f MB, after a restart %.1f MB); "
                "RSS before %.1f MB, after %.1f MB\n",
                peak, median(hwmWarm), median(hwmRestart), median(rssBefore), median(rssAfter));
    std::printf("relayout of the 18x22 board %.2f ms (%zu resizes; without the store %.2f ms)\n", relayoutMs,
                relayout.size(), median(relayoutNoStore));
    std::printf("start-up to the first painted window %.1f ms (from main(): %.1f ms); zorilka until idle %.1f ms\n",
                startupMs, median(startupMain), median(zorilkaIdle));
    add(QStringLiteral("peak_rss_mb"), peak);
    add(QStringLiteral("peak_rss_warm_mb"), median(hwmWarm));
    add(QStringLiteral("peak_rss_restart_mb"), median(hwmRestart));
    add(QStringLiteral("rss_before_mb"), median(rssBefore));
    add(QStringLiteral("rss_after_mb"), median(rssAfter));
    json << QStringLiteral("\"relayout_ms\":%1").arg(relayoutMs, 0, 'f', 2);
    add(QStringLiteral("startup_ms"), startupMs);
    add(QStringLiteral("startup_main_ms"), median(startupMain));
    add(QStringLiteral("startup_zorilka_idle_ms"), median(zorilkaIdle));

    const double r198 = ratio[QStringLiteral("big198")], w198 = warm[QStringLiteral("big198")];
    std::printf("\nGoals (informative):\n");
    std::printf("  cold 18x22 <= %.1f x floor   %6.2f x     %s\n", kGoalColdRatio, r198,
                qPrintable(verdict(r198 > 0 && r198 <= kGoalColdRatio)));
    std::printf("  warm 18x22 <= %.0f ms         %6.1f ms    %s\n", kGoalWarmMs, w198,
                qPrintable(verdict(w198 >= 0 && w198 <= kGoalWarmMs)));
    const QString big = QStringLiteral("big198");
    std::printf("  restart 18x22 <= %.1f x cold  %6.3f x     %s\n", kGoalRestartRatio, restartRatio[big],
                qPrintable(verdict(restartRatio[big] > 0 && restartRatio[big] <= kGoalRestartRatio)));
    std::printf("  restart 18x22 <= %.0f ms      %6.1f ms    %s\n", kGoalRestartMs, restart[big],
                qPrintable(verdict(restart[big] >= 0 && restart[big] <= kGoalRestartMs)));
    std::printf("  cold 18x22 <= %.2f x no store %6.3f x     %s\n", kGoalStoreCost, storeCost[big],
                qPrintable(verdict(storeCost[big] > 0 && storeCost[big] <= kGoalStoreCost)));
    std::printf("  peak RSS <= %.0f MB           %6.1f MB    %s\n", kGoalPeakMb, peak,
                qPrintable(verdict(peak >= 0 && peak <= kGoalPeakMb)));
    std::printf("  relayout <= %.0f ms            %6.2f ms    %s\n", kGoalRelayoutMs, relayoutMs,
                qPrintable(verdict(relayoutMs >= 0 && relayoutMs <= kGoalRelayoutMs)));
    std::printf("  start-up <= %.0f ms           %6.1f ms    %s\n", kGoalStartupMs, startupMs,
                qPrintable(verdict(startupMs >= 0 && startupMs <= kGoalStartupMs)));
    std::printf("bench-deal took %.0f s\n\n", msSince(benchStart) / 1000);
    std::printf("{%s}\n", qPrintable(json.join(',')));
    return failed ? 1 : 0;
}

// Two notes every headless run prints, which say nothing about the game.
QtMessageHandler defaultHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")) || message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    if (defaultHandler)
        defaultHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void usage()
{
    std::printf(
        "usage: bench-deal [--runs N] [--data DIR] [--drop-caches] [--zorilka PATH]\n"
        "  --runs N       runs per figure, the median is reported (default 3)\n"
        "  --data DIR     where the photos are generated once (default: build/bench-data)\n"
        "  --drop-caches  drop the OS page cache before every cold deal and floor (root only)\n"
        "  --zorilka PATH the program whose start-up is watched (default: ../zorilka)\n"
        "internal: --one-cold FOLDER --data DIR [--no-store], --one-startup PROGRAM_FOLDER\n");
}

}  // namespace

int main(int argc, char** argv)
{
    const qint64 mainNs = monotonicNs();
    // The benchmark is defined headless and silent; the script sets both too.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    defaultHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);

    Options options;
    options.data = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../bench-data"));
    QString oneCold, oneStartup;
    bool withStore = true;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--runs") && hasValue) {
            options.runs = std::max(1, args[++i].toInt());
        } else if (a == QLatin1String("--data") && hasValue) {
            options.data = QDir().absoluteFilePath(args[++i]);
        } else if (a == QLatin1String("--zorilka") && hasValue) {
            options.zorilka = QDir().absoluteFilePath(args[++i]);
        } else if (a == QLatin1String("--drop-caches")) {
            options.dropCaches = true;
        } else if (a == QLatin1String("--one-cold") && hasValue) {
            oneCold = args[++i];
        } else if (a == QLatin1String("--no-store")) {
            withStore = false;
        } else if (a == QLatin1String("--one-startup") && hasValue) {
            oneStartup = args[++i];
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }
    options.data = QDir::cleanPath(options.data);

    if (!oneStartup.isEmpty())
        return runOneStartup(app, oneStartup, mainNs);
    if (!oneCold.isEmpty())
        return runOneCold(QDir(options.data).filePath(QStringLiteral("program")), oneCold, withStore);
    return runBenchmark(options);
}
