// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/Records.h"

#include "platform/WriteProblem.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace zk {

namespace {

QString twoDigits(long long n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Two ASCII digits at `at`, or -1.
int twoDigitsAt(const QString& s, qsizetype at)
{
    const QChar hi = s[at], lo = s[at + 1];
    if (hi < u'0' || hi > u'9' || lo < u'0' || lo > u'9')
        return -1;
    return (hi.unicode() - u'0') * 10 + (lo.unicode() - u'0');
}

bool isNoRecord(const QString& text)
{
    return text.isEmpty() || text == u"нет";
}

}  // namespace

QString ClockText(int seconds)
{
    const long long s = std::max(seconds, 0);
    return twoDigits(s / 3600) + u':' + twoDigits(s / 60 % 60) + u':' + twoDigits(s % 60);
}

QString RecordNotWritten(const QString& file)
{
    const QString why = FileWriteProblem(file, 0, QStringLiteral("система не дала записать файл"));
    return QStringLiteral("Рекорд не записан в файл «%1»: %2.").arg(QDir::toNativeSeparators(file), why);
}

QString RecordText(int clicks, int seconds)
{
    return QString::number(clicks) + QStringLiteral(" кликов за время ") + ClockText(seconds);
}

std::optional<Record> ParseRecord(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    if (blank <= 0)
        return std::nullopt;
    // Digits only: a sign or a blank makes no record count.
    const QString count = text.left(blank);
    if (!std::all_of(count.begin(), count.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int clicks = count.toInt(&ok);
    if (!ok)
        return std::nullopt;

    // The time is read from the two characters before the first ":" on, so a
    // clock of 100 hours or more keeps only its last two hour digits: such a
    // record reads as a shorter time than it took.
    const qsizetype colon = text.indexOf(u':');
    if (colon < 2 || colon - 2 + 8 > text.size())
        return std::nullopt;
    const QString clock = text.mid(colon - 2, 8);
    if (clock[5] != u':')
        return std::nullopt;
    const int hh = twoDigitsAt(clock, 0), mm = twoDigitsAt(clock, 3), ss = twoDigitsAt(clock, 6);
    if (hh < 0 || mm < 0 || ss < 0 || mm > 59 || ss > 59)
        return std::nullopt;
    return Record{clicks, hh * 3600 + mm * 60 + ss};
}

bool BeatsRecord(int clicks, int seconds, const Record& record)
{
    return clicks <= record.clicks && seconds < record.seconds;
}

GaugeLook RecordGauge::update(const GaugeLook& look, const QString& recordText, bool wordGame, int clicks,
                              int seconds)
{
    return update(look, isNoRecord(recordText) ? std::nullopt : ParseRecord(recordText), wordGame, clicks, seconds);
}

GaugeLook RecordGauge::update(const GaugeLook& look, const std::optional<Record>& shown, bool wordGame, int clicks,
                              int seconds)
{
    GaugeLook next = look;
    next.maximum = 1000;

    // An unreadable record shows as no record. The remembered counters stay
    // so that a later readable record is not skipped by the unchanged test.
    const std::optional<Record> record = wordGame ? std::nullopt : shown;
    if (!record) {
        next.back = GaugeGrey;
        next.progress = 0;
        return next;
    }

    if (lastClicks_ == clicks && lastSeconds_ == seconds)
        return next;

    // A record of no clicks or no time cannot be beaten (and must not divide).
    const bool lost = record->clicks <= 0 || record->seconds <= 0 || record->clicks < clicks ||
                      seconds >= record->seconds;
    if (lost) {
        // Once grey, the bar is left as it is.
        if (next.back != GaugeGrey) {
            next.fore = GaugeGrey;
            next.back = GaugeGrey;
            next.progress = 1000;
        }
    } else {
        next.back = GaugeWhite;
        const auto a = static_cast<int>(std::trunc(clicks * 1000.0 / record->clicks));
        const auto b = static_cast<int>(std::trunc(seconds * 1000.0 / record->seconds));
        next.progress = std::max(a, b);
        next.fore = next.progress < 400 ? GaugeGreen : next.progress < 800 ? GaugeBlue : GaugeRed;
    }

    lastClicks_ = clicks;
    lastSeconds_ = seconds;
    return next;
}

}  // namespace zk
