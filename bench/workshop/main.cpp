// bench-workshop: adding 200 twelve-megapixel phone photos to a game folder
// through the parent's window, against `cp` of the same files into a folder
// of the same disk in the same run, and the longest time the window's thread
// went without handling an event meanwhile (a timer asks to be served every
// 10 ms). Each run copies into a fresh folder, after `sync` has written the
// earlier copies out, the two copies taking turns at going first; the first
// `cp` only warms the page cache for reading and is not counted. The median run of --runs (default 3) is
// quoted.
//
//   bench-workshop [--runs N] [--data DIR]
#include <QApplication>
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
#include "platform/media/JpegPictureMaker.h"
#include "platform/media/PictureDecoder.h"
#include "platform/media/ThumbnailStore.h"
#include "workshop/ui/WorkshopWindow.h"

using namespace zk;

namespace {

constexpr int kPhotos = 200;
constexpr double kGoalRatio = 1.3;
constexpr qint64 kGoalStallMs = 50;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The longest stretch between two events the GUI thread handled, in wall
// clock and in the thread's own CPU time: on a shared machine the first
// also holds the time slices other processes took, the second only the
// window's own work.
class StallWatch : public QObject {
public:
    StallWatch()
    {
        qApp->installEventFilter(this);
        startTimer(10, Qt::PreciseTimer);
        clock_.start();
        last_ = clock_.elapsed();
        lastCpu_ = threadCpuMs();
    }
    ~StallWatch() override { qApp->removeEventFilter(this); }
    qint64 longest() const { return std::max(gap_, clock_.elapsed() - last_); }
    double longestCpu() const { return std::max(cpuGap_, threadCpuMs() - lastCpu_); }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        const qint64 now = clock_.elapsed();
        gap_ = std::max(gap_, now - last_);
        last_ = now;
        const double cpu = threadCpuMs();
        cpuGap_ = std::max(cpuGap_, cpu - lastCpu_);
        lastCpu_ = cpu;
        return false;
    }
    void timerEvent(QTimerEvent*) override {}

private:
    QElapsedTimer clock_;
    qint64 last_ = 0, gap_ = 0;
    double lastCpu_ = 0, cpuGap_ = 0;
};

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
};

WindowRun timeWindow(const QStringList& photos, const QString& program, const QString& cache)
{
    StoredPictureDecoder decoder(std::make_unique<FilePictureDecoder>(), std::make_unique<ThumbnailStore>(cache));
    JpegPictureMaker maker;
    WorkshopServices services;
    services.programFolder = program;
    services.thumbnails = &decoder;
    services.maker = &maker;
    WorkshopWindow window(services);
    window.setFolder(program + QStringLiteral("/2"));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "bench-workshop: the window was never exposed\n");
        std::exit(1);
    }
    QSignalSpy finished(&window, &WorkshopWindow::copyFinished);
    WindowRun run;
    StallWatch watch;
    QElapsedTimer t;
    t.start();
    window.addFiles(photos);
    if (!finished.wait(600000)) {
        std::fprintf(stderr, "bench-workshop: the copy never ended\n");
        std::exit(1);
    }
    run.ms = t.elapsed();
    // The grid fills with thumbnails after the copy: the window must keep
    // answering through that too.
    QTest::qWait(1500);
    run.stall = watch.longest();
    run.cpuStall = watch.longestCpu();
    run.added = int(window.pictureNames().size());
    return run;
}

template <typename T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
        QDir dir(set + QLatin1Char('/') + f.name);
        for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
            if (photos.size() < kPhotos)
                photos << dir.filePath(name);
    }
    qint64 bytes = 0;
    for (const QString& p : photos)
        bytes += QFileInfo(p).size();
    std::printf("bench-workshop: %lld photos of 4000 x 3000, %.0f MB\n", qlonglong(photos.size()), bytes / 1e6);

    // Both copies go to the same disk: a folder beside the photo set.
    QTemporaryDir work(QDir(data).filePath(QStringLiteral("workshop-XXXXXX")));
    timeCp(photos, work.filePath(QStringLiteral("warm")));
    std::vector<qint64> cps, windows, stalls;
    std::vector<double> cpuStalls;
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
        std::printf("  run %d: cp %lld ms, window %lld ms (%.2f x), longest stall %lld ms (%.1f ms of CPU)\n", r + 1,
                    qlonglong(cps.back()), qlonglong(w.ms), double(w.ms) / std::max<qint64>(1, cps.back()),
                    qlonglong(w.stall), w.cpuStall);
    }
    const qint64 cp = median(cps), win = median(windows), stall = median(stalls);
    const double ratio = double(win) / std::max<qint64>(1, cp);
    std::printf("median: cp %lld ms, window %lld ms, ratio %.2f x (goal <= %.1f x); longest stall %lld ms, "
                "%.1f ms of CPU (goal <= %lld ms)\n",
                qlonglong(cp), qlonglong(win), ratio, kGoalRatio, qlonglong(stall), median(cpuStalls),
                qlonglong(kGoalStallMs));
    return ratio <= kGoalRatio && stall <= kGoalStallMs ? 0 : 3;
}
