// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/TakeSession.h"

namespace zk {

bool TakeSession::record()
{
    state_ = State::Idle;
    if (recorder_.isRecording())
        recorder_.stop();
    take_ = {};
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
    take_ = CleanTake(recorder_.samples());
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
