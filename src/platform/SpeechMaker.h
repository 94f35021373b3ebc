// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The speech synthesizer: a text said by a voice into memory, made ready to
// lie in a game folder as a recording would (see platform/Speech.h for the
// clean-up). The real one is EspeakSpeechMaker (platform/media); tests use
// FakeSpeechMaker (tests/support).
#include <QString>

#include <cstdint>
#include <vector>

namespace zk {

// What the synthesizer is asked to say.
struct Utterance {
    QString text;
    QString voice = QStringLiteral("ru");
    int wordsPerMinute = 130;

    bool operator==(const Utterance&) const = default;
};

// Cleaned speech (16-bit mono at kSpeechRate), or the reason there is none.
struct SpeechResult {
    std::vector<std::int16_t> samples;
    QString failure;  // in Russian; empty when `samples` hold the speech

    bool ok() const { return failure.isEmpty() && !samples.empty(); }
};

class SpeechMaker {
public:
    virtual ~SpeechMaker() = default;
    // "" when speech can be made; else one sentence in Russian saying why not
    // (no speech data installed). Cheap: it does not start the synthesizer.
    virtual QString unavailable() const = 0;
    // Says `what` and cleans the sound. Blocks for the synthesis (tens of
    // milliseconds a word); may be called from any thread, calls are taken
    // one at a time.
    virtual SpeechResult say(const Utterance& what) = 0;
};

}  // namespace zk
