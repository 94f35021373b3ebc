// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A player that plays nothing and is never busy: for programs and tests that
// need a SoundPlayer but check no sound.
#include "platform/SoundPlayer.h"

namespace zk::test {

class SilentPlayer : public SoundPlayer {
public:
    void Play(const QString&) override {}
    bool IsPlaying() const override { return false; }
    void Stop() override {}
    int Length() const override { return 0; }
    int Position() const override { return 0; }
    void WaitWhilePlaying() override {}
    QString fileName() const override { return {}; }
};

}  // namespace zk::test
