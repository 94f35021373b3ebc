// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Speech of the word game: a tile's letter, digit or syllable from the
// program's sound folders "12" and "18", and the word's own recording beside
// its picture. A missing file is silence; a file that cannot be played is
// reported and skipped. Waits block the calling thread.
#include <QString>
#include <QStringList>
#include <functional>

#include "folders/FolderState.h"
#include "platform/SoundPlayer.h"
#include "settings/Settings.h"

namespace zk {

// The program's folders of letter and digit sounds ("12") and of syllable
// sounds ("18"): sounds, never a game.
QString LetterSoundFolderName();
QString SyllableSoundFolderName();

// The sound file of a tile text as named (not looked up): a digit's in "12"
// as "Цифра_<d>.wav", another single character's in "12" as "Буква_<L>.wav",
// any other text's in "18" as "<T>.wav"; upper case whatever the tile case.
QString TileSoundFile(const QString& programFolder, const QString& text);

// The word's own recording: `fileBase` + ".mp3" in the game folder, else
// + ".wav"; empty when neither exists.
QString WordSoundFile(const QString& gameFolder, const QString& fileBase);

class WordSpeech {
public:
    WordSpeech(const Settings& settings, const FolderState& folders, SoundPlayer& player, Sleeper& sleeper)
        : s_(settings), folders_(folders), player_(player), sleeper_(sleeper) {}

    // Starts the tile's sound and returns at once.
    void SpeakTile(const QString& text);
    // The "no" signal of a typed letter that no tile starts with: the miss
    // signal "1No.wav" of the game folder, else of the common folder, as the
    // memory game's options for it say (Sound1No, and no NoSound).
    void SignalNo();
    // Plays the word's recording; with `wait`, returns when it has ended.
    void PlayWordFile(const QString& fileBase, bool wait);
    // Speaks the parts in order, each to its end and, with LowSpeedS, for at
    // least a second. `around` (may be empty) runs before each part with
    // (i, true) and after it with (i, false), i counting from 1.
    void SpeakParts(const QStringList& parts, const std::function<void(int, bool)>& around = {});

    // A recording that cannot be played counts as one that has ended at once;
    // its failure text goes to `report`, once per file until forgetFailures()
    // (a new word). Unset: failures pass silently.
    void reportFailuresTo(std::function<void(const QString&)> report) { starter_.reportFailuresTo(std::move(report)); }
    void forgetFailures() { starter_.forgetFailures(); }

private:

    const Settings& s_;
    const FolderState& folders_;
    SoundPlayer& player_;
    Sleeper& sleeper_;
    ReportingStarter starter_{player_};
};

}  // namespace zk
