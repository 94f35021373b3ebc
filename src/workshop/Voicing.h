// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The synthesizer's part on the page "Голос": which rows it may voice (what
// a folder lacks), what it says for each, how a made sound is saved and
// marked, and the run that voices all of a folder's missing rows. A made
// sound is saved as a parent's recording is (temporary file, then rename)
// and carries the synthesizer's mark, so the list shows "синтезатор".
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

#include "platform/SpeechMaker.h"
#include "workshop/RecordingList.h"

namespace zk {

inline const QString kMadeBySpeechText = QStringLiteral("синтезатор");

// A row the synthesizer may voice: a picture, a word, a letter (folder "12")
// or a syllable (folder "18") without any recording, with something to say
// (a name of blanks or emoji alone has nothing). Signals and praise are never
// voiced.
bool CanBeVoiced(const RecordingItem& item);
// The rows of `items` the synthesizer may voice, in the list's order.
QList<RecordingItem> LackingVoices(const QList<RecordingItem>& items);

// What the synthesizer is asked to say for `item` (the respelling table
// applied, letters by their names, syllables in lower case).
Utterance UtteranceFor(const RecordingItem& item);
// The characters of a picture's or word's name the synthesizer reads its own
// way (digits, Latin letters), quoted for the row; "" when there are none.
QString VoicingNote(const RecordingItem& item);
// The text of the row's column "Запись": "нет записи", "есть", "есть (из
// общей папки)" or "синтезатор", with the note of VoicingNote where it
// applies.
QString RecordingStateText(const RecordingItem& item);

// Says `item` and saves the sound as its recording. Returns "" on success,
// else the reason in Russian (the synthesizer's, or SaveRecording's: a folder
// that cannot be written is reported as it is for a recording).
QString VoiceItem(SpeechMaker& maker, const RecordingItem& item);

// The row of the picture now named `pictureName` (its word's row too, when
// it has one of its own) that a rename should voice: the rows without a
// recording. Empty when the picture has its recording.
QList<RecordingItem> RowsToVoiceAfterRename(const QList<RecordingItem>& items, const QString& pictureName);

// The rows a run could not voice for one cause, in the run's order.
struct VoicingFailure {
    QString cause;
    QStringList titles;
};

// The outcome of voicing several rows.
struct VoicingReport {
    int voiced = 0;
    int total = 0;
    bool stopped = false;
    QList<VoicingFailure> failures;  // by cause, in the order first met

    int failed() const;
    // One short paragraph for the page and its one box, however many rows
    // failed: the count, each cause (the first few) and the first few titles.
    QString summary() const;
};

// Voices `rows` one after another. `progress` (may be empty) runs after each
// row with the count done and that row's title; the run ends early, before
// the next row, once `stop` is set. Runs on the caller's thread.
VoicingReport VoiceRows(SpeechMaker& maker, const QList<RecordingItem>& rows, const std::atomic<bool>& stop,
                        const std::function<void(int done, const QString& title)>& progress = {});

}  // namespace zk
