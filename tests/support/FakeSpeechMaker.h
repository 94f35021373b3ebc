// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A synthesizer driven by the test: says each text as a short tone (longer
// for a longer text) and keeps what it was asked; `missingData` makes it
// unavailable, `failFor` fails one text, `delayMs` slows each word, and
// `holdAfter` holds every word after that many until release(), so that a test
// acts while a run is surely in the middle. Thread-safe as the real one is.
#include <QStringList>
#include <QThread>

#include <cmath>
#include <condition_variable>
#include <mutex>

#include "platform/Speech.h"
#include "platform/SpeechMaker.h"

namespace zk::test {

class FakeSpeechMaker : public SpeechMaker {
public:
    QString unavailable() const override { return missingData; }
    SpeechResult say(const Utterance& what) override
    {
        if (delayMs > 0)
            QThread::msleep(unsigned(delayMs));
        std::unique_lock guard(lock_);
        if (holdAfter >= 0 && calls_++ >= holdAfter)
            released_.wait(guard, [this] { return isReleased_; });
        asked_.append(what);
        if (!missingData.isEmpty())
            return {{}, missingData};
        if (!failFor.isEmpty() && what.text == failFor)
            return {{}, QStringLiteral("Синтезатор речи не смог сказать «%1»").arg(what.text)};
        std::vector<std::int16_t> samples(std::size_t(kSpeechRate / 20 * (1 + what.text.size())));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::int16_t(23000 * std::sin(double(i) * 0.05));
        return {samples, {}};
    }
    // The texts asked for, in order.
    QList<Utterance> asked() const
    {
        const std::lock_guard guard(lock_);
        return asked_;
    }
    // Lets the held words go on (and every word after them).
    void release()
    {
        {
            const std::lock_guard guard(lock_);
            isReleased_ = true;
        }
        released_.notify_all();
    }
    QStringList texts() const
    {
        QStringList t;
        for (const Utterance& u : asked())
            t << u.text;
        return t;
    }

    QString missingData;
    QString failFor;
    int delayMs = 0;  // each word takes this long, as a slow machine's would
    int holdAfter = -1;  // none held

private:
    mutable std::mutex lock_;
    std::condition_variable released_;
    bool isReleased_ = false;
    int calls_ = 0;
    QList<Utterance> asked_;
};

}  // namespace zk::test
