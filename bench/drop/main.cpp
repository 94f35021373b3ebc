// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// bench-drop: a folder of 3,000 small pictures of one size (as a camera's
// BMPs or a burst of photos are; --png: PNGs, which the import turns into
// JPEG) dropped on the parent's window. Prints the
// time the plan takes (the duplicate check included) against one read of
// every file, the floor of any check that must look at each of them; the
// longest time the window's thread went without handling an event from the
// drop until the grid is filled; and how long closing the window takes in
// the middle of a copy; and the time from the drop until the window has
// counted every picture, against `cp` of the folder. Goals: planning under
// 1 s, stall <= 50 ms, closing <= 100 ms, counted within 20 s. The median of
// --runs (default 3) is quoted.
//
//   bench-drop [--runs N] [--count N] [--png]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../support/StallWatch.h"
#include "platform/media/JpegPictureMaker.h"
#include "platform/media/PictureDecoder.h"
#include "platform/media/ThumbnailStore.h"
#include "platform/ui/UserMessages.h"
#include "workshop/ImportJob.h"
#include "workshop/PictureImport.h"
#include "workshop/ui/WorkshopWindow.h"
#include "../support/Measures.h"

using namespace zk;

namespace {

using bench::median;

constexpr double kGoalPlanMs = 1000;
constexpr qint64 kGoalStallMs = 50;
constexpr qint64 kGoalCloseMs = 100;
constexpr qint64 kGoalImportMs = 20000;

// `count` distinct 64 x 48 pictures in `format` ("bmp", or "png", which the
// import turns into JPEG), every BMP of the same size in bytes.
QStringList makePictures(const QString& folder, int count, const QString& format)
{
    QDir().mkpath(folder);
    QStringList paths;
    QImage image(64, 48, QImage::Format_RGB888);
    for (int i = 0; i < count; ++i) {
        image.fill(QColor(i % 256, (i / 256) % 256, 128));
        image.setPixel(i % 64, 0, qRgb(255, 255, 255));
        const QString path = QStringLiteral("%1/IMG_%2.%3").arg(folder).arg(i, 5, 10, QLatin1Char('0')).arg(format);
        image.save(path, qPrintable(format.toUpper()));
        paths << path;
    }
    return paths;
}

double readAllMs(const QStringList& paths)
{
    QElapsedTimer t;
    t.start();
    qint64 bytes = 0;
    for (const QString& p : paths) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly))
            bytes += f.readAll().size();
    }
    return t.nsecsElapsed() / 1e6 + (bytes < 0 ? 1 : 0);
}

// `cp` of the whole folder into `target`, the floor of any copy.
qint64 cpMs(const QString& source, const QString& target)
{
    QElapsedTimer t;
    t.start();
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), source, target});
    if (!cp.waitForFinished(600000) || cp.exitCode() != 0) {
        std::fprintf(stderr, "bench-drop: cp failed\n");
        std::exit(1);
    }
    return t.elapsed();
}

double planMs(const QString& folder, const QStringList& paths, int* planned)
{
    QElapsedTimer t;
    t.start();
    const ImportPlan plan = PlanImport(folder, paths);
    const double ms = t.nsecsElapsed() / 1e6;
    *planned = int(plan.items.size());
    return ms;
}

struct WindowRun {
    qint64 importMs = 0;  // from the drop to the report: every picture counted
    qint64 stall = 0;
    double cpuStall = 0;
    int added = 0;
    qint64 closeMs = 0;
};

WindowRun dropOnWindow(const QString& source, const QString& program, const QString& cache)
{
    StoredPictureDecoder decoder(std::make_unique<FilePictureDecoder>(), std::make_unique<ThumbnailStore>(cache));
    StorePictureKeeper keeper(decoder);
    JpegPictureMaker maker;
    BoxMessages messages;  // a failure goes to standard error
    messages.logOnly();
    WorkshopServices services(messages);
    services.programFolder = program;
    services.thumbnails = &decoder;
    services.maker = &maker;
    services.keeper = &keeper;
    WindowRun run;
    {
        WorkshopWindow window(services);
        window.setFolder(program + QStringLiteral("/2"));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fprintf(stderr, "bench-drop: the window was never exposed\n");
            std::exit(1);
        }
        QSignalSpy finished(&window, &WorkshopWindow::copyFinished);
        bench::StallWatch watch;
        QElapsedTimer importing;
        importing.start();
        window.addFiles({source});
        if (!finished.wait(600000)) {
            std::fprintf(stderr, "bench-drop: the copy never ended\n");
            std::exit(1);
        }
        run.importMs = importing.elapsed();
        QTest::qWait(1500);  // the grid fills with thumbnails
        run.stall = watch.longest();
        run.cpuStall = watch.longestCpu();
        run.added = int(window.pictureNames().size());

        // The same drop into another folder, closed in the middle.
        window.setFolder(program + QStringLiteral("/3"));
        window.addFiles({source});
        QTest::qWait(300);
        QElapsedTimer closing;
        closing.start();
        window.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        run.closeMs = closing.elapsed();
    }
    if (!ImportJob::waitForAll(30000))
        std::fprintf(stderr, "bench-drop: the cancelled copy did not end\n");
    decoder.store().flush();
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    int runs = 3, count = 3000;
    QString format = QStringLiteral("bmp");
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--count") && i + 1 < args.size())
            count = std::max(2, args[++i].toInt());
        else if (args[i] == QLatin1String("--png"))
            format = QStringLiteral("png");
        else {
            std::fprintf(stderr, "usage: bench-drop [--runs N] [--count N] [--png]\n");
            return 2;
        }
    }
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("camera"));
    const QStringList paths = makePictures(source, count, format);
    std::printf("bench-drop: %d %s pictures of 64 x 48, %lld bytes the first\n", count, qPrintable(format.toUpper()),
                QFileInfo(paths.first()).size());
    readAllMs(paths);  // the page cache holds them from here on

    std::vector<double> reads, plans, cpuStalls;
    std::vector<qint64> stalls, closes, imports, cps;
    for (int r = 0; r < runs; ++r) {
        const QString program = work.filePath(QStringLiteral("program%1").arg(r));
        QDir().mkpath(program + QStringLiteral("/1"));
        QDir().mkpath(program + QStringLiteral("/2"));
        reads.push_back(readAllMs(paths));
        int planned = 0;
        plans.push_back(planMs(program + QStringLiteral("/2"), paths, &planned));
        if (planned != count) {
            std::fprintf(stderr, "bench-drop: %d of %d planned\n", planned, count);
            return 1;
        }
        const WindowRun w = dropOnWindow(source, program, work.filePath(QStringLiteral("cache%1").arg(r)));
        if (w.added != count) {
            std::fprintf(stderr, "bench-drop: %d of %d added\n", w.added, count);
            return 1;
        }
        stalls.push_back(w.stall);
        cpuStalls.push_back(w.cpuStall);
        closes.push_back(w.closeMs);
        imports.push_back(w.importMs);
        cps.push_back(cpMs(source, work.filePath(QStringLiteral("cp%1").arg(r))));
        QDir(work.filePath(QStringLiteral("cp%1").arg(r))).removeRecursively();
        std::printf("  run %d: read all %.1f ms, plan %.1f ms (%.2f x), longest stall %lld ms (%.1f ms of CPU), "
                    "close during a copy %lld ms; dropped to counted %lld ms, cp %lld ms (%.1f x)\n",
                    r + 1, reads.back(), plans.back(), plans.back() / std::max(0.001, reads.back()),
                    qlonglong(w.stall), w.cpuStall, qlonglong(w.closeMs), qlonglong(w.importMs), qlonglong(cps.back()),
                    double(w.importMs) / std::max<qint64>(1, cps.back()));
        QDir(program).removeRecursively();
    }
    const double read = median(reads), plan = median(plans);
    const qint64 stall = median(stalls), close = median(closes), imported = median(imports), cp = median(cps);
    std::printf("median: plan %.1f ms = %.2f x one read of every file (goal < %.0f ms); longest stall %lld ms, "
                "%.1f ms of CPU (goal <= %lld ms); close during a copy %lld ms (goal <= %lld ms); dropped to counted "
                "%lld ms (goal <= %lld ms), %.1f x cp\n",
                plan, plan / std::max(0.001, read), kGoalPlanMs, qlonglong(stall), median(cpuStalls),
                qlonglong(kGoalStallMs), qlonglong(close), qlonglong(kGoalCloseMs), qlonglong(imported),
                qlonglong(kGoalImportMs), double(imported) / std::max<qint64>(1, cp));
    return plan < kGoalPlanMs && stall <= kGoalStallMs && close <= kGoalCloseMs && imported <= kGoalImportMs ? 0 : 3;
}
