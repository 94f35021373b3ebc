// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// bench-workshop: adding the 198 twelve-megapixel phone photos of the
// 18 x 22 folder to a game folder through the parent's window, against `cp`
// of the same files into a folder of the same disk in the same run, and the
// longest time the window's thread went without handling an event meanwhile
// (a timer asks to be served every 10 ms). The import's time runs from the
// drop to its report: the pictures are in the folder and playable. Their
// decode for the picture store goes on behind it on the store's threads, so
// the time until the store holds every picture is printed as a third figure,
// against the same `cp` (a deal before then decodes what is not kept yet,
// each picture once). Once the store holds them, the game's first 18 x 22
// deal of the folder just made, in the same process and with the same
// picture store (as after "Закрыть"), against the decode floor of the same
// files (libjpeg-turbo at the deal's DCT scale, one thread per core) in the
// same run. Each run copies into a fresh folder, after `sync` has written
// the earlier copies out, the two copies taking turns at going first; the
// first `cp` only warms the page cache for reading and is not counted. The
// median run of --runs (default 3) is quoted.
//
//   bench-workshop [--runs N] [--data DIR]
#include <QApplication>
#include <QWindow>
#include <turbojpeg.h>
#include <atomic>
#include <thread>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

#include "../deal/PhotoSet.h"
#include "../support/StallWatch.h"
#include "app/MainWindow.h"
#include "memory/BoardGeometry.h"
#include "memory/ui/BoardView.h"
#include "platform/ui/UserMessages.h"
#include "platform/media/JpegPictureMaker.h"
#include "platform/media/PictureDecoder.h"
#include "platform/media/ThumbnailStore.h"
#include "workshop/ui/WorkshopWindow.h"
#include "../support/Measures.h"

using namespace zk;

namespace {

using bench::median;
using bench::scaleFor;

constexpr double kGoalRatio = 2.0;
constexpr qint64 kGoalStallMs = 50;
constexpr double kGoalDealRatio = 0.1;

using bench::StallWatch;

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
        std::fprintf(stderr, "bench-workshop: a box: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
    int* count_;
};

// The decode floor: read, parse the header and decode at the deal's DCT
// scale on one thread per core, nothing else; milliseconds of wall time.
double floorMs(const QStringList& paths, int cs)
{
    const int threads = std::max(1, int(std::thread::hardware_concurrency()));
    std::atomic<int> next{0};
    QElapsedTimer t;
    t.start();
    std::vector<std::thread> pool;
    for (int k = 0; k < threads; ++k)
        pool.emplace_back([&] {
            tjhandle handle = tjInitDecompress();
            for (int i; (i = next++) < paths.size();) {
                QFile file(paths[i]);
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray data = file.readAll();
                const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
                int width = 0, height = 0, subsampling = 0, colorspace = 0;
                if (tjDecompressHeader3(handle, bytes, data.size(), &width, &height, &subsampling, &colorspace) != 0)
                    continue;
                const tjscalingfactor f = scaleFor(width, height, cs);
                const int w = TJSCALED(width, f), h = TJSCALED(height, f);
                std::vector<unsigned char> pixels(size_t(w) * h * 4);
                tjDecompress2(handle, bytes, data.size(), pixels.data(), w, w * 4, h, TJPF_BGRA, 0);
            }
            tjDestroy(handle);
        });
    for (std::thread& th : pool)
        th.join();
    return t.nsecsElapsed() / 1e6;
}

// Writes what earlier copies left in the page cache to the disk, so that
// neither copy pays for the other's.
void settle() { QProcess::execute(QStringLiteral("sync"), {}); }

// `cp` of the photos, one run per source folder (their names overlap) into
// a folder of its own each.
qint64 timeCp(const QStringList& photos, const QString& target)
{
    QMap<QString, QStringList> byFolder;
    for (const QString& p : photos)
        byFolder[QFileInfo(p).dir().dirName()] << p;
    qint64 ms = 0;
    for (auto it = byFolder.begin(); it != byFolder.end(); ++it) {
        const QString into = target + QLatin1Char('/') + it.key();
        QDir().mkpath(into);
        QElapsedTimer t;
        t.start();
        QProcess cp;
        cp.start(QStringLiteral("cp"), it.value() + QStringList{into});
        if (!cp.waitForFinished(600000) || cp.exitCode() != 0) {
            std::fprintf(stderr, "bench-workshop: cp failed: %s\n", cp.readAllStandardError().constData());
            std::exit(1);
        }
        ms += t.elapsed();
    }
    return ms;
}

struct WindowRun {
    qint64 ms = 0;
    qint64 warmMs = 0;  // from the drop until the store holds every picture
    qint64 stall = 0;
    double cpuStall = 0;
    int added = 0;
    double dealMs = 0;
    double floorMs = 0;
    int cs = 0;
};

// The game's first deal of `folder`, 18 x 22, with the services the import used.
void timeFirstDeal(MainWindowServices services, const QString& folder, int* boxes, WindowRun* run)
{
    MainWindow w(std::move(services));
    w.LoadStartSettings();
    w.resize(1292, 859);
    w.show();
    if (!QTest::qWaitFor([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 5000)) {
        std::fprintf(stderr, "bench-workshop: the game's window was never exposed\n");
        std::exit(1);
    }
    QTest::qWait(100);  // the first activation runs from the event loop
    *boxes = 0;
    w.folders().PendingFolder = folder;
    QElapsedTimer t;
    t.start();
    w.ActionRunExecute();
    w.boardView()->repaint();  // every cell drawn: the last cell is ready
    run->dealMs = t.nsecsElapsed() / 1e6;
    if (*boxes > 0 || w.board().cells.size() != 18 * 22) {
        std::fprintf(stderr, "bench-workshop: the deal failed (%zu cells)\n", w.board().cells.size());
        std::exit(1);
    }
    run->cs = w.boardView()->boardGeometry().CS;
}

// Adds `photos` to the folder "2" of `program` through the parent's window.
void importThroughWindow(const WorkshopServices& services, const ThumbnailStore& store, const QStringList& photos,
                         const QString& program, WindowRun* out)
{
    WindowRun& run = *out;
    WorkshopWindow window(services);
    window.setFolder(program + QStringLiteral("/2"));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "bench-workshop: the window was never exposed\n");
        std::exit(1);
    }
    QSignalSpy finished(&window, &WorkshopWindow::copyFinished);
    StallWatch watch;
    QElapsedTimer t;
    t.start();
    window.addFiles(photos);
    if (!finished.wait(600000)) {
        std::fprintf(stderr, "bench-workshop: the copy never ended\n");
        std::exit(1);
    }
    run.ms = t.elapsed();
    if (!QTest::qWaitFor([&] { return store.awaitAllExpected(0); }, 600000)) {
        std::fprintf(stderr, "bench-workshop: the store was never filled\n");
        std::exit(1);
    }
    run.warmMs = t.elapsed();
    // The grid fills with thumbnails after the copy: the window must keep
    // answering through that too.
    QTest::qWait(1500);
    run.stall = watch.longest();
    run.cpuStall = watch.longestCpu();
    run.added = int(window.pictureNames().size());
}

WindowRun timeWindow(const QStringList& photos, const QString& program, const QString& cache)
{
    // The program's own services, the store in a folder of this run.
    int boxes = 0;
    MainWindowServices all = MainWindowServices::real(program);
    all.messages = std::make_unique<PrintedMessages>(&boxes);
    auto stored = std::make_unique<StoredPictureDecoder>(std::make_unique<FilePictureDecoder>(),
                                                         std::make_unique<ThumbnailStore>(cache));
    const ThumbnailStore& store = stored->store();
    all.decoder = std::move(stored);
    const WorkshopServices services = all.forWorkshop(program, QString());
    WindowRun run;
    importThroughWindow(services, store, photos, program, &run);
    const QString folder = program + QStringLiteral("/2");
    QFile ini(folder + QStringLiteral("/sys.ini"));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[SETTINGS]\r\nCellTabl=18 X 22\r\n") <= 0) {
        std::fprintf(stderr, "bench-workshop: cannot write %s\n", qPrintable(ini.fileName()));
        std::exit(1);
    }
    ini.close();
    timeFirstDeal(std::move(all), folder, &boxes, &run);
    QStringList added;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files))
        added << folder + QLatin1Char('/') + name;
    run.floorMs = floorMs(added, run.cs);
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    int runs = 3;
    QString data = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-data"));
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--data") && i + 1 < args.size())
            data = args[++i];
        else {
            std::fprintf(stderr, "usage: bench-workshop [--runs N] [--data DIR]\n");
            return 2;
        }
    }
    QString error;
    const QString set = bench::ensurePhotoSet(data, &error);
    if (set.isEmpty()) {
        std::fprintf(stderr, "bench-workshop: %s\n", qPrintable(error));
        return 1;
    }
    QStringList photos;
    for (const bench::PhotoFolder& f : bench::photoFolders()) {
        if (f.cells != 18 * 22)
            continue;
        QDir dir(set + QLatin1Char('/') + f.name);
        for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
            photos << dir.filePath(name);
    }
    qint64 bytes = 0;
    for (const QString& p : photos)
        bytes += QFileInfo(p).size();
    std::printf("bench-workshop: %lld photos of 4000 x 3000, %.0f MB\n", qlonglong(photos.size()), bytes / 1e6);

    // Both copies go to the same disk: a folder beside the photo set.
    QTemporaryDir work(QDir(data).filePath(QStringLiteral("workshop-XXXXXX")));
    timeCp(photos, work.filePath(QStringLiteral("warm")));
    std::vector<qint64> cps, windows, stalls, warms;
    std::vector<double> cpuStalls, dealRatios, deals, floors;
    for (int r = 0; r < runs; ++r) {
        // Turn about which copy goes first, so that neither always meets
        // what the other left for the disk to do.
        const QString program = work.filePath(QStringLiteral("program%1").arg(r));
        QDir().mkpath(program + QStringLiteral("/1"));
        WindowRun w;
        if (r % 2 == 1) {
            settle();
            w = timeWindow(photos, program, work.filePath(QStringLiteral("cache%1").arg(r)));
        }
        settle();
        cps.push_back(timeCp(photos, work.filePath(QStringLiteral("cp%1").arg(r))));
        if (r % 2 == 0) {
            settle();
            w = timeWindow(photos, program, work.filePath(QStringLiteral("cache%1").arg(r)));
        }
        if (w.added != photos.size()) {
            std::fprintf(stderr, "bench-workshop: %d of %lld photos added\n", w.added, qlonglong(photos.size()));
            return 1;
        }
        QDir(program).removeRecursively();
        QDir(work.filePath(QStringLiteral("cp%1").arg(r))).removeRecursively();
        windows.push_back(w.ms);
        warms.push_back(w.warmMs);
        stalls.push_back(w.stall);
        cpuStalls.push_back(w.cpuStall);
        deals.push_back(w.dealMs);
        floors.push_back(w.floorMs);
        dealRatios.push_back(w.dealMs / std::max(0.001, w.floorMs));
        std::printf("  run %d: cp %lld ms, window %lld ms (%.2f x), store filled %lld ms (%.2f x), longest stall %lld ms "
                    "(%.1f ms of CPU); first 18 x 22 deal %.1f ms, decode floor %.1f ms (CS %d): %.3f x\n",
                    r + 1, qlonglong(cps.back()), qlonglong(w.ms), double(w.ms) / std::max<qint64>(1, cps.back()),
                    qlonglong(w.warmMs), double(w.warmMs) / std::max<qint64>(1, cps.back()), qlonglong(w.stall),
                    w.cpuStall, w.dealMs, w.floorMs, w.cs, dealRatios.back());
    }
    const qint64 cp = median(cps), win = median(windows), stall = median(stalls), warm = median(warms);
    const double ratio = double(win) / std::max<qint64>(1, cp);
    const double dealRatio = median(dealRatios);
    std::printf("median: cp %lld ms, window %lld ms, import/cp %.2f x (goal <= %.1f x); store filled %lld ms, "
                "%.2f x cp; longest stall %lld ms, "
                "%.1f ms of CPU (goal <= %lld ms); first deal after import %.1f ms, decode floor %.1f ms, "
                "first deal/decode floor %.3f x (goal <= %.1f x)\n",
                qlonglong(cp), qlonglong(win), ratio, kGoalRatio, qlonglong(warm), double(warm) / std::max<qint64>(1, cp),
                qlonglong(stall), median(cpuStalls),
                qlonglong(kGoalStallMs), median(deals), median(floors), dealRatio, kGoalDealRatio);
    return ratio <= kGoalRatio && stall <= kGoalStallMs && dealRatio <= kGoalDealRatio ? 0 : 3;
}
