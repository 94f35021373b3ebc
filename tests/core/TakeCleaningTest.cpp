// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/TakeCleaning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "support/TakeSignals.h"

using namespace zk;
using zk::test::makeTake;
using zk::test::Piece;
using zk::test::Segment;

namespace {

// 23197 is the sample value the cleaned voice peak is expected at, and the bound for the margin
// checks below.
constexpr int kPeak = 23197;  // -3 dBFS

int msOf(qsizetype samples)
{
    // Multiplies before dividing so integer division truncates only once, toward zero. The result
    // is compared within kSlackMs, so the lost fraction does not matter.
    return int(samples * 1000 / kTakeRate);
}

// Each sample is widened to int before std::abs, so -32768 reads as 32768 without overflowing
// int16_t. The bounds are clamped to [0, size). An empty or inverted range returns 0, so a margin
// that starts at or before zero passes trivially.
int loudest(const Samples& s, qsizetype from = 0, qsizetype to = std::numeric_limits<qsizetype>::max())
{
    int peak = 0;
    for (qsizetype i = std::max<qsizetype>(0, from); i < std::min<qsizetype>(to, qsizetype(s.size())); ++i)
        peak = std::max(peak, std::abs(int(s[std::size_t(i)])));
    return peak;
}

// The three millisecond fields describe the expected cleaned take. Trailing context is 150 ms
// after the voice, or whatever follows it if the take ends sooner. For example, the two-word case
// runs 200 + 500 + 200 = 900 ms of voice span, plus 150 ms on each side, giving 1200 ms.
struct CleaningCase {
    const char* name;
    std::vector<Segment> take;
    TakeProblem problem;
    int lengthMs;   // of the cleaned take
    int voiceAtMs;  // where the voice starts in it
    int voiceMs;    // how long the voice lasts in it
};

// Frames are 10 ms, so lengths hold within a frame.
constexpr int kSlackMs = 11;

// In the click case, only 90 ms precede the voice and the click sits inside them. The expected
// take is 450 = 300 + 150 ms with the voice at 0, so nothing before the voice is kept. A voice cut
// off by the stop gets no trailing margin: 150 + 500 = 650 ms.
const CleaningCase kCases[] = {
    {"a word in a quiet room keeps 150 ms around it",
     {{Piece::Noise, 500, -60}, {Piece::Voice, 300, -20}, {Piece::Noise, 600, -60}},
     TakeProblem::None, 600, 150, 300},
    {"the click of the button is dropped even right before the voice",
     {{Piece::Noise, 40, -60}, {Piece::Click, 10, 0}, {Piece::Noise, 50, -60}, {Piece::Voice, 300, -20},
      {Piece::Noise, 500, -60}},
     TakeProblem::None, 450, 0, 300},
    {"a fan's hum at -35 dBFS is the floor, not the voice",
     {{Piece::Noise, 600, -35}, {Piece::Voice, 400, -10}, {Piece::Noise, 800, -35}},
     TakeProblem::None, 700, 150, 400},
    {"a click after the voice is no voice and is trimmed away",
     {{Piece::Noise, 400, -60}, {Piece::Voice, 300, -20}, {Piece::Noise, 400, -60}, {Piece::Click, 10, -1},
      {Piece::Noise, 200, -60}},
     TakeProblem::None, 600, 150, 300},
    {"two words with a pause stay one take",
     {{Piece::Noise, 400, -60}, {Piece::Voice, 200, -20}, {Piece::Noise, 500, -60}, {Piece::Voice, 200, -26},
      {Piece::Noise, 400, -60}},
     TakeProblem::None, 1200, 150, 900},
    {"a voice cut off by the stop keeps what there is",
     {{Piece::Noise, 400, -60}, {Piece::Voice, 500, -20}},
     TakeProblem::None, 650, 150, 500},
    {"a loud voice is brought down to -3 dBFS",
     {{Piece::Noise, 400, -60}, {Piece::Voice, 300, -0.5}, {Piece::Noise, 400, -60}},
     TakeProblem::None, 600, 150, 300},
    {"a voice cut at full scale is kept and flagged",
     {{Piece::Noise, 400, -60}, {Piece::ClippedVoice, 300}, {Piece::Noise, 400, -60}},
     TakeProblem::Clipped, 600, 150, 300},
    {"digital silence has no voice", {{Piece::Zero, 2000}}, TakeProblem::NoVoice, 0, 0, 0},
    {"a hum with nobody speaking has no voice", {{Piece::Noise, 2000, -30}}, TakeProblem::NoVoice, 0, 0, 0},
    {"a whisper far below -50 dBFS has no voice",
     {{Piece::Noise, 400, -90}, {Piece::Voice, 300, -65}, {Piece::Noise, 400, -90}},
     TakeProblem::NoVoice, 0, 0, 0},
    {"a take shorter than the click has no voice", {{Piece::Voice, 80, -10}}, TakeProblem::NoVoice, 0, 0, 0},
    {"a click alone has no voice",
     {{Piece::Noise, 400, -60}, {Piece::Click, 10, -1}, {Piece::Noise, 400, -60}},
     TakeProblem::NoVoice, 0, 0, 0},
};

class CleanTakeTest : public ::testing::TestWithParam<CleaningCase> {};

TEST_P(CleanTakeTest, TrimsNormalisesAndFlags)
{
    const CleaningCase& c = GetParam();
    const CleanedTake cleaned = CleanTake(makeTake(c.take));
    EXPECT_EQ(cleaned.problem, c.problem);
    // NoVoice cases expect an empty result, so the length and level checks below would be
    // meaningless and are skipped.
    if (c.problem == TakeProblem::NoVoice) {
        EXPECT_TRUE(cleaned.samples.empty());
        return;
    }
    EXPECT_NEAR(msOf(qsizetype(cleaned.samples.size())), c.lengthMs, kSlackMs);
    const qsizetype voiceAt = TakeSamplesFor(c.voiceAtMs), voiceEnd = TakeSamplesFor(c.voiceAtMs + c.voiceMs);
    // The voice, not a click or the noise, carries the peak at -3 dBFS...
    EXPECT_NEAR(loudest(cleaned.samples), kPeak, 2);
    // The voice window is shrunk by a frame's slack at each end, so trimming that is off by a
    // frame cannot pull noise into it or leave voice out.
    EXPECT_NEAR(loudest(cleaned.samples, voiceAt + TakeSamplesFor(kSlackMs), voiceEnd - TakeSamplesFor(kSlackMs)),
                kPeak, 2);
    // ...and the margins around it hold no voice.
    EXPECT_LT(loudest(cleaned.samples, 0, voiceAt - TakeSamplesFor(kSlackMs)), kPeak / 4);
    // With no `to` argument, the range runs to the end of the cleaned samples.
    EXPECT_LT(loudest(cleaned.samples, voiceEnd + TakeSamplesFor(kSlackMs)), kPeak / 4);
}

INSTANTIATE_TEST_SUITE_P(Takes, CleanTakeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CleaningCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names. The char is cast to unsigned char before
                             // std::isalnum, because a negative char there is undefined behaviour.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Three equal full-scale samples in a row count as clipping at either polarity. Two in a row, or a
// rising run that stops short of full scale, do not.
TEST(TakeCleaningTest, ClippingNeedsAFlatTopNotOneLoudSample)
{
    const struct {
        std::vector<std::int16_t> samples;
        bool clipped;
    } cases[] = {
        {{0, 32767, 32767, 32767, 0}, true},
        {{0, -32768, -32768, -32768, 0}, true},
        {{0, 32767, 32767, 0, 32767}, false},
        {{0, 30000, 31000, 32000, 0}, false},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsClipped(c.samples), c.clipped);
}

TEST(TakeCleaningTest, NormalisingSilenceLeavesSilenceAndTheLevelMeterReadsFullScaleAsOne)
{
    EXPECT_EQ(Normalise(Samples(100, 0)), Samples(100, 0));
    // The largest magnitude, 100, maps to kPeak, so every sample is scaled by kPeak / 100. Thus 50
    // becomes 11598.5, and std::lround rounds halves away from zero, giving 11599.
    EXPECT_EQ(Normalise(Samples{-100, 50}), (Samples{-kPeak, std::int16_t(std::lround(kPeak / 2.0))}));
    // A reading of 1.0 for -32768 means the meter divides by 32768, not by 32767.
    EXPECT_DOUBLE_EQ(PeakLevel(Samples{0, -32768}), 1.0);
    EXPECT_DOUBLE_EQ(PeakLevel(Samples{}), 0.0);
}

}  // namespace
