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

#include "children/Journal.h"
#include "platform/Failure.h"

using namespace zk;

namespace {

const QByteArray kHeader = "дата,время,игра,папка,поле,клики,секунды,рекорд,слово,плиток передвинуто,плиток возвращено\n";
const QByteArray kGame = "2026-12-17,10:04:31,память,5,4x4,22,75,да,,,\n";
const QByteArray kWord = "2026-12-17,10:06:02,слово,5,,,41,,кошка,7,2\n";

struct ReadCase {
    const char* what;
    QByteArray bytes;
    int entries;
    int skipped;
};

TEST(JournalTest, ReadingKeepsTheGoodLinesAndCountsTheRest)
{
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
    for (const ReadCase& c : cases) {
        const JournalReading r = ReadJournal(c.bytes);
        EXPECT_EQ(int(r.entries.size()), c.entries) << c.what;
        EXPECT_EQ(r.skipped, c.skipped) << c.what;
    }
}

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
    word.word = " ёжик ";
    EXPECT_EQ(r.entries[1], word);
}

TEST(JournalTest, AnAppendWritesTheColumnsOfTheFileItAddsTo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("journal.csv");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("дата,время,игра,папка,секунды,слово\n2026-12-17,10:0");  // an old file, its last line torn
    }
    JournalEntry word;
    word.kind = PlayKind::Word;
    word.setWhen(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    word.folder = "5";
    word.word = "кот";
    word.seconds = 8;
    word.tilesTakenBack = 3;
    AppendToJournal(path, word);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "дата,время,игра,папка,секунды,слово\n2026-12-17,10:0\n2026-12-18,09:00:00,слово,5,8,кот\n");
    const JournalReading r = ReadJournalFile(path);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].word, "кот");
    EXPECT_EQ(r.skipped, 1);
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
    EXPECT_EQ(f.readAll(), JournalHeader() + "2026-12-18,09:00:00,память,5,2x2,0,0,нет,,,\n");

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
    for (const JournalEntry& e : r.entries) {
        const int w = e.word == QString::fromUtf8(words[0]) ? 0 : 1;
        EXPECT_EQ(e.seconds, next[w]);
        next[w] = e.seconds + 1;
    }
    EXPECT_EQ(next[0], kLines);
    EXPECT_EQ(next[1], kLines);
}

TEST(JournalTest, UnreadLinesAreCountedInRussian)
{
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
    EXPECT_EQ(FolderKey("/home/a/zk", "/home/a/zk/5"), "5");
    EXPECT_EQ(FolderKey("/home/a/zk/", "/home/a/zk/Звери/Лес/"), "Звери/Лес");
    EXPECT_EQ(FolderKey("/home/a/zk", "/home/a/zk2/5"), "/home/a/zk2/5");
    EXPECT_EQ(FolderKey("C:/Игра", "C:\\Игра\\A1"), "A1");
}

}  // namespace
