// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A journal as a spreadsheet saves it, lines damaged by hand, and how the
// progress page counts what it could not read.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "children/Journal.h"

using namespace zk;

namespace {

const QByteArray kLinesHeader =
    "дата,время,игра,папка,поле,клики,секунды,рекорд,слово,плиток передвинуто,плиток возвращено\n";
const QByteArray kLinesGame = "2026-12-17,10:04:31,память,5,4x4,22,75,да,,,\n";
const QByteArray kLinesWord = "2026-12-17,10:06:02,слово,5,,,41,,кошка,7,2\n";

QByteArray withWindowsLineEnds(QByteArray bytes) { return bytes.replace("\n", "\r\n"); }

// Every field of the word and the game is read from a file a spreadsheet saved
// with CRLF line ends: the last column of its header names the tiles taken
// back, not "плиток возвращено\r".
TEST(JournalLines, AJournalSavedWithWindowsLineEndsKeepsEveryFieldOfItsLastColumn)
{
    const QByteArray saved = withWindowsLineEnds("\xEF\xBB\xBF" + kLinesHeader + kLinesGame + kLinesWord);
    const JournalReading r = ReadJournal(saved);
    EXPECT_EQ(r.skipped, 0);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].kind, PlayKind::Memory);
    EXPECT_EQ(r.entries[0].clicks, 22);
    EXPECT_TRUE(r.entries[0].newRecord);
    EXPECT_EQ(r.entries[1].word, "кошка");
    EXPECT_EQ(r.entries[1].tilesMoved, 7);
    EXPECT_EQ(r.entries[1].tilesTakenBack, 2);

    // The next word appended to that file keeps its tiles too.
    QTemporaryDir dir;
    const QString path = dir.filePath("journal.csv");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(saved);
    }
    JournalEntry next = r.entries[1];
    next.word = "мышка";
    next.tilesTakenBack = 5;
    AppendToJournal(path, next);
    const JournalReading again = ReadJournalFile(path);
    EXPECT_EQ(again.skipped, 0);
    ASSERT_EQ(again.entries.size(), 3u);
    EXPECT_EQ(again.entries[2], next);
}

// A quote closes a field only before a comma or the line's end: whatever
// follows it otherwise makes the line damaged, never a line read with its
// fields moved one column along.
TEST(JournalLines, TextAfterAClosingQuoteMakesTheLineUnread)
{
    const char* damaged[] = {
        "2026-12-17,10:06:02,слово,\"5\"x,,41,,кошка,7,2\n",
        "2026-12-17,10:06:02,слово,\"5\" ,,41,,кошка,7,2\n",
        "2026-12-17,10:04:31,память,\"5\"x4x4,22,75,да,,,\n",
        "2026-12-17,10:06:02,слово,5,,,41,,\"кошка\"x7,2\n",
    };
    for (const char* line : damaged) {
        SCOPED_TRACE(line);
        const JournalReading r = ReadJournal(kLinesHeader + line + kLinesWord);
        EXPECT_EQ(r.skipped, 1);
        ASSERT_EQ(r.entries.size(), 1u);
        EXPECT_EQ(r.entries[0].word, "кошка");
        EXPECT_EQ(r.entries[0].folder, "5");
    }
}

TEST(JournalLines, UnreadLinesFromElevenToFourteenTakeTheGenitivePluralInEveryHundred)
{
    const std::pair<int, const char*> cases[] = {
        {2, "2 строки не прочитаны"},       {4, "4 строки не прочитаны"},
        {11, "11 строк не прочитано"},      {12, "12 строк не прочитано"},
        {13, "13 строк не прочитано"},      {14, "14 строк не прочитано"},
        {15, "15 строк не прочитано"},      {21, "21 строка не прочитана"},
        {24, "24 строки не прочитаны"},     {111, "111 строк не прочитано"},
        {112, "112 строк не прочитано"},    {114, "114 строк не прочитано"},
        {122, "122 строки не прочитаны"},   {211, "211 строк не прочитано"},
        {214, "214 строк не прочитано"},    {1013, "1013 строк не прочитано"},
        {1021, "1021 строка не прочитана"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(UnreadLinesText(n), QString::fromUtf8(text)) << n;
}

}  // namespace
