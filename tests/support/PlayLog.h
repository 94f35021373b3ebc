// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' sound player: plays nothing and records what it was given. With
// no length set it is never busy, so it also serves where no sound is checked.
#include <QFileInfo>
#include <QStringList>
#include <functional>

#include "platform/SoundPlayer.h"

namespace zk::test {

class PlayLog : public SoundPlayer {
public:
    // What `played` keeps of each file: its name without the folder, or its path.
    enum class Keep { Names, Paths };

    PlayLog() = default;
    // `into`, when given, gets each entry of `played` too; it must outlive the player.
    explicit PlayLog(Keep keep, QStringList* into = nullptr) : keep_(keep), into_(into) {}

    void Play(const QString& path) override
    {
        name_ = path;
        const QString entry = keep_ == Keep::Names ? QFileInfo(path).fileName() : path;
        played << entry;
        if (into_)
            *into_ << entry;
        playing = lengthMs > 0 || playsUntilStopped;
        if (onPlay)
            onPlay();
    }
    bool IsPlaying() const override { return playing; }
    void Stop() override { playing = false; }
    int Length() const override { return lengthMs; }
    int Position() const override { return 0; }
    void WaitWhilePlaying() override { playing = false; }
    QString fileName() const override { return name_; }

    QStringList played;
    std::function<void()> onPlay;
    // With a length, or with `playsUntilStopped`, a sound plays on until it
    // is stopped, waited for, or the test sets `playing` off.
    int lengthMs = 0;
    bool playsUntilStopped = false;
    bool playing = false;

private:
    Keep keep_ = Keep::Names;
    QStringList* into_ = nullptr;
    QString name_;
};

}  // namespace zk::test
