// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/TakeSession.h"

#include "platform/Files.h"
#include "platform/WavFile.h"

namespace zk {

bool TakeSession::record(const QString& title)
{
    state_ = State::Idle;
    if (recorder_.isRecording())
        recorder_.stop();
    take_ = {};
    take_.title = title;
    const QString failure = recorder_.start();
    if (!failure.isEmpty()) {
        state_ = State::Idle;
        message_ = failure;
        return false;
    }
    message_.clear();
    state_ = State::Recording;
    return true;
}

void TakeSession::finish()
{
    if (state_ != State::Recording)
        return;
    // stop() reports the end through the recorder's callback, which may call
    // finish() again: the state changes first.
    state_ = State::Ready;
    recorder_.stop();
    CleanedTake cleaned = CleanTake(recorder_.samples());
    take_.samples = std::move(cleaned.samples);
    take_.problem = cleaned.problem;
    switch (take_.problem) {
    case TakeProblem::NoVoice:
        message_ = kNoVoiceText;
        break;
    case TakeProblem::Clipped:
        message_ = kTooLoudText;
        break;
    case TakeProblem::None:
        message_.clear();
        break;
    }
    keepInFile();
}

void TakeSession::keepInFile()
{
    if (take_.samples.empty() || takeFolder_.isEmpty())
        return;
    // The player plays files: the take waits in a file of its own.
    const QString file = files::join(takeFolder_, QStringLiteral("take.wav"));
    const QString failure = WriteFileSafely(file, WavBytes(take_.samples, SoundRecorder::kRate));
    if (failure.isEmpty())
        take_.file = file;
    else
        take_.fileProblem =
            QStringLiteral("Послушать запись нельзя: не удалось записать временный файл (%1). Сохранить её можно.")
                .arg(failure);
}

void TakeSession::discard()
{
    state_ = State::Idle;
    if (recorder_.isRecording())
        recorder_.stop();
    take_ = {};
    message_.clear();
}

}  // namespace zk
