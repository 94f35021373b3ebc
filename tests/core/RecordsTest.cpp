// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/Records.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zk {

// In namespace zk so gtest finds it by argument-dependent lookup and prints colours readably in
// failure messages.
void PrintTo(const Rgb& c, std::ostream* os)
{
    *os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Prints a gauge look as its maximum, progress and both colours, for failing EXPECT_EQ on
// GaugeLook.
void PrintTo(const GaugeLook& g, std::ostream* os)
{
    *os << "{max " << g.maximum << ", progress " << g.progress << ", fore ";
    PrintTo(g.fore, os);
    *os << ", back ";
    PrintTo(g.back, os);
    *os << "}";
}

namespace {

TEST(ClockText, PadsEachPartAndKeepsAllHourDigits)
{
    // Hours are not capped at two digits (360000 s is "100:00:00"), while minutes and seconds
    // always take two.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"},       {65, "00:01:05"},       {3599, "00:59:59"},
        {36000, "10:00:00"},   {360000, "100:00:00"},  {-5, "00:00:00"},  // a negative count reads as none
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ClockText(seconds), QString::fromUtf8(text)) << seconds;
}

TEST(RecordText, ClicksAndClock)
{
    // The count word stays the same for any number, as 37 and 4 show.
    EXPECT_EQ(RecordText(37, 135), QStringLiteral("37 кликов за время 00:02:15"));
    EXPECT_EQ(RecordText(4, 7), QStringLiteral("4 кликов за время 00:00:07"));
}

TEST(ParseRecord, ReadsWhatRecordTextWritesAndRejectsTheRest)
{
    // A Case holds the text and the expected record, or nullopt for a rejected text.
    struct Case {
        const char* text;
        std::optional<Record> record;
    } cases[] = {
        {"37 кликов за время 00:02:15", Record{37, 135}},
        {"20 кликов за время 00:01:40", Record{20, 100}},
        {"12 кликов за время 10:00:01", Record{12, 36001}},
        {"12 кликов за время 01:02:03 (старый)", Record{12, 3723}},
        // Only the two hour digits before the first ":" count: 100 hours read as 00.
        {"5 кликов за время 100:00:07", Record{5, 7}},
        {"0 кликов за время 00:00:00", Record{0, 0}},
        {"нет", std::nullopt},
        {"", std::nullopt},
        {"abc кликов", std::nullopt},
        {"abc кликов за время 00:00:07", std::nullopt},
        {"5 кликов за время 0x:00:07", std::nullopt},
        {"5 кликов за время 00:00-07", std::nullopt},
        {"5 кликов за время 00:61:07", std::nullopt},
        {"5 кликов", std::nullopt},
        {"5 кликов за время 00:00", std::nullopt},  // too short
        {"5 кликов за время :00:07", std::nullopt},
        {"-5 кликов за время 00:00:07", std::nullopt},
        {" 5 кликов за время 00:00:07", std::nullopt},
        {"5кликов за время 00:00:07", std::nullopt},
        {"99999999999 кликов за время 00:00:07", std::nullopt},
        {"5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Record> got = ParseRecord(QString::fromUtf8(c.text));
        // ASSERT ends the test on a mismatch, so the fields are compared only when both sides hold
        // a record.
        ASSERT_EQ(got.has_value(), c.record.has_value());
        if (got) {
            EXPECT_EQ(got->clicks, c.record->clicks);
            EXPECT_EQ(got->seconds, c.record->seconds);
        }
    }
}

TEST(BeatsRecord, NeedsNoMoreClicksAndStrictlyLessTime)
{
    // 20 clicks in 100 s, the same record as kRecord below.
    const Record record{20, 100};
    struct Case {
        int clicks, seconds;
        bool beats;
    } cases[] = {
        {20, 100, false}, {19, 101, false}, {21, 50, false}, {19, 99, true}, {20, 99, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BeatsRecord(c.clicks, c.seconds, record), c.beats) << c.clicks << " clicks, " << c.seconds << " s";
}

// ---- Gauge ----------------------------------------------------------------

const QString kRecord = QStringLiteral("20 кликов за время 00:01:40");  // 20 clicks, 100 s

TEST(RecordGauge, FirstComputation)
{
    // Its maximum 100 and progress 42 are replaced in every case; its red bar colour is kept only
    // in the no-record cases.
    const GaugeLook start{100, 42, GaugeRed, GaugeWhite};
    struct Case {
        QString record;
        bool wordGame;
        int clicks, seconds;
        GaugeLook look;
    } cases[] = {
        {kRecord, false, 10, 30, {1000, 500, GaugeBlue, GaugeWhite}},
        {kRecord, false, 21, 30, {1000, 1000, GaugeGrey, GaugeGrey}},
        {kRecord, false, 10, 100, {1000, 1000, GaugeGrey, GaugeGrey}},  // equal time cannot win
        {kRecord, false, 20, 99, {1000, 1000, GaugeRed, GaugeWhite}},
        {kRecord, false, 2, 30, {1000, 300, GaugeGreen, GaugeWhite}},
        {kRecord, false, 7, 39, {1000, 390, GaugeGreen, GaugeWhite}},
        {kRecord, false, 8, 0, {1000, 400, GaugeBlue, GaugeWhite}},
        {kRecord, false, 15, 79, {1000, 790, GaugeBlue, GaugeWhite}},
        {kRecord, false, 16, 10, {1000, 800, GaugeRed, GaugeWhite}},
        // Fractions are cut: 1000/3 and 2000/3.
        {"3 кликов за время 00:00:07", false, 1, 0, {1000, 333, GaugeGreen, GaugeWhite}},
        {"3 кликов за время 00:00:07", false, 2, 0, {1000, 666, GaugeBlue, GaugeWhite}},
        // A record of nothing cannot be beaten.
        {"0 кликов за время 00:00:07", false, 0, 0, {1000, 1000, GaugeGrey, GaugeGrey}},
        {"5 кликов за время 00:00:00", false, 0, 0, {1000, 1000, GaugeGrey, GaugeGrey}},
        // No record: grey background, no progress, the bar colour untouched.
        {"нет", false, 10, 30, {1000, 0, GaugeRed, GaugeGrey}},
        {"", false, 10, 30, {1000, 0, GaugeRed, GaugeGrey}},
        {"abc", false, 10, 30, {1000, 0, GaugeRed, GaugeGrey}},
        {kRecord, true, 10, 30, {1000, 0, GaugeRed, GaugeGrey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.toStdString() + (c.wordGame ? " (word game)" : "") + " at " +
                     std::to_string(c.clicks) + " clicks, " + std::to_string(c.seconds) + " s");
        // A fresh gauge per case, so no counters are remembered from the case before.
        RecordGauge gauge;
        EXPECT_EQ(gauge.update(start, c.record, c.wordGame, c.clicks, c.seconds), c.look);
    }
}

// The gauge remembers the last counters it computed for and returns the passed look unchanged
// while they stay the same.
TEST(RecordGauge, UnchangedCountersKeepTheLook)
{
    RecordGauge gauge;
    EXPECT_EQ(gauge.update({}, kRecord, false, 10, 30), (GaugeLook{1000, 500, GaugeBlue, GaugeWhite}));
    const GaugeLook other{1000, 7, GaugeRed, GaugeGrey};
    EXPECT_EQ(gauge.update(other, kRecord, false, 10, 30), other);
    // One more second counts as a change, so the look is computed again.
    EXPECT_EQ(gauge.update(other, kRecord, false, 10, 31), (GaugeLook{1000, 500, GaugeBlue, GaugeWhite}));
}

TEST(RecordGauge, NoRecordLeavesTheRememberedCounters)
{
    RecordGauge gauge;
    gauge.update({}, kRecord, false, 10, 30);
    // Without a record the computed look carries the passed fore colour, here default, with a grey
    // background.
    const GaugeLook none = gauge.update({}, QStringLiteral("нет"), false, 11, 40);
    EXPECT_EQ(none, (GaugeLook{1000, 0, {}, GaugeGrey}));
    // Still 10 clicks / 30 s remembered: the grey look stays.
    EXPECT_EQ(gauge.update(none, kRecord, false, 10, 30), none);
    // 11 clicks of 20 is 550, more than 40 s of 100, which gives 400.
    EXPECT_EQ(gauge.update(none, kRecord, false, 11, 40), (GaugeLook{1000, 550, GaugeBlue, GaugeWhite}));
}

TEST(RecordGauge, AGreyBackgroundStaysAsItIsOnceTheRecordIsOutOfReach)
{
    RecordGauge gauge;
    const GaugeLook grey{1000, 0, GaugeGreen, GaugeGrey};
    // At 21 clicks the record is already out of reach and the passed look has a grey background,
    // so it comes back as given, its green bar and 0 progress included.
    EXPECT_EQ(gauge.update(grey, kRecord, false, 21, 30), grey);
    const GaugeLook lost = gauge.update({}, kRecord, false, 22, 30);
    EXPECT_EQ(lost, (GaugeLook{1000, 1000, GaugeGrey, GaugeGrey}));
    // The counters changed, yet the grey out-of-reach look is returned as it is.
    EXPECT_EQ(gauge.update(lost, kRecord, false, 22, 31), lost);
}

}  // namespace
}  // namespace zk
