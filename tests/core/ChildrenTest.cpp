// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Children's profiles, their own records and the figures of the progress page.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "children/ChildRecords.h"
#include "children/ChildSession.h"
#include "children/Children.h"
#include "children/Figures.h"
#include "platform/Failure.h"
#include "platform/Ini.h"

using namespace zk;

namespace {

// Two children share the name "Маша", so the store must keep them apart by id alone; the typed "
// Маша\n" is stored as "Маша", and the face 99 comes back as 0.
TEST(ChildrenTest, ChildrenAreAddedChangedAndListedInTheOrderAdded)
{
    QTemporaryDir dir;
    ChildrenStore store(dir.path());
    // Constructing the store and listing it must not write anything: the "Дети" folder does not
    // exist until a child is added.
    EXPECT_TRUE(store.children().isEmpty());
    EXPECT_FALSE(QDir(dir.filePath("Дети")).exists());  // nothing made before the first child

    const Child masha = store.add("  Маша\n", 3);
    const Child second = store.add("Маша", 99);  // same name, a face the program has not
    const Child petya = store.add("Петя", 5);
    EXPECT_NE(masha.id, second.id);
    EXPECT_EQ(masha.name, "Маша");
    EXPECT_EQ(second.face, 0);
    store.rename(petya.id, "Пётр");
    store.setPhoto(masha.id, true);
    store.setFace(second.id, 7);

    // The first child added, masha, is listed first even though a later child shares her name. The
    // photo and face changes made through the store show up in the fresh list.
    const QList<Child> list = store.children();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].id, masha.id);
    EXPECT_TRUE(list[0].photo);
    EXPECT_EQ(list[1].face, 7);
    EXPECT_EQ(list[2].name, "Пётр");
    // child(id) returns a value equal to the listed entry, so the check relies on Child having
    // operator==.
    EXPECT_EQ(store.child(petya.id), list[2]);

    // The files as a parent or another copy finds them.
    EXPECT_EQ(IniFile(store.childFolder(petya.id) + "/child.ini").read("CHILD", "Name", ""), "Пётр");
    // The journal path lies under the child's folder, so whatever moves or removes that folder
    // takes the journal with it.
    EXPECT_TRUE(store.journalFile(petya.id).startsWith(store.childFolder(petya.id)));

    // A name that is blank once cleaned is refused with Failure, on add and on rename alike.
    EXPECT_THROW(store.add(" \t ", 0), Failure);
    EXPECT_THROW(store.rename(petya.id, ""), Failure);
    // FaceNames and FaceCount must stay in step: one name for each face, and at least 12 faces.
    EXPECT_GE(FaceCount(), 12);
    EXPECT_EQ(FaceNames().size(), FaceCount());
}

TEST(ChildrenTest, TheChosenChildIsRememberedUntilRemovedAndRemovingKeepsTheJournalInTheTrash)
{
    QTemporaryDir dir;
    QTemporaryDir home;
    // XDG_DATA_HOME points the desktop trash at a temporary folder, so remove() moves the child's
    // files into home/Trash/files rather than the user's real trash. It is unset at the end of the
    // test.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    ChildrenStore store(dir.path());
    const Child a = store.add("Аня", 1);
    const Child b = store.add("Боря", 2);
    // Before choose() is called, chosen() returns an empty string.
    EXPECT_EQ(store.chosen(), "");
    store.choose(b.id);
    // A second store over the same folder reads b's id, so the choice is written to disk, not only
    // held in this object.
    EXPECT_EQ(ChildrenStore(dir.path()).chosen(), b.id);

    QFile journal(store.journalFile(b.id));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("дата,время,игра\n");
    journal.close();
    // Removing the chosen child clears the choice. The journal written above survives in the trash
    // under a folder named after the child's id.
    ASSERT_TRUE(store.remove(b.id));
    EXPECT_EQ(store.chosen(), "");
    ASSERT_EQ(store.children().size(), 1);
    EXPECT_EQ(store.children()[0].id, a.id);
    EXPECT_TRUE(QFile::exists(home.path() + "/Trash/files/" + b.id + "/journal.csv"));
    // An id holding a path step is refused with false, so remove() cannot move anything outside
    // the children folder.
    EXPECT_FALSE(store.remove("../1"));  // only a child's own folder
    qunsetenv("XDG_DATA_HOME");
}

TEST(ChildrenTest, AFolderThatCannotBeWrittenThrowsAndAnUnreadableChildIsLeftOut)
{
    QTemporaryDir dir;
    // A plain file named "Дети" sits where the children folder must be created, so any write under
    // it fails.
    QFile blocker(dir.filePath("Дети"));  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ChildrenStore store(dir.path());
    // add and choose throw Failure because both must write under the blocked path, while
    // children() only reads and yields an empty list.
    EXPECT_THROW(store.add("Аня", 1), Failure);
    EXPECT_THROW(store.choose("abc"), Failure);
    EXPECT_TRUE(store.children().isEmpty());

    QTemporaryDir other;
    ChildrenStore good(other.path());
    good.add("Аня", 1);
    // Folders without a readable child.ini are skipped when listing, so only Аня is counted.
    QDir(good.folder()).mkpath("zzz");  // no child.ini
    QDir(good.folder()).mkpath("БезИмени");
    EXPECT_EQ(good.children().size(), 1);
}

TEST(ChildrenTest, AChildsRecordFollowsTheFolderRecordRule)
{
    QTemporaryDir dir;
    ChildRecords records(dir.filePath("records.ini"));
    // "нет" is the text shown when a folder and grid have no record yet.
    EXPECT_EQ(records.recordText("5", "R2x2"), "нет");
    struct Step {
        int clicks, seconds;
        const char* shown;
        bool newRecord;
    } steps[] = {
        {6, 20, "6 кликов за время 00:00:20", false},  // the first result is the record, not a new one
        {6, 20, "6 кликов за время 00:00:20", false},  // equal: no
        {5, 25, "6 кликов за время 00:00:20", false},  // fewer clicks, more time: no
        {6, 19, "6 кликов за время 00:00:19", true},   // equal clicks, less time: yes
        {4, 10, "4 кликов за время 00:00:10", true},
    };
    // Each step is compared with the record left by the steps before it. In step three, 5 clicks
    // in 25 s do not replace 6 clicks in 20 s. In step four, 6 clicks in 19 s do replace it.
    for (const Step& s : steps) {
        const ChildRecordOutcome o = records.keepBetter("5", "R2x2", s.clicks, s.seconds);
        EXPECT_EQ(o.shown, QString::fromUtf8(s.shown)) << s.clicks << " " << s.seconds;
        EXPECT_EQ(o.newRecord, s.newRecord) << s.clicks << " " << s.seconds;
    }
    // Records are kept per folder and grid: the same grid in folder 6, or grid R4x4 in folder 5,
    // still reads "нет".
    EXPECT_EQ(records.recordText("5", "R2x2"), "4 кликов за время 00:00:10");
    EXPECT_EQ(records.recordText("5", "R4x4"), "нет");
    EXPECT_EQ(records.recordText("6", "R2x2"), "нет");

    // A folder key with the characters of INI lines is its own key.
    records.keepBetter("a=b[c];%", "R2x2", 9, 9);
    EXPECT_EQ(records.recordText("a=b[c];%", "R2x2"), "9 кликов за время 00:00:09");
    EXPECT_EQ(records.recordText("a", "R2x2"), "нет");
    // The key is the grid, then "@", then the folder with "=" percent-encoded. So "a=b" gives
    // "R2x2@a%3Db", and a folder's text cannot split an INI line into a different key and value.
    EXPECT_EQ(ChildRecords::KeyOf("a=b", "R2x2"), "R2x2@a%3Db");

    // The folder "missing" does not exist, so the write fails and keepBetter throws Failure
    // instead of returning an outcome.
    ChildRecords unwritable(dir.filePath("missing/records.ini"));
    EXPECT_THROW(unwritable.keepBetter("5", "R2x2", 1, 1), Failure);
}

TEST(ChildrenTest, WithoutAChildNothingIsKeptAndWithOneEveryEndIsJournaledAndAFailedWriteToldOnce)
{
    QTemporaryDir dir;
    ChildSession nobody(dir.path());
    EXPECT_FALSE(nobody.hasChildren());
    // Without any child, recordText and memoryFinished return nullopt and wordFinished writes
    // nothing. The checks below confirm that no "Дети" folder is made and no trouble is reported.
    EXPECT_EQ(nobody.recordText(dir.filePath("5"), "R2x2"), std::nullopt);
    EXPECT_EQ(nobody.memoryFinished(dir.filePath("5"), 2, 2, "R2x2", 4, 7), std::nullopt);
    nobody.wordFinished(dir.filePath("5"), "кот", 5, 3, 0);
    EXPECT_FALSE(QDir(dir.filePath("Дети")).exists());
    EXPECT_EQ(nobody.takeTrouble(), "");

    const Child anya = ChildrenStore(dir.path()).add("Аня", 1);
    ChildSession session(dir.path());
    EXPECT_TRUE(session.hasChildren());
    // A child that has been added is not current until choose() is called; choose returns an empty
    // string on success.
    EXPECT_EQ(session.current().id, "");  // added, not chosen yet
    EXPECT_EQ(session.choose(anya.id), "");
    EXPECT_EQ(ChildSession(dir.path()).current().id, anya.id);  // remembered

    // A fixed time gives the journal entries a known day and time of day.
    const QDateTime when(QDate(2026, 12, 17), QTime(10, 0));
    // The first result, 6 clicks in 20 s, becomes the record without counting as new. The next, 4
    // clicks in 7 s, beats it and is reported as a new record.
    EXPECT_EQ(session.memoryFinished(dir.filePath("5"), 2, 2, "R2x2", 6, 20, when)->newRecord, false);
    const ChildRecordOutcome better = *session.memoryFinished(dir.filePath("5"), 2, 2, "R2x2", 4, 7, when);
    EXPECT_TRUE(better.newRecord);
    EXPECT_EQ(better.shown, "4 кликов за время 00:00:07");
    EXPECT_EQ(session.recordText(dir.filePath("5"), "R2x2"), "4 кликов за время 00:00:07");
    session.wordFinished(dir.filePath("5"), "кот", 5, 3, 1, when);
    // The journal holds the two memory games and the word in the order they ended. The folder is
    // journaled as "5", although the full path was passed in.
    const JournalReading r = ReadJournalFile(session.store().journalFile(anya.id));
    ASSERT_EQ(r.entries.size(), 3u);
    EXPECT_FALSE(r.entries[0].newRecord);
    EXPECT_TRUE(r.entries[1].newRecord);
    EXPECT_EQ(r.entries[2].word, "кот");
    EXPECT_EQ(r.entries[2].folder, "5");

    // Each child counts their own words.
    session.progressLine().progress = 5;
    const Child borya = ChildrenStore(dir.path()).add("Боря", 2);
    session.reload();
    session.choose(borya.id);
    EXPECT_EQ(session.progressLine().progress, 0);
    session.choose(anya.id);
    EXPECT_EQ(session.progressLine().progress, 5);

    // The child's folder taken away: told once, the game goes on.
    QDir(session.store().childFolder(anya.id)).removeRecursively();
    // A plain file where the child's folder was makes every write fail. memoryFinished still
    // returns an outcome, and takeTrouble gives the message once, then an empty string even though
    // later writes keep failing.
    QFile blocker(session.store().childFolder(anya.id));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(session.memoryFinished(dir.filePath("5"), 2, 2, "R2x2", 1, 1, when)->newRecord, false);
    session.wordFinished(dir.filePath("5"), "кот", 5, 3, 1, when);
    const QString told = session.takeTrouble();
    EXPECT_TRUE(told.startsWith("Не удалось записать успехи ребёнка «Аня»")) << told.toStdString();
    session.wordFinished(dir.filePath("5"), "кот", 5, 3, 1, when);
    EXPECT_EQ(session.takeTrouble(), "");
}

// Memory entries are set at 3600 seconds of the day, which is 01:00; word entries below are at
// 7200, which is 02:00. The expected lastBuilt and CSV times follow from these.
JournalEntry game(QDate day, const char* folder, int rows, int cols, int clicks, int seconds)
{
    JournalEntry e;
    e.kind = PlayKind::Memory;
    e.day = day;
    e.secondOfDay = 3600;
    e.folder = QString::fromUtf8(folder);
    e.rows = rows;
    e.cols = cols;
    e.clicks = clicks;
    e.seconds = seconds;
    return e;
}

JournalEntry word(QDate day, const char* folder, const char* text, int seconds, int back)
{
    JournalEntry e;
    e.kind = PlayKind::Word;
    e.day = day;
    e.secondOfDay = 7200;
    e.folder = QString::fromUtf8(folder);
    e.word = QString::fromUtf8(text);
    e.seconds = seconds;
    e.tilesTakenBack = back;
    return e;
}

TEST(ChildrenTest, TheFiguresCountPlayPerDayGamesOverTimeAndTheHardestWordsFirst)
{
    const QDate today(2026, 12, 17);
    const std::vector<JournalEntry> entries = {
        game(today.addDays(-40), "5", 2, 2, 8, 30),  // before the 30 days
        game(today.addDays(-29), "5", 2, 2, 6, 20),  // the first of the 30 days
        game(today, "5", 4, 4, 30, 90),
        game(today, "5", 2, 2, 4, 9),
        word(today, "5", "кот", 10, 0),
        word(today.addDays(-1), "5", "кот", 30, 1),
        word(today.addDays(-1), "5", "кот", 20, 0),
        word(today, "5", "ёж", 20, 4),
        word(today, "5", "ухо", 20, 0),
        word(today, "6", "лес", 99, 0),
        game(today.addDays(1), "5", 2, 2, 4, 9),  // a clock set wrong: after today
    };
    // PlayPerDay gives 30 days, oldest first, ending today, each with memory games and words
    // counted across all folders. Today has 2 games and 4 words, "лес" from folder 6 among them.
    // Entries from 40 days back and from tomorrow are left out.
    const std::vector<DayPlay> days = PlayPerDay(entries, today);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.front(), (DayPlay{today.addDays(-29), 1, 0}));
    EXPECT_EQ(days[28], (DayPlay{today.addDays(-1), 0, 2}));
    EXPECT_EQ(days.back(), (DayPlay{today, 2, 4}));

    // GamesOverTime is not limited to the 30 days: folder 5's 2x2 games from day -40 through
    // tomorrow make 4 points, and the 4x4 game is left out.
    const std::vector<GamePoint> line = GamesOverTime(entries, "5", 2, 2);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[0].clicks, 8);
    EXPECT_EQ(line[2].seconds, 9);
    EXPECT_EQ(PlayedGrids(entries).front(), (FolderGrid{"5", 2, 2, 4}));

    // Only folder 5's words are listed. The word "кот" has times 10, 30 and 20, so its median is
    // 20, with 3 builds and 1 tile taken back in all; its last build is today at 02:00.
    const std::vector<WordRow> table = WordsTable(entries, "5");
    ASSERT_EQ(table.size(), 3u);
    // All three take 20 s at the median: then the most tiles taken back per build.
    EXPECT_EQ(table[0].word, "ёж");
    EXPECT_EQ(table[1].word, "кот");
    EXPECT_EQ(table[1].built, 3);
    EXPECT_EQ(table[1].medianSeconds, 20);
    EXPECT_EQ(table[1].takenBack, 1);
    EXPECT_EQ(table[1].lastBuilt, QDateTime(today, QTime(2, 0)));
    EXPECT_EQ(table[2].word, "ухо");
    EXPECT_EQ(WordFolders(entries), QStringList({"5", "6"}));
    EXPECT_TRUE(ProgressCsv(table, {}).contains("\nкот,3,20,1,2026-12-17 02:00\n"));

    EXPECT_EQ(RussianDate(today), "17 декабря 2026");
    EXPECT_EQ(RussianShortDate(QDate(2026, 5, 1)), "1 мая");
    EXPECT_EQ(RussianDuration(65), "1 мин 05 с");
    EXPECT_EQ(RussianDuration(42.4), "42 с");
}

// Counts of nine digits each, as a hand-edited journal may hold: their sums
// and medians stay whole, in the page's table and in the CSV.
TEST(ChildrenTest, HugeCountsAddUpWithoutOverflow)
{
    const QDate today(2026, 12, 17);
    std::vector<JournalEntry> entries;
    for (int i = 0; i < 3; ++i)
        entries.push_back(word(today, "5", "кот", 999999999 - i % 2, 999999999));
    entries.push_back(word(today, "5", "кот", 999999998, 0));
    const std::vector<WordRow> table = WordsTable(entries, "5");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].takenBack, 2999999997);
    EXPECT_EQ(table[0].medianSeconds, 999999998.5);
    EXPECT_TRUE(ProgressCsv(table, {}).contains("\nкот,4,999999998.5,2999999997,")) << ProgressCsv(table, {}).toStdString();
}

// A child who played memory games only: the CSV holds them, one row per
// folder and grid, most played first.
TEST(ChildrenTest, TheCsvHoldsTheMemoryGamesOfEachFolderAndGrid)
{
    const QDate today(2026, 12, 17);
    const std::vector<JournalEntry> entries = {
        game(today.addDays(-2), "5", 2, 2, 8, 30), game(today, "Звери, лес", 4, 4, 40, 100),
        game(today.addDays(-1), "5", 2, 2, 6, 20), game(today.addDays(-3), "5", 2, 2, 12, 50),
    };
    // Folder 5's 2x2 games took 30, 20 and 50 s and 8, 6 and 12 clicks. That gives a median of 30
    // s, a median of 8 clicks and a best time of 20. The last game played is the one from day -1,
    // even though it is not last in the list.
    const std::vector<GridRow> games = GamesTable(entries);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0], (GridRow{"5", 2, 2, 3, 30, 8, 20, QDateTime(today.addDays(-1), QTime(1, 0))}));
    EXPECT_EQ(games[1].folder, "Звери, лес");
    // The CSV starts with a UTF-8 byte order mark, then the words header, a blank line for the
    // empty words table, and the games section. The folder name holding a comma is quoted.
    EXPECT_EQ(ProgressCsv({}, games),
              "\xEF\xBB\xBFслово,собрано раз,медиана секунд,плиток возвращено,последний раз\n"
              "\n"
              "папка,поле,сыграно раз,медиана секунд,медиана кликов,лучшее время (секунд),последний раз\n"
              "5,2x2,3,30,8,20,2026-12-16 01:00\n"
              "\"Звери, лес\",4x4,1,100,40,100,2026-12-17 01:00\n");
}

}  // namespace
