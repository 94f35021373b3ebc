// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/Figures.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace zk {

namespace {

// Genitive month names for RussianDate, indexed by month minus one; a valid QDate's month runs
// from 1 to 12, which keeps the index in range.
const char* const kMonthsOf[12] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                   "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
// Short month forms for RussianShortDate, indexed the same way.
const char* const kMonthsShort[12] = {"янв", "фев", "мар", "апр", "мая", "июн",
                                      "июл", "авг", "сен", "окт", "ноя", "дек"};

// The local time of an entry as one number, to compare without a QDateTime.
qint64 instantOf(const JournalEntry& e)
{
    // The day number times 86400 plus the second of the day, so two entries compare by day first
    // and by time second; the number is only compared, never turned back into a time.
    return e.day.toJulianDay() * 86400 + e.secondOfDay;
}

double medianOf(std::vector<int> v)
{
    // An empty list gives 0, which GamesTable and WordsTable never pass since each of their groups
    // holds at least one value.
    if (v.empty())
        return 0;
    // v is taken by value, so sorting leaves the caller's list as it was.
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    // An odd size takes the middle value and an even size averages the two middle ones: {10, 1, 3,
    // 2} sorts to 1 2 3 10, m = 2, and the median is (2 + 3) / 2 = 2.5.
    return v.size() % 2 ? v[m] : (double(v[m - 1]) + v[m]) / 2;
}

// The memory games by folder and grid, in the order each was first played.
struct GridGames {
    // The entry that opened the group; its folder, rows and cols name the group in PlayedGrids and
    // GamesTable.
    const JournalEntry* first = nullptr;
    // Pointers into the caller's entries, which must outlive the result.
    std::vector<const JournalEntry*> games;
};

struct GridKey {
    // Points at the entry's own folder string, so a key copies no text; equality compares the
    // strings, not the pointers.
    const QString* folder;
    int rows, cols;
    bool operator==(const GridKey& o) const { return rows == o.rows && cols == o.cols && *folder == *o.folder; }
};

struct GridKeyHash {
    // The grid seeds the hash of the folder name: 4 x 5 seeds 4 * 131 + 5 = 529 and 5 x 4 seeds
    // 659, so one folder on turned grids hashes apart.
    size_t operator()(const GridKey& k) const { return qHash(*k.folder, size_t(k.rows * 131 + k.cols)); }
};

std::vector<GridGames> gamesByGrid(const std::vector<JournalEntry>& entries)
{
    std::vector<GridGames> out;
    std::unordered_map<GridKey, size_t, GridKeyHash> at;
    for (const JournalEntry& e : entries) {
        if (e.kind != PlayKind::Memory)
            continue;
        // try_emplace maps a new key to the index its group is about to take at the end of out,
        // and leaves an existing key's index alone.
        const auto [it, added] = at.try_emplace(GridKey{&e.folder, e.rows, e.cols}, out.size());
        if (added)
            out.push_back({&e, {}});
        out[it->second].games.push_back(&e);
    }
    // Most games first; stable_sort keeps groups with equal counts in the order their first game
    // appears in entries.
    std::stable_sort(out.begin(), out.end(),
                     [](const GridGames& a, const GridGames& b) { return a.games.size() > b.games.size(); });
    return out;
}

QByteArray figuresCsvField(const QString& text)
{
    QByteArray b = text.toUtf8();
    // Only a comma or a quote makes the field quoted, any quote doubled: the text a"b is written
    // as "a""b".
    if (b.contains(',') || b.contains('"')) {
        b.replace("\"", "\"\"");
        b = '"' + b + '"';
    }
    return b;
}

}  // namespace

std::vector<DayPlay> PlayPerDay(const std::vector<JournalEntry>& entries, QDate today, int days)
{
    // A negative days gives an empty list, and every entry then falls outside the range checked
    // below.
    std::vector<DayPlay> out(std::max(days, 0));
    // With days = 3, first is two days before today, and the rows are that day, yesterday and
    // today.
    const QDate first = today.addDays(-(days - 1));
    for (int i = 0; i < days; ++i)
        out[i].day = first.addDays(i);
    for (const JournalEntry& e : entries) {
        // The entry's row index: with days = 3, yesterday gives i = 1; entries before the range or
        // after today are skipped.
        const qint64 i = first.daysTo(e.day);
        if (i < 0 || i >= days)
            continue;
        // Any entry that is not a memory game counts as a word built.
        if (e.kind == PlayKind::Memory)
            ++out[i].games;
        else
            ++out[i].words;
    }
    return out;
}

std::vector<FolderGrid> PlayedGrids(const std::vector<JournalEntry>& entries)
{
    std::vector<FolderGrid> out;
    for (const GridGames& g : gamesByGrid(entries))
        out.push_back({g.first->folder, g.first->rows, g.first->cols, int(g.games.size())});
    return out;
}

QStringList WordFolders(const std::vector<JournalEntry>& entries)
{
    QStringList folders;
    std::vector<int> counts;
    // The index of each folder in folders and in counts, which grow in step as folders are first
    // met.
    QHash<QString, int> at;
    for (const JournalEntry& e : entries) {
        if (e.kind != PlayKind::Word)
            continue;
        const auto it = at.constFind(e.folder);
        if (it == at.constEnd()) {
            at.insert(e.folder, int(folders.size()));
            folders.append(e.folder);
            counts.push_back(1);
        } else {
            ++counts[*it];
        }
    }
    std::vector<int> order(folders.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Indices by count, most first; stable, so folders with equal counts keep the order they first
    // appear in entries.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts[a] > counts[b]; });
    QStringList sorted;
    sorted.reserve(folders.size());
    for (int i : order)
        sorted.append(folders[i]);
    return sorted;
}

std::vector<GamePoint> GamesOverTime(const std::vector<JournalEntry>& entries, const QString& folder, int rows, int cols)
{
    // Journals of several children, merged, come in their own orders: sorted
    // by the time as a number, a QDateTime made only for the games kept.
    std::vector<std::pair<qint64, const JournalEntry*>> games;
    for (const JournalEntry& e : entries) {
        if (e.kind == PlayKind::Memory && e.rows == rows && e.cols == cols && e.folder == folder)
            games.push_back({instantOf(e), &e});
    }
    // Games with the same second keep the order they had in entries.
    std::stable_sort(games.begin(), games.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GamePoint> out;
    out.reserve(games.size());
    for (const auto& [at, e] : games)
        out.push_back({e->when(), e->seconds, e->clicks});
    return out;
}

std::vector<WordRow> WordsTable(const std::vector<JournalEntry>& entries, const QString& folder)
{
    // Per word: each build's seconds for the median, the tiles taken back summed, and the latest
    // entry for the last-built time.
    struct Builds {
        std::vector<int> seconds;
        qint64 takenBack = 0;
        const JournalEntry* last = nullptr;
    };
    // std::map keeps the words ordered while they gather; the rows are sorted again below.
    std::map<QString, Builds> byWord;
    for (const JournalEntry& e : entries) {
        if (e.kind != PlayKind::Word || e.folder != folder)
            continue;
        Builds& b = byWord[e.word];
        b.seconds.push_back(e.seconds);
        b.takenBack += e.tilesTakenBack;
        // The latest by instant rather than the last in entries, since merged journals are not in
        // time order.
        if (!b.last || instantOf(e) > instantOf(*b.last))
            b.last = &e;
    }
    std::vector<WordRow> rows;
    for (auto& [word, b] : byWord)
        rows.push_back({word, int(b.seconds.size()), medianOf(b.seconds), b.takenBack, b.last->when()});
    std::sort(rows.begin(), rows.end(), [](const WordRow& a, const WordRow& b) {
        // Tiles taken back per build; built is never 0, as each row comes from at least one entry.
        const double backA = double(a.takenBack) / a.built, backB = double(b.takenBack) / b.built;
        // Putting b before a in the first two places sorts the median and the per-build count
        // descending, the word ascending: of two words both at a 5 s median, one with 4 tiles back
        // over 2 builds comes before one with none.
        return std::tie(b.medianSeconds, backB, a.word) < std::tie(a.medianSeconds, backA, b.word);
    });
    return rows;
}

std::vector<GridRow> GamesTable(const std::vector<JournalEntry>& entries)
{
    std::vector<GridRow> out;
    for (const GridGames& g : gamesByGrid(entries)) {
        std::vector<int> seconds, clicks;
        // Starts at the group's first entry and moves to any later one by instant.
        const JournalEntry* last = g.first;
        for (const JournalEntry* e : g.games) {
            seconds.push_back(e->seconds);
            clicks.push_back(e->clicks);
            if (instantOf(*e) > instantOf(*last))
                last = e;
        }
        // The best time is the shortest game; every group holds at least one game, so min_element
        // never gets an empty range.
        out.push_back({g.first->folder, g.first->rows, g.first->cols, int(g.games.size()), medianOf(seconds),
                       medianOf(clicks), *std::min_element(seconds.begin(), seconds.end()), last->when()});
    }
    return out;
}

namespace {

QByteArray csvWhen(const QDateTime& t)
{
    // Digits, dashes, a blank and a colon only, which Latin-1 carries unchanged into the UTF-8
    // file.
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toLatin1();
}

}  // namespace

QByteArray WordsTableCsv(const std::vector<WordRow>& rows)
{
    // The UTF-8 byte order mark first, then the header row.
    QByteArray csv = "\xEF\xBB\xBF" "слово,собрано раз,медиана секунд,плиток возвращено,последний раз\n";
    for (const WordRow& r : rows) {
        // 'g' with 12 significant digits writes 2.5 as 2.5 and 4 as 4, with no trailing zeros.
        csv += figuresCsvField(r.word) + ',' + QByteArray::number(r.built) + ',' +
               QByteArray::number(r.medianSeconds, 'g', 12) + ',' + QByteArray::number(r.takenBack) + ',' +
               csvWhen(r.lastBuilt) + '\n';
    }
    return csv;
}

QByteArray ProgressCsv(const std::vector<WordRow>& words, const std::vector<GridRow>& games)
{
    QByteArray csv = WordsTableCsv(words);
    // A blank line, then the games table's header, below the words in the same file.
    csv += "\nпапка,поле,сыграно раз,медиана секунд,медиана кликов,лучшее время (секунд),последний раз\n";
    for (const GridRow& r : games) {
        // The grid as rows x cols, such as 4x5, as the journal writes it.
        csv += figuresCsvField(r.folder) + ',' + QByteArray::number(r.rows) + 'x' + QByteArray::number(r.cols) + ',' +
               QByteArray::number(r.games) + ',' + QByteArray::number(r.medianSeconds, 'g', 12) + ',' +
               QByteArray::number(r.medianClicks, 'g', 12) + ',' + QByteArray::number(r.bestSeconds) + ',' +
               csvWhen(r.lastPlayed) + '\n';
    }
    return csv;
}

QString RussianDate(QDate day)
{
    if (!day.isValid())
        return {};
    // The day number, the genitive month and the year, separated by blanks.
    return QStringLiteral("%1 %2 %3").arg(day.day()).arg(QString::fromUtf8(kMonthsOf[day.month() - 1])).arg(day.year());
}

QString RussianShortDate(QDate day)
{
    if (!day.isValid())
        return {};
    return QStringLiteral("%1 %2").arg(day.day()).arg(QString::fromUtf8(kMonthsShort[day.month() - 1]));
}

QString RussianDateTime(const QDateTime& when)
{
    // An invalid time gives an empty string rather than a placeholder.
    return when.isValid() ? when.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

QString RussianDuration(double seconds)
{
    // Rounded to whole seconds first: 59.6 becomes 60 and shows as "1 мин 00 с".
    const int s = int(std::lround(seconds));
    if (s < 60)
        return QStringLiteral("%1 с").arg(s);
    // Minutes are not folded into hours; seconds are padded to two digits, so 65 gives "1 мин 05
    // с".
    return QStringLiteral("%1 мин %2 с").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace zk
