// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A parent's take as the microphone gave it, made ready to become one of the
// game's sounds: the button's click cut off, the silence around the voice
// trimmed and the peaks brought to one loudness. Samples are 16-bit mono at
// kTakeRate. Every function is pure.
#include <QtGlobal>
#include <cstdint>
#include <span>
#include <vector>

namespace zk {

using Samples = std::vector<std::int16_t>;

inline constexpr int kTakeRate = 44100;
// A take ends by itself after this long.
inline constexpr int kTakeMaxMs = 10000;
// The click of the button (or the key) that started the take.
inline constexpr int kTakeDroppedStartMs = 100;
// Kept on each side of the voice, so that soft first and last sounds survive.
inline constexpr int kTakeMarginMs = 150;
// The loudest sample of a cleaned take.
inline constexpr double kTakePeakDbfs = -3.0;

inline constexpr qsizetype TakeSamplesFor(int ms)
{
    return qsizetype(std::int64_t(ms) * kTakeRate / 1000);
}

// The loudest sample as a fraction of full scale, 0..1; 0 for no samples.
double PeakLevel(std::span<const std::int16_t> samples);

// The stretch holding the voice, [begin, end) in samples.
struct VoiceSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool empty() const { return end <= begin; }
};

// From the first to the last voice in `samples`: 10 ms frames whose loudness
// stands 12 dB over the take's own noise floor (its quietest tenth of frames)
// and over -50 dBFS, in runs of at least 30 ms, so that a lone click counts
// for nothing. Empty when there is no voice.
VoiceSpan FindVoice(std::span<const std::int16_t> samples);

// True when the sound was cut at full scale somewhere in `samples`: three
// samples in a row at 99 % of full scale or beyond.
bool IsClipped(std::span<const std::int16_t> samples);

// `samples` from kTakeMarginMs before the voice to kTakeMarginMs after it,
// within the take.
Samples TrimToVoice(std::span<const std::int16_t> samples, VoiceSpan voice);

// `samples` scaled so that the loudest one stands at `peakDbfs`; silence
// stays silence.
Samples Normalise(std::span<const std::int16_t> samples, double peakDbfs = kTakePeakDbfs);

enum class TakeProblem {
    None,
    NoVoice,  // nothing but noise or silence: nothing to keep
    Clipped,  // kept, but the voice was cut at full scale
};

struct CleanedTake {
    Samples samples;  // empty with NoVoice
    TakeProblem problem = TakeProblem::None;
};

// The whole cleaning of a raw take: the first kTakeDroppedStartMs dropped,
// trimmed to the voice, normalised.
CleanedTake CleanTake(std::span<const std::int16_t> raw);

}  // namespace zk
