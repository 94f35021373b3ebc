// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the clean-up of made speech keeps of a word: its soft beginning and
// fading end, and its high sounds when the synthesizer's rate is raised.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Speech.h"

using namespace zk;

namespace {

struct Part {
    int ms;
    double dbfs;  // peak level; silence below -100
    double hz;
};

// Parts one after another, with the synthesizer's faint hiss (-76 dBFS)
// where a part is silent.
std::vector<std::int16_t> spoken(int rate, const std::vector<Part>& parts)
{
    std::vector<std::int16_t> s;
    for (const Part& p : parts) {
        const int n = rate * p.ms / 1000;
        const double amplitude = 32767 * std::pow(10, p.dbfs / 20);
        for (int i = 0; i < n; ++i) {
            if (p.dbfs < -100)
                s.push_back(std::int16_t(i % 2 ? 5 : -5));
            else
                s.push_back(std::int16_t(std::lround(amplitude * std::sin(2 * std::numbers::pi * p.hz * i / rate))));
        }
    }
    return s;
}

double lengthMs(const std::vector<std::int16_t>& s) { return double(s.size()) * 1000 / kSpeechRate; }

// The root mean square of the stored sound between two times.
double rmsBetween(const std::vector<std::int16_t>& s, int fromMs, int toMs)
{
    const std::size_t from = std::size_t(fromMs) * kSpeechRate / 1000, to = std::size_t(toMs) * kSpeechRate / 1000;
    double sum = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

constexpr double kSilent = -200;

// A word that starts softly (the "с" of "сова") and fades out (the "х" of
// "мох") keeps both: only what lies below -60 dBFS is trimmed, as sox's
// `silence 1 0.01 0.1%` of the demo does.
TEST(SpeechCleanUp, ASoftBeginningAndAFadingEndAreKeptAndOnlyTheHissIsTrimmed)
{
    const struct {
        double softDbfs;
        double expectedMs;  // 20 ms before, 10 ms the trim's window reaches each side, 60 ms after
    } cases[] = {
        {-50, 20 + 10 + 120 + 200 + 120 + 10 + 60},  // soft sounds, kept
        {-45, 20 + 10 + 120 + 200 + 120 + 10 + 60},
        {-75, 20 + 10 + 200 + 10 + 60},              // below the bound: trimmed with the hiss
    };
    for (const int rate : {22050, 44100}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, soft parts at " << c.softDbfs << " dBFS");
            const auto cleaned = CleanSpeech(spoken(rate, {{300, kSilent, 0},
                                                           {120, c.softDbfs, 3000},
                                                           {200, -20, 500},
                                                           {120, c.softDbfs, 3000},
                                                           {400, kSilent, 0}}),
                                             rate);
            EXPECT_NEAR(lengthMs(cleaned), c.expectedMs, 10);
        }
    }
}

// The synthesizer speaks at 22,050 or 16,000 Hz; raised to 44,100 Hz a high
// sound keeps its loudness beside a low one: the raise filters at the input's
// own limit, not below it.
TEST(SpeechCleanUp, RaisingTheRateKeepsTheHighSoundsOfTheWord)
{
    const struct {
        int rate;
        double highHz;
    } cases[] = {{22050, 8000}, {22050, 9500}, {16000, 6000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, a tone at " << c.highHz << " Hz");
        const auto cleaned = CleanSpeech(
            spoken(c.rate, {{300, kSilent, 0}, {200, -20, 500}, {200, -20, c.highHz}, {300, kSilent, 0}}), c.rate);
        // 30 ms of margin, then the low tone, then the high one: their middles.
        const double low = rmsBetween(cleaned, 30 + 50, 30 + 150), high = rmsBetween(cleaned, 30 + 250, 30 + 350);
        ASSERT_GT(low, 1000);
        EXPECT_NEAR(20 * std::log10(high / low), 0, 1.0);
    }
}

}  // namespace
