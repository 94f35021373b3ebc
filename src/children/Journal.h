#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A child's journal: one line per finished memory game and per finished word,
// a CSV file in UTF-8 a spreadsheet opens:
//   дата,время,игра,папка,поле,клики,секунды,рекорд,слово,плиток передвинуто,плиток возвращено
//   2026-12-17,10:04:31,память,5,4x4,22,75,да,,,
//   2026-12-17,10:06:02,слово,5,,,41,,кошка,7,2
// The header names the columns: a reader takes them by name, so a file with
// fewer columns, another order or columns it does not know is read all the
// same, and an append writes the columns of the file it adds to as long as
// they hold all of the line; under a header that lost one of them (a column
// deleted in a spreadsheet) it writes a full header again and full lines
// under it, which a reader takes from there on.
// Lines are appended whole (see platform/LineAppend.h). A reader skips and
// counts what it cannot use: a torn last line, a foreign or damaged line.
// Words are kept in lower case, as the parent names the pictures, whatever
// case the tiles showed; a word in capitals of an older line reads the same.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

namespace zk {

enum class PlayKind { Memory, Word };

struct JournalEntry {
    PlayKind kind = PlayKind::Memory;
    QDate day;              // local date and time the game or word was finished
    int secondOfDay = 0;
    QString folder;         // FolderKey of the game folder
    int seconds = 0;
    // A memory game:
    int rows = 0, cols = 0;
    int clicks = 0;
    bool newRecord = false;
    // A word:
    QString word;
    int tilesMoved = 0;
    int tilesTakenBack = 0;

    QDateTime when() const { return QDateTime(day, QTime(0, 0).addSecs(secondOfDay)); }
    void setWhen(const QDateTime& t)
    {
        day = t.date();
        secondOfDay = t.time().msecsSinceStartOfDay() / 1000;
    }
    bool operator==(const JournalEntry&) const = default;
};

struct JournalReading {
    std::vector<JournalEntry> entries;  // in the order of the file
    int skipped = 0;                    // lines that could not be read
    qint64 unreadBytes = 0;             // the oldest part, left unread in a journal over the reading limit
};

// How much of a journal's end is read at most: about fifteen years of daily
// play, and a bound on the memory a damaged or hostile file can take.
constexpr qint64 kJournalReadLimit = 16 << 20;

// The columns this version writes, in order.
QList<QByteArray> JournalColumns();
// The header line of a new journal: a byte-order mark (so that spreadsheets
// take the file as UTF-8), the columns, '\n'.
QByteArray JournalHeader();
// One line of `entry` in `columns` (those of the file it goes to), with '\n'.
QByteArray JournalLine(const JournalEntry& entry, const QList<QByteArray>& columns = JournalColumns());

// Reads a journal's bytes. Never throws.
JournalReading ReadJournal(const QByteArray& bytes);
// Reads the file, its header and at most its last `limit` bytes; an absent
// file is an empty journal, an unreadable one a journal of one unread line.
JournalReading ReadJournalFile(const QString& path, qint64 limit = kJournalReadLimit);

// Appends `entry` to the journal at `path`, making it with its header when
// absent. Throws Failure("Unable to write to <path>").
void AppendToJournal(const QString& path, const JournalEntry& entry);

// "3 строки не прочитаны"; empty for 0.
QString UnreadLinesText(int count);
// What the page says of the journals' lines it did not read: the count of
// damaged lines, and that the oldest part of an overlong journal was left.
QString UnreadText(int lines, bool oldestLeft);

// How journals and records name a game folder: its path below the program
// folder with "/" ("5", "Звери/Лес"), or its full path when it lies elsewhere.
QString FolderKey(const QString& programFolder, const QString& gameFolder);

}  // namespace zk
