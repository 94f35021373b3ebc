// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a parent can record for one game folder: each picture's recording
// (which is also its word's), the letters and syllables the folder's words
// are spoken with, the signals and the praise. Each item names the file the
// game looks up for it and where a new recording is saved, so that the game
// hears it.
#include <QList>
#include <QString>
#include <QStringList>

namespace zk {

enum class RecordingKind { Picture, Word, Letter, Syllable, Signal, Praise };

struct RecordingItem {
    RecordingKind kind = RecordingKind::Picture;
    QString title;   // "кот.jpg", "Буква А", "МА", "1Yes.wav"
    QString detail;  // what it is for, in Russian
    QString folder;  // where the recording is saved
    // The names the game looks up in `folder`, in its order; a new recording
    // replaces all of them. The first that is saved to is savedName.
    QStringList lookedUp;
    QString savedName;
    // The file the game plays for this item today, perhaps from the common
    // folder; empty when it has none.
    QString playing;
    // `playing` lies in the common folder, not in `folder`.
    bool fromCommonFolder = false;
    // What the item stands for, as a synthesizer would say it: the word (or
    // the picture's name without a word), the letter or digit, the syllable;
    // empty for signals and praise.
    QString said;
    // `playing` was made by the speech synthesizer, not recorded.
    bool madeBySpeech = false;

    bool missing() const { return playing.isEmpty(); }
};

// The items of `gameFolder` in the order a parent works through them:
// pictures (listing order), letters and digits, syllables (alphabetical),
// then signals and praise. Letters are every letter or digit of the
// folder's words; syllables are the two-letter parts the words split into
// with the syllables already recorded plus each consonant and the vowel
// after it, so that a syllable not yet recorded is listed (and marked
// missing) too.
QList<RecordingItem> ListRecordings(const QString& gameFolder, const QString& programFolder);

// A recording that could not be saved: the sentence for the parent, and its
// cause alone, the same for every recording refused alike (a full disk).
struct SaveFailure {
    QString message;
    QString cause;
    bool failed() const { return !message.isEmpty(); }
};

// Saves `wavBytes` as the item's recording. Every file it replaces (the old
// recording of the same name, and an mp3 beside that the game would play
// instead) first goes to the trash. Returns no failure on success, else the
// reason in Russian; then every old recording is where it was.
SaveFailure TrySaveRecording(const RecordingItem& item, const QByteArray& wavBytes);
// The same, the message alone ("" on success).
QString SaveRecording(const RecordingItem& item, const QByteArray& wavBytes);

// Moves the item's recordings in its folder to the trash (never one of the
// common folder). Returns "" on success, else the reason in Russian.
QString DeleteRecording(const RecordingItem& item);

}  // namespace zk
