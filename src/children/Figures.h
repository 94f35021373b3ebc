#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The figures the progress page draws from journals: play per day, a folder
// and grid's games over time, and a folder's words with the hardest first.
// Each takes the entries of one child or of several children merged.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "children/Journal.h"

namespace zk {

struct DayPlay {
    QDate day;
    int games = 0;
    int words = 0;
    bool operator==(const DayPlay&) const = default;
};
// One row per day of the `days` days ending with `today`, oldest first, days
// without play included.
std::vector<DayPlay> PlayPerDay(const std::vector<JournalEntry>& entries, QDate today, int days = 30);

struct FolderGrid {
    QString folder;
    int rows = 0, cols = 0;
    int games = 0;
    bool operator==(const FolderGrid&) const = default;
};
// The folders and grids of the memory games played, most played first.
std::vector<FolderGrid> PlayedGrids(const std::vector<JournalEntry>& entries);
// The folders words were built in, most words first.
QStringList WordFolders(const std::vector<JournalEntry>& entries);

struct GamePoint {
    QDateTime when;
    int seconds = 0;
    int clicks = 0;
    bool operator==(const GamePoint&) const = default;
};
// The finished games of `folder` on `rows` x `cols`, oldest first.
std::vector<GamePoint> GamesOverTime(const std::vector<JournalEntry>& entries, const QString& folder, int rows, int cols);

struct WordRow {
    QString word;
    int built = 0;
    double medianSeconds = 0;
    qint64 takenBack = 0;  // tiles taken back over all builds
    QDateTime lastBuilt;
    bool operator==(const WordRow&) const = default;
};
// The words built in `folder`: the hardest first, that is the longest median
// time, then the most tiles taken back per build, then by the word.
std::vector<WordRow> WordsTable(const std::vector<JournalEntry>& entries, const QString& folder);

struct GridRow {
    QString folder;
    int rows = 0, cols = 0;
    int games = 0;
    double medianSeconds = 0;
    double medianClicks = 0;
    int bestSeconds = 0;
    QDateTime lastPlayed;
    bool operator==(const GridRow&) const = default;
};
// The memory games of each folder and grid, most played first (the order of
// PlayedGrids).
std::vector<GridRow> GamesTable(const std::vector<JournalEntry>& entries);

// The words table as CSV in UTF-8 with its header.
QByteArray WordsTableCsv(const std::vector<WordRow>& rows);
// The tables as one CSV file in UTF-8: the words with their header, a blank
// line, the memory games with theirs.
QByteArray ProgressCsv(const std::vector<WordRow>& words, const std::vector<GridRow>& games);

// Dates in Russian: "17 декабря 2026", "17 дек", "17.12.2026 10:04".
QString RussianDate(QDate day);
QString RussianShortDate(QDate day);
QString RussianDateTime(const QDateTime& when);
// Seconds as "1 мин 05 с" or "42 с".
QString RussianDuration(double seconds);

}  // namespace zk
