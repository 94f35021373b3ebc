// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/TakeCleaning.h"

#include <algorithm>
#include <cmath>

namespace zk {

namespace {

// Samples in one 10 ms frame at kTakeRate.
constexpr qsizetype kFrame = kTakeRate / 100;  // 10 ms
constexpr int kMinVoiceFrames = 3;             // 30 ms
constexpr double kOverFloor = 3.981;           // 12 dB
constexpr double kFullScale = 32768.0;
// About 103.6 in sample units. A take whose noise floor is tiny still needs this level before
// anything counts as voice, so faint hiss is not taken for speech.
const double kMinVoiceRms = kFullScale * std::pow(10.0, -50.0 / 20);
constexpr int kClipLevel = 32440;  // 99 % of full scale
constexpr int kClipRun = 3;

int magnitude(std::int16_t s)
{
    // Widened to int so that -32768 becomes 32768 instead of overflowing int16.
    return s < 0 ? -int(s) : int(s);
}

std::vector<double> frameRms(std::span<const std::int16_t> samples)
{
    std::vector<double> rms;
    rms.reserve(std::size_t(samples.size() / kFrame + 1));
    // The last frame may be shorter than kFrame. n is at least 1, so the division is never by
    // zero.
    for (qsizetype at = 0; at < qsizetype(samples.size()); at += kFrame) {
        const qsizetype n = std::min<qsizetype>(kFrame, qsizetype(samples.size()) - at);
        double sum = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const double v = samples[std::size_t(at + i)];
            sum += v * v;
        }
        rms.push_back(std::sqrt(sum / double(n)));
    }
    return rms;
}

}  // namespace

double PeakLevel(std::span<const std::int16_t> samples)
{
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, magnitude(s));
    return std::min(1.0, peak / 32767.0);
}

VoiceSpan FindVoice(std::span<const std::int16_t> samples)
{
    const std::vector<double> rms = frameRms(samples);
    if (rms.empty())
        return {};
    std::vector<double> sorted = rms;
    // The noise floor is the tenth-percentile frame RMS, found by a partial sort; with 100 frames
    // that is the frame at index 10. Voice must then be 12 dB above it and at least kMinVoiceRms.
    const auto tenth = sorted.begin() + std::ptrdiff_t(sorted.size() / 10);
    std::nth_element(sorted.begin(), tenth, sorted.end());
    const double threshold = std::max(*tenth * kOverFloor, kMinVoiceRms);

    qsizetype first = -1, last = -1, run = 0;
    for (qsizetype f = 0; f < qsizetype(rms.size()); ++f) {
        // Counts consecutive loud frames. If frames 5, 6 and 7 are loud, then at f = 7 first
        // becomes 5. last follows the end of the last run of three or more, so quiet gaps between
        // runs stay inside the span.
        run = rms[std::size_t(f)] >= threshold ? run + 1 : 0;
        if (run >= kMinVoiceFrames) {
            if (first < 0)
                first = f - run + 1;
            last = f;
        }
    }
    if (first < 0)
        return {};
    // Frame indices become sample indices. end is clamped because the last frame may be short.
    return {first * kFrame, std::min<qsizetype>((last + 1) * kFrame, qsizetype(samples.size()))};
}

bool IsClipped(std::span<const std::int16_t> samples)
{
    int run = 0;
    for (std::int16_t s : samples) {
        run = magnitude(s) >= kClipLevel ? run + 1 : 0;
        if (run >= kClipRun)
            return true;
    }
    return false;
}

Samples TrimToVoice(std::span<const std::int16_t> samples, VoiceSpan voice)
{
    if (voice.empty())
        return {};
    const qsizetype margin = TakeSamplesFor(kTakeMarginMs);
    const qsizetype size = qsizetype(samples.size());
    // kTakeMarginMs of context is kept on each side, clamped to the take, and end is never below
    // begin.
    const qsizetype begin = std::clamp<qsizetype>(voice.begin - margin, 0, size);
    const qsizetype end = std::clamp<qsizetype>(voice.end + margin, begin, size);
    return Samples(samples.begin() + begin, samples.begin() + end);
}

Samples Normalise(std::span<const std::int16_t> samples, double peakDbfs)
{
    Samples out(samples.begin(), samples.end());
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, magnitude(s));
    if (peak == 0)
        return out;
    // Scales so the peak lands at peakDbfs. For a peak of 16384 and peakDbfs of -1, the gain is
    // 32767 × 0.891 / 16384 ≈ 1.78. The clamp keeps rounded samples inside int16.
    const double gain = 32767.0 * std::pow(10.0, peakDbfs / 20) / peak;
    for (std::int16_t& s : out)
        s = std::int16_t(std::clamp(std::lround(s * gain), -32768L, 32767L));
    return out;
}

CleanedTake CleanTake(std::span<const std::int16_t> raw)
{
    // The first kTakeDroppedStartMs are discarded before searching for voice. A take shorter than
    // that leaves an empty span and yields NoVoice.
    const qsizetype dropped = std::min<qsizetype>(TakeSamplesFor(kTakeDroppedStartMs), qsizetype(raw.size()));
    const std::span<const std::int16_t> take = raw.subspan(std::size_t(dropped));
    const VoiceSpan voice = FindVoice(take);
    if (voice.empty())
        return {{}, TakeProblem::NoVoice};
    const Samples kept = TrimToVoice(take, voice);
    // Clipping is judged on the levels as recorded, before Normalise moves the peak to its target
    // level.
    const TakeProblem problem = IsClipped(kept) ? TakeProblem::Clipped : TakeProblem::None;
    return {Normalise(kept), problem};
}

}  // namespace zk
