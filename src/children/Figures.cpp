// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/Figures.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace zk {

namespace {

const char* const kMonthsOf[12] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                   "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
const char* const kMonthsShort[12] = {"янв", "фев", "мар", "апр", "мая", "июн",
                                      "июл", "авг", "сен", "окт", "ноя", "дек"};

// The local time of an entry as one number, to compare without a QDateTime.
qint64 instantOf(const JournalEntry& e)
{
    return e.day.toJulianDay() * 86400 + e.secondOfDay;
}

double medianOf(std::vector<int> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2.0;
}

QByteArray figuresCsvField(const QString& text)
{
    QByteArray b = text.toUtf8();
    if (b.contains(',') || b.contains('"')) {
        b.replace("\"", "\"\"");
        b = '"' + b + '"';
    }
    return b;
}

}  // namespace

std::vector<DayPlay> PlayPerDay(const std::vector<JournalEntry>& entries, QDate today, int days)
{
    std::vector<DayPlay> out(std::max(days, 0));
    const QDate first = today.addDays(-(days - 1));
    for (int i = 0; i < days; ++i)
        out[i].day = first.addDays(i);
    for (const JournalEntry& e : entries) {
        const qint64 i = first.daysTo(e.day);
        if (i < 0 || i >= days)
            continue;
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
    for (const JournalEntry& e : entries) {
        if (e.kind != PlayKind::Memory)
            continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const FolderGrid& g) {
            return g.rows == e.rows && g.cols == e.cols && g.folder == e.folder;
        });
        if (it == out.end())
            out.push_back({e.folder, e.rows, e.cols, 1});
        else
            ++it->games;
    }
    std::stable_sort(out.begin(), out.end(), [](const FolderGrid& a, const FolderGrid& b) { return a.games > b.games; });
    return out;
}

QStringList WordFolders(const std::vector<JournalEntry>& entries)
{
    QStringList folders;
    QList<int> counts;
    for (const JournalEntry& e : entries) {
        if (e.kind != PlayKind::Word)
            continue;
        const qsizetype i = folders.indexOf(e.folder);
        if (i < 0) {
            folders.append(e.folder);
            counts.append(1);
        } else {
            ++counts[i];
        }
    }
    std::vector<int> order(folders.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts[a] > counts[b]; });
    QStringList sorted;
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
    std::stable_sort(games.begin(), games.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GamePoint> out;
    out.reserve(games.size());
    for (const auto& [at, e] : games)
        out.push_back({e->when(), e->seconds, e->clicks});
    return out;
}

std::vector<WordRow> WordsTable(const std::vector<JournalEntry>& entries, const QString& folder)
{
    struct Builds {
        std::vector<int> seconds;
        int takenBack = 0;
        const JournalEntry* last = nullptr;
    };
    std::map<QString, Builds> byWord;
    for (const JournalEntry& e : entries) {
        if (e.kind != PlayKind::Word || e.folder != folder)
            continue;
        Builds& b = byWord[e.word];
        b.seconds.push_back(e.seconds);
        b.takenBack += e.tilesTakenBack;
        if (!b.last || instantOf(e) > instantOf(*b.last))
            b.last = &e;
    }
    std::vector<WordRow> rows;
    for (auto& [word, b] : byWord)
        rows.push_back({word, int(b.seconds.size()), medianOf(b.seconds), b.takenBack, b.last->when()});
    std::sort(rows.begin(), rows.end(), [](const WordRow& a, const WordRow& b) {
        const double backA = double(a.takenBack) / a.built, backB = double(b.takenBack) / b.built;
        return std::tie(b.medianSeconds, backB, a.word) < std::tie(a.medianSeconds, backA, b.word);
    });
    return rows;
}

QByteArray WordsTableCsv(const std::vector<WordRow>& rows)
{
    QByteArray csv = "\xEF\xBB\xBF" "слово,собрано раз,медиана секунд,плиток возвращено,последний раз\n";
    for (const WordRow& r : rows) {
        csv += figuresCsvField(r.word) + ',' + QByteArray::number(r.built) + ',' +
               QByteArray::number(r.medianSeconds, 'g', 6) + ',' + QByteArray::number(r.takenBack) + ',' +
               r.lastBuilt.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toLatin1() + '\n';
    }
    return csv;
}

QString RussianDate(QDate day)
{
    if (!day.isValid())
        return {};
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
    return when.isValid() ? when.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

QString RussianDuration(double seconds)
{
    const int s = int(std::lround(seconds));
    if (s < 60)
        return QStringLiteral("%1 с").arg(s);
    return QStringLiteral("%1 мин %2 с").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace zk
