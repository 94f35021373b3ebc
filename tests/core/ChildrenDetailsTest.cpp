// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The details of children's profiles and figures a parent meets: names typed
// with extra blanks, children added at once or by a computer whose clock runs
// ahead, a record kept while another copy holds its file, medians and
// durations on the progress page.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "children/ChildRecords.h"
#include "children/Children.h"
#include "children/Figures.h"
#include "platform/Ini.h"
#include "platform/LineAppend.h"

using namespace zk;

namespace {

TEST(ChildrenDetails, ARunOfBlanksInsideANameBecomesOneSpace)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Маша  Петрова", "Маша Петрова"},
        {"Маша\tПетрова", "Маша Петрова"},
        {"Маша \t \t Петрова", "Маша Петрова"},
        {"  Маша\n\nПетрова  ", "Маша Петрова"},
        {"Маша\u00A0\u00A0Петрова", "Маша Петрова"},  // no-break spaces of a pasted name
        {"Маша Петрова", "Маша Петрова"},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(CleanChildName(QString::fromUtf8(typed)), QString::fromUtf8(kept)) << typed;

    QTemporaryDir dir;
    ChildrenStore store(dir.path());
    const Child added = store.add("Аня\t\tБелова", 1);
    EXPECT_EQ(added.name, "Аня Белова");
    store.rename(added.id, "Аня   Белова-Смирнова");
    EXPECT_EQ(store.child(added.id).name, "Аня Белова-Смирнова");
    EXPECT_EQ(IniFile(store.childFolder(added.id) + "/child.ini").read("CHILD", "Name", ""), "Аня Белова-Смирнова");
}

// Two children another copy added on a computer whose clock runs a day ahead,
// their ids ordering them against their times: whatever the ids and the
// clocks, a child added here is listed after them, and each after the one
// added before it.
TEST(ChildrenDetails, ChildrenAreListedInTheOrderAddedWhateverTheClockAndTheIdsSay)
{
    QTemporaryDir dir;
    ChildrenStore store(dir.path());
    const QString format = "yyyy-MM-ddTHH:mm:ss.zzz";
    const QDateTime ahead = QDateTime::currentDateTime().addDays(1);
    const auto handMade = [&](const QString& id, const QString& name, const QDateTime& added) {
        ASSERT_TRUE(QDir().mkpath(store.childFolder(id)));
        IniFile(store.childFolder(id) + "/child.ini").write("CHILD", {{"Name", name}, {"Face", "0"}, {"Added", added.toString(format)}});
    };
    handMade("0000000000", "Первый", ahead);
    handMade("zzzzzzzzzz", "Второй", ahead.addMSecs(1));

    QStringList added = {"Первый", "Второй"};
    for (int i = 0; i < 12; ++i) {
        added << QString("Ребёнок %1").arg(i);
        store.add(added.last(), i);  // some within one millisecond
    }
    QStringList listed;
    for (const Child& c : store.children())
        listed << c.name;
    EXPECT_EQ(listed, added);
}

// Another copy holds the record file's lock and stores a better record: the
// result of this copy, finished meanwhile, waits for the lock and meets
// that record instead of overwriting it.
TEST(ChildrenDetails, ARecordUpdateWaitsForTheLockAndNeverLosesTheBetterRecord)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("records.ini");
    ChildRecords records(file);
    records.keepBetter("5", "R2x2", 12, 60);

    QFile lockFile(file + ".lck");
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ChildRecordOutcome outcome;
    std::atomic<bool> done{false};
    std::thread thisCopy;
    {
        const QuickFileLock otherCopy(lockFile);
        ASSERT_TRUE(otherCopy.held());
        thisCopy = std::thread([&] {
            outcome = ChildRecords(file).keepBetter("5", "R2x2", 8, 40);
            done = true;
        });
        // Time enough for an update that ignored the lock to be done.
        for (int i = 0; i < 30 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(done) << "the update did not wait for the lock";
        IniFile(file).write("RECORDS", ChildRecords::KeyOf("5", "R2x2"), "4 кликов за время 00:00:10");
    }
    thisCopy.join();
    EXPECT_EQ(outcome.shown, "4 кликов за время 00:00:10");
    EXPECT_FALSE(outcome.newRecord);
    EXPECT_EQ(records.recordText("5", "R2x2"), "4 кликов за время 00:00:10");
}

JournalEntry built(const char* text, int seconds)
{
    JournalEntry e;
    e.kind = PlayKind::Word;
    e.day = QDate(2026, 12, 17);
    e.secondOfDay = 3600;
    e.folder = "5";
    e.word = QString::fromUtf8(text);
    e.seconds = seconds;
    return e;
}

TEST(ChildrenDetails, TheMedianOfAnEvenNumberOfBuildsLiesHalfwayBetweenTheMiddleTwo)
{
    const struct {
        std::vector<int> seconds;
        double median;
    } cases[] = {
        {{41, 42}, 41.5},
        {{42, 41}, 41.5},
        {{10, 40, 20, 30}, 25},
        {{7}, 7},
        {{1, 2, 100}, 2},
        {{3, 3, 8, 9}, 5.5},
    };
    for (const auto& c : cases) {
        std::vector<JournalEntry> entries;
        for (int s : c.seconds)
            entries.push_back(built("кот", s));
        const std::vector<WordRow> table = WordsTable(entries, "5");
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table[0].medianSeconds, c.median) << c.seconds.size() << " builds from " << c.seconds[0];
    }
    EXPECT_TRUE(WordsTableCsv(WordsTable({built("кот", 41), built("кот", 42)}, "5")).contains("\nкот,2,41.5,0,"));
}

TEST(ChildrenDetails, ADurationOfAMinuteOrMoreIsShownInMinutesAndSeconds)
{
    const std::pair<double, const char*> cases[] = {
        {0, "0 с"},           {42.4, "42 с"},         {59, "59 с"},
        {59.4, "59 с"},       {59.5, "1 мин 00 с"},   {60, "1 мин 00 с"},
        {61, "1 мин 01 с"},   {119.6, "2 мин 00 с"},  {600, "10 мин 00 с"},
    };
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(RussianDuration(seconds), QString::fromUtf8(shown)) << seconds;
}

}  // namespace
