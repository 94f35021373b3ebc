// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One take on the recording page, from "Записать" to "Сохранить": starts the
// microphone, ends the take (by the parent or at the length bound), cleans it
// and says what went wrong in words a parent understands.
#include <QString>

#include "platform/SoundRecorder.h"
#include "workshop/TakeCleaning.h"

namespace zk {

inline const QString kNoMicrophoneText = QStringLiteral("Микрофон не найден");
inline const QString kNoVoiceText = QStringLiteral("Микрофон не слышно: проверьте, что он включён");
inline const QString kTooLoudText = QStringLiteral("Слишком громко: говорите чуть дальше от микрофона");

class TakeSession {
public:
    enum class State { Idle, Recording, Ready };

    explicit TakeSession(SoundRecorder& recorder) : recorder_(recorder) {}

    // Starts a take, dropping the one before. False when the microphone did
    // not start; message() then says why.
    bool record();
    // Ends the running take (no-op otherwise) and cleans it. Also to be called
    // when the recorder ended the take by itself.
    void finish();
    // Drops the take ("Переписать").
    void discard();

    State state() const { return state_; }
    // A cleaned take with a voice in it, ready to be heard and saved.
    bool hasTake() const { return state_ == State::Ready && !take_.samples.empty(); }
    const CleanedTake& take() const { return take_; }
    // The failure or warning of the last start or take; "" when all went well.
    const QString& message() const { return message_; }

private:
    SoundRecorder& recorder_;
    State state_ = State::Idle;
    CleanedTake take_;
    QString message_;
};

}  // namespace zk
