// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One take on the recording page, from "Записать" to "Сохранить": starts the
// microphone, ends the take (by the parent or at the length bound), cleans it,
// keeps it in a file for the player to play, and says what went wrong in
// words a parent understands.
#include <QString>

#include "platform/SoundRecorder.h"
#include "workshop/TakeCleaning.h"

namespace zk {

inline const QString kNoMicrophoneText = QStringLiteral("Микрофон не найден");
inline const QString kNoVoiceText = QStringLiteral("Микрофон не слышно: проверьте, что он включён");
inline const QString kTooLoudText = QStringLiteral("Слишком громко: говорите чуть дальше от микрофона");

// One take: what it is for, its cleaned sound and the file it is heard from.
struct Take {
    QString title;  // the recording it is for, as the page lists it
    Samples samples;  // cleaned; empty with NoVoice
    TakeProblem problem = TakeProblem::None;
    QString file;         // the take as a WAV file; empty when there is none
    QString fileProblem;  // why the file could not be written, in Russian; "" otherwise
    // The take can be heard: it has a voice and its file was written.
    bool canListen() const { return !samples.empty() && !file.isEmpty(); }
};

class TakeSession {
public:
    enum class State { Idle, Recording, Ready };

    // A finished take with a voice is written as "take.wav" into `takeFolder`
    // (overwriting the one before); with no folder it is kept in memory only.
    explicit TakeSession(SoundRecorder& recorder, QString takeFolder = {})
        : recorder_(recorder), takeFolder_(std::move(takeFolder))
    {
    }

    // Starts a take for `title`, dropping the one before. False when the
    // microphone did not start; message() then says why.
    bool record(const QString& title = {});
    // Ends the running take (no-op otherwise), cleans it and writes its file.
    // Also to be called when the recorder ended the take by itself.
    void finish();
    // Drops the take ("Переписать"); its file stays until the next take.
    void discard();

    State state() const { return state_; }
    // A cleaned take with a voice in it, ready to be saved (and heard, when
    // take().canListen()).
    bool hasTake() const { return state_ == State::Ready && !take_.samples.empty(); }
    const Take& take() const { return take_; }
    // The failure or warning of the last start or take; "" when all went well.
    const QString& message() const { return message_; }

private:
    void keepInFile();

    SoundRecorder& recorder_;
    QString takeFolder_;
    State state_ = State::Idle;
    Take take_;
    QString message_;
};

}  // namespace zk
