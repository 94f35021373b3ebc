// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// bench-journal: a child's journal of five years of daily play.
//  1. The page "Успехи" over 100,000 lines, through the real page: from the
//     tab chosen (ProgressPage::reload) to every figure shown, and the
//     longest the window's thread went without handling an event meanwhile,
//     against the bare read of the file's bytes in the same run (goal: shown
//     within 200 ms, the window never held 50 ms; on a loaded machine the
//     CPU time of all threads is what an idle one takes); the same for 100,000
//     lines of distinct folders, and the memory a sparse journal of a
//     gigabyte takes;
//  2. a game end with a child chosen (the folder's record, the child's record
//     and the journal line) against the same game end without a child
//     (the folder's record alone), on the same disk (budget: 1 ms more).
//   bench-journal [FOLDER]
// FOLDER (default: a temporary folder) should lie on the disk to measure.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "../support/Measures.h"
#include "../support/StallWatch.h"
#include "children/ChildRecords.h"
#include "children/Children.h"
#include "children/Figures.h"
#include "children/Journal.h"
#include "children/ui/ProgressPage.h"
#include "memory/Records.h"
#include "platform/FileLock.h"
#include "platform/Ini.h"

using namespace zk;

namespace {

using bench::median;

constexpr double kGoalShownMs = 200;
constexpr qint64 kGoalStallMs = 50;

// Five years of play, about 55 lines a day: games of a few grids in ten
// folders and words of forty in each; or, `distinct`, every line in a
// folder of its own.
QByteArray fiveYears(int lines, bool distinct = false)
{
    QByteArray bytes = JournalHeader();
    const QDate first = QDate::currentDate().addDays(-5 * 365);
    const char* words[] = {"кот", "собака", "машина", "дом", "мяч", "кукла", "ёжик", "лиса"};
    for (int i = 0; i < lines; ++i) {
        JournalEntry e;
        e.setWhen(QDateTime(first.addDays(qint64(i) * 5 * 365 / lines), QTime(9, 0).addSecs(i % 30000)));
        e.folder = distinct ? QStringLiteral("Папка %1").arg(i) : QString::number(1 + i % 10);
        e.seconds = 20 + i % 97;
        if (i % 3) {
            e.kind = PlayKind::Word;
            e.word = QString::fromUtf8(words[i % 8]) + QString::number(i % 5);
            e.tilesMoved = 5 + i % 4;
            e.tilesTakenBack = i % 3;
        } else {
            e.kind = PlayKind::Memory;
            e.rows = 2 + i % 3;
            e.cols = 2 + i % 3;
            e.clicks = 8 + i % 40;
            e.newRecord = i % 50 == 0;
        }
        bytes += JournalLine(e);
    }
    return bytes;
}

// The folder's record: what every game end does, child or not.
void folderRecord(const QString& sysIni, int clicks, int seconds)
{
    const SettingsFileLock lock(sysIni);
    IniFile ini(sysIni);
    const std::optional<Record> stored = ParseRecord(ini.read("SETTINGS", "R4x4", "нет"));
    if (!stored || BeatsRecord(clicks, seconds, *stored))
        ini.write("SETTINGS", "R4x4", RecordText(clicks, seconds));
}

// The peak of the process's resident memory, in MB.
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Shown {
    double ms = 0;        // from reload() to the figures shown
    double cpuMs = 0;     // the CPU time of all threads meanwhile: the time on an idle machine
    qint64 stallMs = 0;   // the window's longest time without an event meanwhile
    double stallCpuMs = 0;
};

// The tab chosen: the page reads again and shows what it read.
Shown choose(ProgressPage& page)
{
    Shown s;
    bench::StallWatch watch;
    QElapsedTimer t;
    t.start();
    const double cpu = processCpuMs();
    page.reload();
    while (page.reading())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();  // the charts painted
    s.ms = t.nsecsElapsed() / 1e6;
    s.cpuMs = processCpuMs() - cpu;
    s.stallMs = watch.longest();
    s.stallCpuMs = watch.longestCpu();
    return s;
}

// The page over a program folder whose one child has `journal`: the first
// showing, then the median of choosing the tab seven times.
void measurePage(const char* what, const QString& program, const QByteArray& journal, double bareMs)
{
    QDir(program).removeRecursively();
    ChildrenStore store(program);
    const Child child = store.add(QStringLiteral("Аня"), 0);
    {
        QFile f(store.journalFile(child.id));
        if (!f.open(QIODevice::WriteOnly) || f.write(journal) != journal.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            std::exit(1);
        }
    }
    QElapsedTimer t;
    t.start();
    ProgressPage page(program, ChildrenServices::real());
    page.resize(1100, 800);
    page.show();
    const double made = t.nsecsElapsed() / 1e6;
    std::vector<double> ms, work, stall, cpu;
    for (int run = 0; run < 7; ++run) {
        const Shown s = choose(page);
        ms.push_back(s.ms);
        work.push_back(s.cpuMs);
        stall.push_back(double(s.stallMs));
        cpu.push_back(s.stallCpuMs);
    }
    const double shown = median(ms);
    const double busy = median(work);
    std::printf("%s: page made in %.1f ms; shown %.1f ms after the tab is chosen, %.1f ms of CPU (bare read %.1f ms, "
                "ratio %.1f; goal %.0f ms: %.2f of it), window held at most %.0f ms (%.1f ms its own CPU; goal %lld "
                "ms), %d game folders\n",
                what, made, shown, busy, bareMs, busy / bareMs, kGoalShownMs, busy / kGoalShownMs, median(stall),
                median(cpu), static_cast<long long>(kGoalStallMs), page.gridChoice()->count());
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(folder);

    // 1. The page "Успехи".
    const QByteArray ordinary = fiveYears(100000);
    const QString journal = folder + "/journal.csv";
    {
        QFile f(journal);
        if (!f.open(QIODevice::WriteOnly) || f.write(ordinary) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(journal));
            return 1;
        }
    }
    std::vector<double> bare;
    size_t figures = 0;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        QFile f(journal);
        f.open(QIODevice::ReadOnly);
        figures += f.readAll().size() > 0;
        bare.push_back(t.nsecsElapsed() / 1e6);
    }
    const JournalReading r = ReadJournalFile(journal);
    std::printf("journal: %zu lines read, %d skipped\n", r.entries.size(), r.skipped);
    const QString program = folder + "/program";
    measurePage("100,000 lines", program, ordinary, median(bare));
    measurePage("100,000 lines of distinct folders", program, fiveYears(100000, true), median(bare));
    {
        // A sparse gigabyte: what the page keeps of it in memory.
        QDir(program).removeRecursively();
        ChildrenStore store(program);
        const Child child = store.add(QStringLiteral("Боря"), 0);
        QFile f(store.journalFile(child.id));
        f.open(QIODevice::WriteOnly);
        f.write(JournalHeader());
        f.close();
        QFile::resize(f.fileName(), qint64(1) << 30);
        const double before = peakMb();
        ProgressPage page(program, ChildrenServices::real());
        const Shown s = choose(page);
        std::printf("a sparse journal of 1 GB: shown %.1f ms (%.1f ms of CPU), the peak memory grew by %.0f MB (%s)\n",
                    s.ms, s.cpuMs, peakMb() - before, qPrintable(page.unreadText()));
        QFile::remove(f.fileName());
    }

    // 2. A game end with and without a child.
    const QString sysIni = folder + "/sys.ini";
    const QString records = folder + "/records.ini";
    const QString endJournal = folder + "/end.csv";
    constexpr int kEnds = 300;
    // Each part timed on its own in every game end, so that the disk's
    // moods fall on all of them alike.
    std::vector<double> folderMs, lineMs, childRecordMs;
    for (int i = 0; i < kEnds; ++i) {
        const int seconds = 100000 - i;  // every result a record, so every end writes
        JournalEntry e;
        e.setWhen(QDateTime::currentDateTime());
        e.folder = "5";
        e.rows = e.cols = 4;
        e.clicks = 20;
        e.seconds = seconds;

        QElapsedTimer t;
        t.start();
        folderRecord(sysIni, 20, seconds);
        folderMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        e.newRecord = ChildRecords(records).keepBetter("5", "R4x4", 20, seconds).newRecord;
        childRecordMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        AppendToJournal(endJournal, e);
        lineMs.push_back(t.nsecsElapsed() / 1e6);
    }
    const double base = median(folderMs), line = median(lineMs), record = median(childRecordMs);
    std::printf("game end without a child (the folder's record): %.3f ms\n", base);
    std::printf("the journal line adds %.3f ms (ratio %.3f; budget 1 ms)\n", line, (base + line) / base);
    std::printf("the child's own record, beaten at every end, adds %.3f ms (ratio %.2f)\n", record,
                (base + record) / base);
    return figures > 0 ? 0 : 1;
}
