// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// bench-journal: a child's journal of five years of daily play.
//  1. 100,000 lines read and turned into every figure of the progress page,
//     against the bare read of the file's bytes in the same run (budget 200 ms);
//  2. a game end with a child chosen (the folder's record, the child's record
//     and the journal line) against the same game end without a child
//     (the folder's record alone), on the same disk (budget: 1 ms more).
//   bench-journal [FOLDER]
// FOLDER (default: a temporary folder) should lie on the disk to measure.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "children/ChildRecords.h"
#include "children/Figures.h"
#include "children/Journal.h"
#include "memory/Records.h"
#include "platform/FileLock.h"
#include "platform/Ini.h"

using namespace zk;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Five years of play, about 55 lines a day: games of a few grids in ten
// folders and words of forty in each.
QByteArray fiveYears(int lines)
{
    QByteArray bytes = JournalHeader();
    const QDate first = QDate::currentDate().addDays(-5 * 365);
    const char* words[] = {"кот", "собака", "машина", "дом", "мяч", "кукла", "ёжик", "лиса"};
    for (int i = 0; i < lines; ++i) {
        JournalEntry e;
        e.setWhen(QDateTime(first.addDays(qint64(i) * 5 * 365 / lines), QTime(9, 0).addSecs(i % 30000)));
        e.folder = QString::number(1 + i % 10);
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(folder);

    // 1. Reading and charting.
    const QString journal = folder + "/journal.csv";
    {
        QFile f(journal);
        if (!f.open(QIODevice::WriteOnly) || f.write(fiveYears(100000)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(journal));
            return 1;
        }
    }
    std::vector<double> bare, charted, parsed;
    size_t figures = 0;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        QFile f(journal);
        f.open(QIODevice::ReadOnly);
        figures += f.readAll().size() > 0;
        bare.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const JournalReading r = ReadJournalFile(journal);
        parsed.push_back(t.nsecsElapsed() / 1e6);
        figures += PlayPerDay(r.entries, QDate::currentDate()).size();
        const std::vector<FolderGrid> grids = PlayedGrids(r.entries);
        figures += GamesOverTime(r.entries, grids.front().folder, grids.front().rows, grids.front().cols).size();
        figures += WordsTable(r.entries, WordFolders(r.entries).front()).size();
        charted.push_back(t.nsecsElapsed() / 1e6);
        if (run == 0)
            std::printf("journal: %zu lines read, %d skipped\n", r.entries.size(), r.skipped);
    }
    const double read = median(charted);
    std::printf("read and charted: %.1f ms, of it read %.1f ms (bare read of the bytes %.1f ms, ratio %.1f); "
                "budget 200 ms: %.2f of it\n",
                read, median(parsed), median(bare), read / median(bare), read / 200.0);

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
