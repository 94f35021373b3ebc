// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The microphone: one take at a time, captured into memory as 16-bit mono
// samples at 44.1 kHz, read on the GUI thread without blocking it.
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace zk {

class SoundRecorder {
public:
    static constexpr int kRate = 44100;
    // A take ends by itself after this long.
    static constexpr int kMaxMs = 10000;

    virtual ~SoundRecorder() = default;
    // Starts a new take (the samples of the last one are dropped). Returns ""
    // when capture runs, else the reason in Russian ("Микрофон не найден");
    // nothing runs then.
    virtual QString start() = 0;
    // Ends the take; what was captured until now stays in samples(). Nothing
    // happens when no take runs.
    virtual void stop() = 0;
    virtual bool isRecording() const = 0;
    // The samples captured so far of the running or the last take.
    virtual const std::vector<std::int16_t>& samples() const = 0;
    // The loudest sample of the latest piece captured, 0..1 of full scale.
    virtual double level() const = 0;
    // Runs on the GUI thread after each piece of capture is taken in and
    // once more when the take ends, by stop() or at kMaxMs.
    virtual void setOnChange(std::function<void()> changed) = 0;
};

}  // namespace zk
