// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player that plays nothing and records the file names it was given.
#include <QFileInfo>
#include <QStringList>
#include <functional>

#include "platform/SoundPlayer.h"

namespace zk::test {

class PlayLog : public SoundPlayer {
public:
    void Play(const QString& path) override
    {
        name_ = path;
        played << QFileInfo(path).fileName();
        playing = lengthMs > 0;
        if (onPlay)
            onPlay();
    }
    bool IsPlaying() const override { return playing; }
    void Stop() override { playing = false; }
    int Length() const override { return lengthMs; }
    int Position() const override { return 0; }
    void WaitWhilePlaying() override { playing = false; }
    QString fileName() const override { return name_; }

    QStringList played;  // file names without folder
    std::function<void()> onPlay;
    // With a length, a sound plays on until it is stopped, waited for, or
    // the test sets `playing` off.
    int lengthMs = 0;
    bool playing = false;

private:
    QString name_;
};

}  // namespace zk::test
