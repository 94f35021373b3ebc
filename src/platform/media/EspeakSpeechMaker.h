// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The speech synthesizer through libespeak-ng, its output cleaned as the demo
// generator cleans espeak-ng's (platform/Speech.h). The library is one
// engine per process: every maker shares it, and calls from any thread take
// turns. It is started at the first say() (some 15 ms of loading), not before.
#include "platform/SpeechMaker.h"

namespace zk {

inline const QString kNoSpeechDataText =
    QStringLiteral("Синтезатор речи не установлен (нет данных espeak-ng-data): озвучить слова нельзя");

class EspeakSpeechMaker final : public SpeechMaker {
public:
    // `dataFolder`: the folder of espeak-ng's data (phontab, ru_dict, lang/);
    // empty for $ESPEAK_DATA_PATH's, one beside the program, or the system's
    // own, the first there is.
    explicit EspeakSpeechMaker(const QString& dataFolder = {});

    QString unavailable() const override { return unavailable_; }
    SpeechResult say(const Utterance& what) override;

private:
    QString dataFolder_;
    QString unavailable_;
};

}  // namespace zk
