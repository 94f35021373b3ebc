// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// SoundRecorder on SDL2's audio capture: the default capture device, 16-bit
// mono at 44.1 kHz (SDL converts whatever the device gives). SDL's capture
// thread queues what it hears; a 30 ms timer on the GUI thread takes the
// queue into memory, so the window never waits for the device. Shares SDL's
// audio subsystem with SdlSoundPlayer (SDL counts the users of a subsystem).
#include "platform/SoundRecorder.h"

#include <memory>

namespace zk {

class SdlSoundRecorder final : public SoundRecorder {
public:
    SdlSoundRecorder();
    ~SdlSoundRecorder() override;
    SdlSoundRecorder(const SdlSoundRecorder&) = delete;
    SdlSoundRecorder& operator=(const SdlSoundRecorder&) = delete;

    QString start() override;
    void stop() override;
    bool isRecording() const override;
    const std::vector<std::int16_t>& samples() const override;
    double level() const override;
    void setOnChange(std::function<void()> changed) override;

    // How often the queue is taken in, in milliseconds.
    static constexpr int kReadEveryMs = 30;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace zk
