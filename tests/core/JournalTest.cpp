// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A child's journal: what a reader makes of the lines a spreadsheet, a kill
// or another program leave, and appends by two copies at once.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "children/Figures.h"
#include "children/Journal.h"
#include "platform/Failure.h"

using namespace zk;

namespace {

// Column names in the order the fixtures below fill them: kGame leaves the three word columns
// empty, while kWord leaves the grid, clicks and record empty and ends with the word and its two
// tile counts.
const QByteArray kHeader = "дата,время,игра,папка,поле,клики,секунды,рекорд,слово,плиток передвинуто,плиток возвращено\n";
const QByteArray kGame = "2026-12-17,10:04:31,память,5,4x4,22,75,да,,,\n";
const QByteArray kWord = "2026-12-17,10:06:02,слово,5,,,41,,кошка,7,2\n";

// One byte string given to ReadJournal, with the number of entries it should yield and the number
// of lines it should count as skipped.
struct ReadCase {
    const char* what;
    QByteArray bytes;
    int entries;
    int skipped;
};

TEST(JournalTest, ReadingKeepsTheGoodLinesAndCountsTheRest)
{
    // A last line without a line end is skipped even when its fields would parse: kWord cut by
    // three bytes still reads as "кошка,7" yet counts 1 skipped. The same torn text followed by a
    // line end and a good line skips one line and reads the next. With no header the lines are
    // read in the present column order.
    const ReadCase cases[] = {
        {"empty file", "", 0, 0},
        {"header only", kHeader, 0, 0},
        {"header with a byte-order mark", "\xEF\xBB\xBF" + kHeader + kGame, 1, 0},
        {"a game and a word", kHeader + kGame + kWord, 2, 0},
        {"CRLF line ends of a spreadsheet", QByteArray(kHeader + kGame + kWord).replace("\n", "\r\n"), 2, 0},
        {"blank lines", kHeader + "\n \n" + kGame, 1, 0},
        {"torn last line that would read", kHeader + kGame + kWord.left(kWord.size() - 3), 1, 1},
        {"torn last line", kHeader + kGame + "2026-12-17,10:0", 1, 1},
        {"torn line mended by the next append", kHeader + "2026-12-17,10:0\n" + kWord, 1, 1},
        {"foreign line", kHeader + "Hello, world\n" + kGame, 1, 1},
        {"binary junk", kHeader + QByteArray("\x01\x02\xff\xfe,\"", 6) + "\n" + kWord, 1, 1},
        {"unclosed quote", kHeader + "2026-12-17,10:06:02,слово,5,,,41,,\"кошка,7,2\n" + kWord, 1, 1},
        {"no such day", kHeader + "2026-02-30,10:04:31,память,5,4x4,22,75,да,,,\n", 0, 1},
        {"negative seconds", kHeader + "2026-12-17,10:04:31,память,5,4x4,22,-5,да,,,\n", 0, 1},
        {"memory game without a grid", kHeader + "2026-12-17,10:04:31,память,5,,22,75,да,,,\n", 0, 1},
        {"word not in UTF-8", kHeader + "2026-12-17,10:06:02,слово,5,,,41,,\xea\xee\xf8\xea\xe0,7,2\n", 0, 1},
        {"older header without the tile columns",
         "дата,время,игра,папка,поле,клики,секунды,рекорд,слово\n2026-12-17,10:06:02,слово,5,,,41,,кошка\n", 1, 0},
        {"columns in another order and one unknown",
         "игра,дата,время,папка,заметка,секунды,слово\nслово,2026-12-17,10:06:02,5,хорошо,41,кошка\n", 1, 0},
        {"no header at all: the present columns", kGame + kWord, 2, 0},
        {"quoted folder with a comma", kHeader + "2026-12-17,10:06:02,слово,\"Звери, лес\",,,41,,кошка,7,2\n", 1, 0},
    };
    // The case name goes into each failure message, so a broken case is named in the output.
    for (const ReadCase& c : cases) {
        const JournalReading r = ReadJournal(c.bytes);
        EXPECT_EQ(int(r.entries.size()), c.entries) << c.what;
        EXPECT_EQ(r.skipped, c.skipped) << c.what;
    }
}

// A round trip: JournalHeader and JournalLine must write what ReadJournal reads back field for
// field, including a folder holding both a comma and quotes.
TEST(JournalTest, ALineReadsBackAsWritten)
{
    JournalEntry game;
    game.kind = PlayKind::Memory;
    game.setWhen(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    game.folder = "Звери, \"лес\"";
    game.rows = 4;
    game.cols = 5;
    game.clicks = 30;
    game.seconds = 95;
    game.newRecord = true;
    JournalEntry word;
    word.kind = PlayKind::Word;
    word.setWhen(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    word.folder = "5";
    word.word = " ёжик\n";  // blanks at the ends kept, a line break made a blank
    word.seconds = 12;
    word.tilesMoved = 4;
    word.tilesTakenBack = 1;

    const JournalReading r = ReadJournal(JournalHeader() + JournalLine(game) + JournalLine(word));
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(r.entries[0], game);
    // After reading, the line break inside the word has become a blank, while the leading blank is
    // kept.
    word.word = " ёжик ";
    EXPECT_EQ(r.entries[1], word);
}

// An empty array when the file cannot be opened, so a missing file compares as empty bytes.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly on a QFile truncates, so any earlier content at path is replaced by bytes.
void putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Time and folder are fixed, so two results compare equal when word, seconds and tiles taken back
// match; tilesMoved stays at its default, written as 0.
JournalEntry wordOf(const char* word, int seconds, int takenBack = 0)
{
    JournalEntry e;
    e.kind = PlayKind::Word;
    e.setWhen(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    e.folder = "5";
    e.word = QString::fromUtf8(word);
    e.seconds = seconds;
    e.tilesTakenBack = takenBack;
    return e;
}

TEST(JournalTest, AnAppendWritesTheColumnsOfTheFileItAddsTo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("journal.csv");
    // Another order and a column of the parent's own; its last line torn.
    const QByteArray header = "заметка,игра,дата,время,папка,поле,клики,секунды,рекорд,слово,плиток возвращено,"
                              "плиток передвинуто\n";
    putFile(path, header + "2026-12-17,10:0");
    AppendToJournal(path, wordOf("кот", 8, 3));
    // Fields follow the file's own order: the empty note column first, then слово, the date and
    // time, folder 5, empty grid and clicks, 8 seconds, empty record, кот, 3 taken back and 0
    // moved. A line end is put after the torn line first.
    EXPECT_EQ(fileBytes(path), header + "2026-12-17,10:0\n,слово,2026-12-18,09:00:00,5,,,8,,кот,3,0\n");
    const JournalReading r = ReadJournalFile(path);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0], wordOf("кот", 8, 3));
    // The torn line stays in the file and is counted, not read.
    EXPECT_EQ(r.skipped, 1);
}

// A spreadsheet that lost a column of the header (the folder, or the tiles
// of an older file): the lines after it could not be read, or would lose
// what they hold. A full header goes under it once, full lines after it.
TEST(JournalTest, AJournalWhoseHeaderLostAColumnGetsAFullHeaderAndEveryLaterLineReads)
{
    // The complete header line; each case expects exactly one copy of it, directly after the old
    // content.
    const QByteArray full = JournalColumns().join(',') + '\n';
    // oldLinesRead is 0 when the folder column is gone, because the old line then cannot be read,
    // and 1 for an older file that only lacks the tile columns.
    const struct {
        const char* what;
        QByteArray header;
        QByteArray oldLine;
        int oldLinesRead;
    } cases[] = {
        {"the folder deleted", "\xEF\xBB\xBFдата,время,игра,поле,клики,секунды,рекорд,слово,плиток передвинуто,плиток возвращено\n",
         "2026-12-17,10:06:02,слово,,,41,,кошка,7,2\n", 0},
        {"an older file without the tiles", "дата,время,игра,папка,секунды,слово\n", "2026-12-17,10:06:02,слово,5,41,кошка\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.csv");
        putFile(path, c.header + c.oldLine);
        // kind is left at its default, which the new-journal test shows is written as the memory
        // game.
        JournalEntry game;
        game.setWhen(QDateTime(QDate(2026, 12, 18), QTime(9, 1)));
        game.folder = "5";
        game.rows = game.cols = 2;
        game.clicks = 9;
        game.seconds = 30;
        AppendToJournal(path, wordOf("кот", 8, 3));
        AppendToJournal(path, game);
        AppendToJournal(path, wordOf("дом", 9, 1));
        const QByteArray bytes = fileBytes(path);
        // Three appends, one header: only the first append finds the header short and writes the
        // full one.
        EXPECT_EQ(bytes.count(full), 1) << bytes.toStdString();
        EXPECT_TRUE(bytes.startsWith(c.header + c.oldLine + full)) << bytes.toStdString();
        const JournalReading r = ReadJournalFile(path);
        // The unread old line, when there is one, is the only skipped line; the appended lines all
        // read.
        EXPECT_EQ(r.skipped, 1 - c.oldLinesRead);
        ASSERT_EQ(r.entries.size(), size_t(c.oldLinesRead + 3));
        EXPECT_EQ(r.entries[c.oldLinesRead], wordOf("кот", 8, 3));
        EXPECT_EQ(r.entries[c.oldLinesRead + 1], game);
        EXPECT_EQ(r.entries[c.oldLinesRead + 2], wordOf("дом", 9, 1));
    }
}

// The word as the parent named the picture, whatever case the tiles showed:
// one row of the words table for "КОТ" of an older line and "кот".
TEST(JournalTest, WordsAreJournaledInLowerCaseAndCapitalsOfOlderLinesReadTheSame)
{
    // Capitals are folded on writing, Ё included: "КОТ Ёж" is written as "кот ёж", with both tile
    // counts 0.
    EXPECT_EQ(JournalLine(wordOf("КОТ Ёж", 8)), "2026-12-18,09:00:00,слово,5,,,8,,кот ёж,0,0\n");
    const JournalReading r = ReadJournal(kHeader + "2026-12-17,10:06:02,слово,5,,,41,,КОТ,7,2\n" +
                                         JournalLine(wordOf("кот", 8)));
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].word, "кот");
    const std::vector<WordRow> rows = WordsTable(r.entries, "5");
    ASSERT_EQ(rows.size(), 1u);
    // The older capitalised line and the new one are read as the same word, so folder 5 has one
    // row built twice.
    EXPECT_EQ(rows[0].built, 2);
}

// A journal of a gigabyte (here a sparse one, and a long one read with a
// small limit): its header and its last lines are read, the rest is said
// to be left.
TEST(JournalTest, AJournalOverTheReadingLimitIsReadFromItsHeaderAndItsEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("journal.csv");
    QByteArray bytes = "поле,игра,дата,время,папка,клики,секунды\n";  // its own order
    for (int i = 0; i < 200; ++i)
        bytes += "2x2,память,2026-12-17,10:04:31,5,22," + QByteArray::number(i) + "\n";
    putFile(path, bytes);
    // Each line is about 46 bytes in UTF-8 (память alone takes 12), so a 1000-byte limit leaves
    // room for roughly 20 lines after the header, well inside the bounds checked below.
    const JournalReading r = ReadJournalFile(path, 1000);
    EXPECT_EQ(r.skipped, 0);
    ASSERT_GT(r.entries.size(), 10u);
    ASSERT_LT(r.entries.size(), 40u);
    EXPECT_EQ(r.entries.back().seconds, 199);
    // The lines read are an unbroken tail: with 21 entries the first holds 179 seconds and the
    // last 199.
    EXPECT_EQ(r.entries.front().seconds, 200 - int(r.entries.size()));
    EXPECT_GT(r.unreadBytes, bytes.size() - 1000);
    // With the default limit the small file is read whole and nothing is reported as left.
    EXPECT_EQ(ReadJournalFile(path).unreadBytes, 0);

    const QString sparse = dir.filePath("sparse.csv");
    putFile(sparse, JournalHeader() + kGame);
    // The file is grown to 1 GiB, the part after the game line being zeros.
    ASSERT_TRUE(QFile::resize(sparse, qint64(1) << 30));
    const JournalReading big = ReadJournalFile(sparse);
    EXPECT_EQ(big.entries.size(), 0u);
    EXPECT_EQ(big.skipped, 1);  // the last 16 MB: zeros without a line end
    EXPECT_GT(big.unreadBytes, (qint64(1) << 30) - kJournalReadLimit - 1);
    // UnreadText joins the line count with a note that the oldest games were left once unreadBytes
    // is positive.
    EXPECT_EQ(UnreadText(big.skipped, big.unreadBytes > 0),
              "1 строка не прочитана; журнал длиннее 16 МБ: самые старые игры не прочитаны");
}

TEST(JournalTest, ANewJournalStartsWithItsHeaderAndAnUnwritableOneThrows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("journal.csv");
    JournalEntry game;
    game.setWhen(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    game.folder = "5";
    game.rows = game.cols = 2;
    AppendToJournal(path, game);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A new file gets the header before its first line; unset fields are written as 0 clicks, 0
    // seconds, нет for the record and three empty word columns.
    EXPECT_EQ(f.readAll(), JournalHeader() + "2026-12-18,09:00:00,память,5,2x2,0,0,нет,,,\n");

    // An append into a folder that does not exist throws Failure; reading the same path only gives
    // no entries.
    EXPECT_THROW(AppendToJournal(dir.filePath("missing/journal.csv"), game), Failure);
    EXPECT_EQ(ReadJournalFile(dir.filePath("missing/journal.csv")).entries.size(), 0u);
    EXPECT_EQ(ReadJournalFile(dir.path()).skipped, 1);  // a folder at the name
}

TEST(JournalTest, TwoCopiesAppendingAThousandLinesEachLoseNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("journal.csv");
    constexpr int kLines = 1000;
    QProcess writers[2];
    const char* words[2] = {"кот", "собака"};
    for (int i = 0; i < 2; ++i) {
        // Two separate processes, each given the journal path, its own word and the number of
        // lines to append.
        writers[i].start(ZK_JOURNAL_WRITER, {path, QString::fromUtf8(words[i]), QString::number(kLines)});
        ASSERT_TRUE(writers[i].waitForStarted(5000));
    }
    for (QProcess& w : writers) {
        ASSERT_TRUE(w.waitForFinished(120000));
        EXPECT_EQ(w.exitCode(), 0) << w.readAllStandardError().toStdString();
    }
    const JournalReading r = ReadJournalFile(path);
    EXPECT_EQ(r.skipped, 0);
    ASSERT_EQ(r.entries.size(), size_t(2 * kLines));
    // Each writer's lines all there, in its own order.
    int next[2] = {0, 0};
    // The word tells the writer apart; that writer's seconds must count up from 0 by one, so a
    // lost or reordered line fails here.
    for (const JournalEntry& e : r.entries) {
        const int w = e.word == QString::fromUtf8(words[0]) ? 0 : 1;
        EXPECT_EQ(e.seconds, next[w]);
        next[w] = e.seconds + 1;
    }
    // Each counter reaching kLines shows that no line is missing from either end.
    EXPECT_EQ(next[0], kLines);
    EXPECT_EQ(next[1], kLines);
}

TEST(JournalTest, UnreadLinesAreCountedInRussian)
{
    // 0 gives an empty string; 1 and 101 take строка and прочитана, 3 and 22 take строки and
    // прочитаны, while 5 and 11 take строк and прочитано.
    const std::pair<int, const char*> cases[] = {{0, ""},
                                                  {1, "1 строка не прочитана"},
                                                  {3, "3 строки не прочитаны"},
                                                  {5, "5 строк не прочитано"},
                                                  {11, "11 строк не прочитано"},
                                                  {22, "22 строки не прочитаны"},
                                                  {101, "101 строка не прочитана"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(UnreadLinesText(n), QString::fromUtf8(text)) << n;
}

TEST(JournalTest, FolderKeysAreBelowTheProgramFolderOrFull)
{
    // A folder under the program folder is keyed by its relative path, with trailing slashes
    // dropped.
    EXPECT_EQ(FolderKey("/home/a/zk", "/home/a/zk/5"), "5");
    EXPECT_EQ(FolderKey("/home/a/zk/", "/home/a/zk/Звери/Лес/"), "Звери/Лес");
    // zk2 shares the text prefix of zk but is not inside it, so the full path is kept.
    EXPECT_EQ(FolderKey("/home/a/zk", "/home/a/zk2/5"), "/home/a/zk2/5");
    // Backslashes match forward slashes when the prefix is compared, so this gives A1.
    EXPECT_EQ(FolderKey("C:/Игра", "C:\\Игра\\A1"), "A1");
}

}  // namespace
