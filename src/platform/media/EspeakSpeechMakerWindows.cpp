// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Windows build does not carry libespeak-ng and its data yet: the maker
// says so, and the page "Голос" shows it as it does on a Linux system
// without the data; recordings made with the microphone work as before.
#include "platform/media/EspeakSpeechMaker.h"

namespace zk {

EspeakSpeechMaker::EspeakSpeechMaker(const QString& dataFolder)
    : dataFolder_(dataFolder),
      unavailable_(QStringLiteral("В версии для Windows синтезатора речи нет: озвучить слова можно только своим голосом"))
{
}

SpeechResult EspeakSpeechMaker::say(const Utterance&) { return {{}, unavailable_}; }

}  // namespace zk
