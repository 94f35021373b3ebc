// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A microphone driven by the test: start() fails with `failure` when set;
// feed() hands in a piece of capture as the timer of a real one would, and
// ends the take at the length bound.
#include <algorithm>

#include "platform/SoundRecorder.h"
#include "workshop/TakeCleaning.h"

namespace zk::test {

class FakeSoundRecorder : public SoundRecorder {
public:
    QString start() override
    {
        ++starts;
        if (!failure.isEmpty())
            return failure;
        samples_.clear();
        level_ = 0;
        recording_ = true;
        return {};
    }
    void stop() override
    {
        if (!recording_)
            return;
        recording_ = false;
        if (changed_)
            changed_();
    }
    bool isRecording() const override { return recording_; }
    const std::vector<std::int16_t>& samples() const override { return samples_; }
    double level() const override { return level_; }
    void setOnChange(std::function<void()> changed) override { changed_ = std::move(changed); }

    void feed(const std::vector<std::int16_t>& piece)
    {
        if (!recording_)
            return;
        const std::size_t room = std::size_t(TakeSamplesFor(kMaxMs)) - samples_.size();
        const std::size_t n = std::min(room, piece.size());
        samples_.insert(samples_.end(), piece.begin(), piece.begin() + std::ptrdiff_t(n));
        level_ = PeakLevel(std::span(piece).first(n));
        if (changed_)
            changed_();
        if (samples_.size() >= std::size_t(TakeSamplesFor(kMaxMs)))
            stop();
    }

    QString failure;
    int starts = 0;

private:
    std::vector<std::int16_t> samples_;
    double level_ = 0;
    bool recording_ = false;
    std::function<void()> changed_;
};

}  // namespace zk::test
