// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// bench-workshop: adding the 198 twelve-megapixel phone photos of the
// 18 x 22 folder to a free folder through the parent's window, opened from
// the game's menu on a game of four pictures, as a parent does: the grid
// "18 Х 22" is chosen, the photos come through the file dialog, and 3 s
// after the window has counted them "Закрыть" is pressed, while the picture
// store is still being filled. Prints the import's time (from the choice of
// the files to the report: the pictures are in the folder and playable)
// against `cp` of the same files into a folder of the same disk in the same
// run, and the longest time the window's thread went without handling an
// event meanwhile (a timer asks to be served every 10 ms). Then, from the
// press of "Закрыть": the time until the new board's covers are drawn, and
// until the board is dealt and takes clicks, against the decode floor of the
// same files (libjpeg-turbo at the deal's DCT scale, one thread per core) in
// the same run, with the longest stall of the window's thread meanwhile.
// Each run copies into a fresh folder, after `sync` has written the earlier
// copies out, the two copies taking turns at going first; the first `cp`
// only warms the page cache for reading and is not counted. The median run
// of --runs (default 3) is quoted.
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
#include "settings/GridSize.h"
#include "workshop/ui/WorkshopWindow.h"
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include "../support/Measures.h"

using namespace zk;

namespace {

using bench::median;
using bench::scaleFor;

constexpr double kGoalRatio = 2.0;
constexpr qint64 kGoalStallMs = 50;
constexpr double kGoalDealRatio = 0.1;
// After "Закрыть" the window's thread also tears the parent's window down,
// which waits for the one thumbnail it is decoding.
constexpr qint64 kGoalCloseStallMs = 250;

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
    qint64 stall = 0;
    double cpuStall = 0;
    int added = 0;
    double drawMs = 0;      // from "Закрыть" until the new board's covers are drawn
    double playableMs = 0;  // from "Закрыть" until the board is dealt
    qint64 closeStall = 0;  // the longest stall from "Закрыть" until then
    double floorMs = 0;
    int cs = 0;
};

// The file dialog, answered at once with the photos.
class GivenFiles final : public PictureChooser {
public:
    explicit GivenFiles(QStringList files) : files_(std::move(files)) {}
    QStringList choose(QWidget*) override { return files_; }

private:
    QStringList files_;
};

// Notes the first time the board is painted with `cells` cells.
class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget* view, const MainWindow& window, size_t cells)
        : window_(window), cells_(cells)
    {
        view->installEventFilter(this);
    }
    void start() { clock_.start(); }
    double ms() const { return ms_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && clock_.isValid() && ms_ < 0 && window_.board().cells.size() == cells_)
            ms_ = clock_.nsecsElapsed() / 1e6;
        return false;
    }

private:
    const MainWindow& window_;
    size_t cells_;
    QElapsedTimer clock_;
    double ms_ = -1;
};

// Four small pictures, 2 x 2: the game before the parent's window opens.
void makeSmallGame(const QString& folder)
{
    QDir().mkpath(folder);
    for (int i = 0; i < 4; ++i) {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 90, 200, 220));
        image.save(QStringLiteral("%1/%2.jpg").arg(folder).arg(QChar(u'a' + i)), "JPG");
    }
    QFile ini(folder + QStringLiteral("/sys.ini"));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[SETTINGS]\r\nCellTabl=2 X 2\r\n") <= 0) {
        std::fprintf(stderr, "bench-workshop: cannot write %s\n", qPrintable(ini.fileName()));
        std::exit(1);
    }
}

template <typename T>
T* childOf(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(QLatin1String(name));
    if (!child) {
        std::fprintf(stderr, "bench-workshop: the parent's window has no %s\n", name);
        std::exit(1);
    }
    return child;
}

// In the parent's window, opened from the menu: the free folder "2", the
// grid 18 x 22, the photos through the file dialog; "Закрыть" 3 s after
// the report.
void fillAndClose(WorkshopWindow& window, const QString& program, WindowRun* out, FirstPaint* paint,
                  std::unique_ptr<StallWatch>* afterClose, QElapsedTimer* sinceClose)
{
    WindowRun& run = *out;
    window.setFolder(program + QStringLiteral("/2"));
    auto* grid = childOf<QComboBox>(&window, "gridSize");
    const int at = grid->findText(GridSize{18, 22}.Caption());
    if (at < 0) {
        std::fprintf(stderr, "bench-workshop: no grid 18 x 22 offered\n");
        std::exit(1);
    }
    grid->setCurrentIndex(at);
    emit grid->activated(at);
    QSignalSpy finished(&window, &WorkshopWindow::copyFinished);
    StallWatch watch;
    QElapsedTimer t;
    t.start();
    childOf<QPushButton>(&window, "addButton")->click();
    if (!finished.wait(600000)) {
        std::fprintf(stderr, "bench-workshop: the copy never ended\n");
        std::exit(1);
    }
    run.ms = t.elapsed();
    run.added = int(window.pictureNames().size());
    // The parent reads the count and closes the window: the grid fills with
    // thumbnails meanwhile, and the store goes on being filled after it.
    QTest::qWait(3000);
    run.stall = watch.longest();
    run.cpuStall = watch.longestCpu();
    *afterClose = std::make_unique<StallWatch>();
    paint->start();
    sinceClose->start();
    childOf<QPushButton>(&window, "closeButton")->click();
}

WindowRun timeWindow(const QStringList& photos, const QString& program, const QString& cache)
{
    // The program's own services, the store in a folder of this run.
    int boxes = 0;
    MainWindowServices all = MainWindowServices::real(program);
    all.messages = std::make_unique<PrintedMessages>(&boxes);
    all.pictureChooser = std::make_unique<GivenFiles>(photos);
    all.decoder = std::make_unique<StoredPictureDecoder>(std::make_unique<FilePictureDecoder>(),
                                                         std::make_unique<ThumbnailStore>(cache));
    makeSmallGame(program + QStringLiteral("/8"));
    WindowRun run;
    MainWindow w(std::move(all));
    w.LoadStartSettings();
    w.resize(1292, 859);
    w.show();
    if (!QTest::qWaitFor([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 5000)) {
        std::fprintf(stderr, "bench-workshop: the game's window was never exposed\n");
        std::exit(1);
    }
    QTest::qWait(100);  // the first activation runs from the event loop
    w.folders().PendingFolder = program + QStringLiteral("/8");
    w.ActionRunExecute();
    if (w.board().cells.size() != 4) {
        std::fprintf(stderr, "bench-workshop: the game of four was not dealt\n");
        std::exit(1);
    }
    boxes = 0;

    FirstPaint paint(w.boardView(), w, 18 * 22);
    std::unique_ptr<StallWatch> afterClose;
    QElapsedTimer sinceClose;
    QTimer::singleShot(0, &w, [&] {
        auto* window = qobject_cast<WorkshopWindow*>(QApplication::activeModalWidget());
        if (!window) {
            std::fprintf(stderr, "bench-workshop: the parent's window did not open\n");
            std::exit(1);
        }
        fillAndClose(*window, program, &run, &paint, &afterClose, &sinceClose);
    });
    // As the menu opens it: the game of the folder just filled starts when
    // the window closes, before this returns.
    w.openWorkshop();
    if (!afterClose || boxes > 0 || w.board().cells.size() != 18 * 22) {
        std::fprintf(stderr, "bench-workshop: the deal failed (%zu cells)\n", w.board().cells.size());
        std::exit(1);
    }
    run.closeStall = afterClose->longest();
    run.playableMs = sinceClose.nsecsElapsed() / 1e6;
    run.drawMs = paint.ms();
    run.cs = w.boardView()->boardGeometry().CS;
    QStringList added;
    const QString folder = program + QStringLiteral("/2");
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
    std::vector<qint64> cps, windows, stalls, closeStalls;
    std::vector<double> cpuStalls, drawRatios, draws, playables, floors;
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
        stalls.push_back(w.stall);
        cpuStalls.push_back(w.cpuStall);
        closeStalls.push_back(w.closeStall);
        draws.push_back(w.drawMs);
        playables.push_back(w.playableMs);
        floors.push_back(w.floorMs);
        drawRatios.push_back(w.drawMs / std::max(0.001, w.floorMs));
        std::printf("  run %d: cp %lld ms, window %lld ms (%.2f x), longest stall %lld ms (%.1f ms of CPU); "
                    "after \"Закрыть\": 18 x 22 covers drawn %.1f ms, dealt %.1f ms, longest stall %lld ms; "
                    "decode floor %.1f ms (CS %d): drawn/floor %.3f x, dealt/floor %.2f x\n",
                    r + 1, qlonglong(cps.back()), qlonglong(w.ms), double(w.ms) / std::max<qint64>(1, cps.back()),
                    qlonglong(w.stall), w.cpuStall, w.drawMs, w.playableMs, qlonglong(w.closeStall), w.floorMs, w.cs,
                    drawRatios.back(), w.playableMs / std::max(0.001, w.floorMs));
    }
    const qint64 cp = median(cps), win = median(windows), stall = median(stalls), closeStall = median(closeStalls);
    const double ratio = double(win) / std::max<qint64>(1, cp);
    const double drawRatio = median(drawRatios);
    std::printf("median: cp %lld ms, window %lld ms, import/cp %.2f x (goal <= %.1f x); longest stall %lld ms, "
                "%.1f ms of CPU (goal <= %lld ms); after \"Закрыть\": covers drawn %.1f ms, dealt %.1f ms, "
                "longest stall %lld ms (goal <= %lld ms); decode floor %.1f ms, drawn/floor %.3f x (goal <= %.1f x)\n",
                qlonglong(cp), qlonglong(win), ratio, kGoalRatio, qlonglong(stall), median(cpuStalls),
                qlonglong(kGoalStallMs), median(draws), median(playables), qlonglong(closeStall),
                qlonglong(kGoalCloseStallMs), median(floors), drawRatio, kGoalDealRatio);
    return ratio <= kGoalRatio && stall <= kGoalStallMs && closeStall <= kGoalCloseStallMs
                   && drawRatio <= kGoalDealRatio
               ? 0
               : 3;
}
