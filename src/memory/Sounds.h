// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which sound the memory game plays at which event, and where it finds it.
// Lookups ignore letter case. A missing file is silence; a file that cannot be
// played is reported and then counts as a sound that has already ended, so
// the turn goes on.
#include <QString>
#include <functional>

#include "folders/FolderState.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "settings/Settings.h"

namespace zk {

// The picture's own recording: the name up to its first dot + ".mp3", else
// + ".wav", in the game folder only. Empty when there is none.
QString FindCellSound(const QString& gameFolder, const QString& pictureName);
// `name` in the game folder, else in the common folder; empty when in neither.
QString FindSignal(const FolderState& folders, const QString& name);

class MemorySounds {
public:
    MemorySounds(const Settings& settings, const FolderState& folders, SoundPlayer& player, RandomSource& random,
                 Sleeper& sleeper)
        : s_(settings), folders_(folders), player_(player), random_(random), sleeper_(sleeper) {}

    // A covered cell showing `pictureName` was opened. True when the opening
    // signal was started.
    bool SoundOnOpen(const QString& pictureName);
    // An already visible picture was clicked.
    void SoundOnPicture(const QString& pictureName);
    void SoundOnMatch();
    // True when the pair-missed signal was started.
    bool SoundOnMiss();
    // Praise at the end of a game (and of a word); blocks the thread for each
    // file it plays, at most 5000 ms each.
    void Praise(bool newRecord);

    // Where the failure text of a sound that cannot be played goes; each file
    // is reported once until forgetFailures(). Unset: failures pass silently.
    void reportFailuresTo(std::function<void(const QString&)> report) { starter_.reportFailuresTo(std::move(report)); }
    // A new game: every file that fails is reported again.
    void forgetFailures() { starter_.forgetFailures(); }

private:
    bool signalsOn() const;
    // Plays the signal `name` found by FindSignal; false when there is none.
    bool playSignal(const QString& name);
    void playBlocking(const QString& path);

    const Settings& s_;
    const FolderState& folders_;
    SoundPlayer& player_;
    RandomSource& random_;
    Sleeper& sleeper_;
    ReportingStarter starter_{player_};
};

}  // namespace zk
