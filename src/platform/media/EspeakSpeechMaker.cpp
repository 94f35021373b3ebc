// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/EspeakSpeechMaker.h"

#include "platform/Speech.h"
#include "platform/System.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace zk {

namespace {

// The library keeps its state in globals: one engine, one caller at a time.
struct EspeakEngine {
    std::mutex lock;
    bool tried = false;
    QString failure;  // why the engine did not start
    int rate = 0;
    std::vector<std::int16_t>* sink = nullptr;
};

EspeakEngine& espeakEngine()
{
    static EspeakEngine engine;
    return engine;
}

int collectSpeech(short* wav, int count, espeak_EVENT*)
{
    EspeakEngine& e = espeakEngine();
    if (wav && count > 0 && e.sink)
        e.sink->insert(e.sink->end(), wav, wav + count);
    return 0;
}

// The data folder the library will read: the given one, else
// $ESPEAK_DATA_PATH's, else one beside the program (the Windows build ships
// its data so), else the library's built-in folder.
QString espeakDataFolder(const QString& given)
{
    if (!given.isEmpty())
        return given;
    const QByteArray env = qgetenv("ESPEAK_DATA_PATH");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env) + QStringLiteral("/espeak-ng-data");
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/espeak-ng-data");
        if (QFileInfo(beside + QStringLiteral("/phontab")).isFile())
            return beside;
    }
    // The library names its built-in folder once told to look there.
    const std::lock_guard guard(espeakEngine().lock);
    espeak_ng_InitializePath(nullptr);
    const char* path = nullptr;
    espeak_Info(&path);
    return path ? QString::fromLocal8Bit(path) : QString();
}

// Under the engine's lock.
void startEspeak(EspeakEngine& e, const QString& dataFolder)
{
    if (e.tried)
        return;
    e.tried = true;
    // The library opens its files with fopen: a folder under a Cyrillic user
    // name on a Windows of another language is given in its short form.
    const QByteArray path = dataFolder.isEmpty() ? QByteArray() : os::NarrowPath(dataFolder);
    if (!dataFolder.isEmpty() && path.isEmpty()) {
        e.failure = kNoSpeechDataText;
        return;
    }
    espeak_ng_InitializePath(path.isEmpty() ? nullptr : path.constData());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    if (status == ENS_OK)
        status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (context)
        espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK) {
        e.failure = kNoSpeechDataText;
        return;
    }
    espeak_SetSynthCallback(collectSpeech);
    e.rate = espeak_ng_GetSampleRate();
}

}  // namespace

EspeakSpeechMaker::EspeakSpeechMaker(const QString& dataFolder)
{
    // Without its data the library would fail at the first word, or worse:
    // the check is made here, before anything of it starts.
    dataFolder_ = espeakDataFolder(dataFolder);
    const bool present = !dataFolder_.isEmpty() && QFileInfo(dataFolder_ + QStringLiteral("/phontab")).isFile()
                         && QFileInfo(dataFolder_ + QStringLiteral("/ru_dict")).isFile();
    if (!present)
        unavailable_ = kNoSpeechDataText;
}

SpeechResult EspeakSpeechMaker::say(const Utterance& what)
{
    if (!unavailable_.isEmpty())
        return {{}, unavailable_};
    EspeakEngine& e = espeakEngine();
    const std::lock_guard guard(e.lock);
    startEspeak(e, dataFolder_);
    if (!e.failure.isEmpty())
        return {{}, e.failure};
    if (espeak_ng_SetVoiceByName(what.voice.toUtf8().constData()) != ENS_OK)
        return {{}, QStringLiteral("У синтезатора речи нет голоса «%1»").arg(what.voice)};
    espeak_ng_SetParameter(espeakRATE, what.wordsPerMinute, 0);
    std::vector<std::int16_t> raw;
    e.sink = &raw;
    const QByteArray text = what.text.toUtf8();
    espeak_ng_STATUS status = espeak_ng_Synthesize(text.constData(), std::size_t(text.size()) + 1, 0, POS_CHARACTER,
                                                   0, espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    if (status == ENS_OK)
        status = espeak_ng_Synchronize();
    e.sink = nullptr;
    if (status != ENS_OK)
        return {{}, QStringLiteral("Синтезатор речи не смог сказать «%1»").arg(what.text)};
    SpeechResult result;
    result.samples = CleanSpeech(raw, e.rate);
    if (result.samples.empty())
        result.failure = QStringLiteral("Синтезатору речи нечего сказать в «%1»").arg(what.text);
    return result;
}

}  // namespace zk
