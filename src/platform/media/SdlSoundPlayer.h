// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// SoundPlayer on SDL2_mixer: mp3 and wav. Without an audio device every call
// works and nothing is heard: Play then only records the file and its length,
// and IsPlaying follows the wall clock for that length.
#include "platform/SoundPlayer.h"

namespace zk {

class SdlSoundPlayer final : public SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    void Play(const QString& path) override;
    bool IsPlaying() const override;
    void Stop() override;
    int Length() const override;
    int Position() const override;
    void WaitWhilePlaying() override;
    QString fileName() const override;

    // True when an audio device was opened (by the first Play).
    bool hasDevice() const;
    // By default WaitWhilePlaying sleeps the thread.
    void waitThrough(Sleeper& sleeper) override;

private:
    struct Impl;
    Impl* d_;
};

}  // namespace zk
