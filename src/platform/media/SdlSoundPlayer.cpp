// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/media/SdlSoundPlayer.h"

#include "platform/Failure.h"
#include "platform/Files.h"

#include <QDir>
#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <QThread>
#include <QDebug>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>

// Every sound is decoded whole into a Mix_Chunk. Mix_Music would stream, but
// in SDL_mixer 2.6 its position advances in steps of one decoder block (about
// 90-190 ms) and it needs the file's extension to pick a decoder safely. A
// chunk gives the exact length from its sample count and lets the position
// follow the wall clock from the start, accurate to a millisecond or so. The
// sounds are short recordings, so holding them decoded costs little.

namespace zk {

namespace {

// The program's sounds all play on this mixer channel.
constexpr int kChannel = 0;
// How long the player waits past a sound's length before it stops believing
// the device still plays it.
constexpr int kStallMarginMs = 1000;
constexpr int kPollMs = 10;

// The mixer is opened by the first live player and closed by the last one.
struct Audio {
    int users = 0;
    bool open = false;
    bool heard = false;  // opened on a driver other than "dummy"
    int frequency = 0;
    int bytesPerFrame = 0;
};

Audio& audio()
{
    static Audio state;
    return state;
}

// Initialises SDL audio and opens the mixer on the current driver. Leaves
// nothing initialised when it fails.
bool openMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void acquireAudio()
{
    Audio& a = audio();
    if (a.users++ > 0)
        return;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    bool open = openMixer();
    if (!open) {
        // No sound card or sound server: the dummy driver still decodes and
        // consumes audio in real time, so lengths, positions and the playing
        // state behave as with a device. SDL reads the driver name from the
        // environment only while initialising.
        const bool hadDriver = qEnvironmentVariableIsSet("SDL_AUDIODRIVER");
        const QByteArray savedDriver = qgetenv("SDL_AUDIODRIVER");
        qputenv("SDL_AUDIODRIVER", "dummy");
        open = openMixer();
        if (hadDriver)
            qputenv("SDL_AUDIODRIVER", savedDriver);
        else
            qunsetenv("SDL_AUDIODRIVER");
    }
    if (!open)
        return;
    Mix_Init(MIX_INIT_MP3);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    a.open = true;
    a.heard = driver && SDL_strcmp(driver, "dummy") != 0;
    a.frequency = frequency;
    a.bytesPerFrame = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
}

void releaseAudio()
{
    Audio& a = audio();
    if (--a.users > 0 || !a.open)
        return;
    Mix_HaltChannel(-1);
    Mix_Quit();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    a = Audio{};
}

[[noreturn]] void throwCannotPlay(const QString& path, const QString& reason)
{
    throw Failure(QStringLiteral("Не удалось воспроизвести звук \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

// The parent's box gives the program's own reason; what the sound library
// said goes to the log for whoever looks into the problem.
[[noreturn]] void throwLibraryFailure(const QString& path, const QString& reason)
{
    qWarning().noquote() << QStringLiteral("Звук \"%1\": %2").arg(path, QString::fromUtf8(Mix_GetError()));
    throwCannotPlay(path, reason);
}

}  // namespace

struct SdlSoundPlayer::Impl {
    bool acquired = false;  // this player holds a share of the mixer
    QString fileName;
    bool open = false;
    Mix_Chunk* chunk = nullptr;  // null while open only when no mixer exists
    int length = 0;
    Uint32 startTicks = 0;
    bool stopped = false;
    int stoppedAt = 0;
    Sleeper* waits = nullptr;

    // Frees the open sound, which halts it.
    void close()
    {
        if (chunk) {
            if (Mix_GetChunk(kChannel) == chunk)
                Mix_HaltChannel(kChannel);
            Mix_FreeChunk(chunk);
            chunk = nullptr;
        }
        open = false;
        length = 0;
        stopped = false;
        stoppedAt = 0;
    }

    int elapsed() const { return int(SDL_GetTicks() - startTicks); }

    bool playing() const
    {
        if (!open || stopped)
            return false;
        if (elapsed() >= length + kStallMarginMs)
            return false;
        if (!chunk)  // no mixer at all: follow the wall clock
            return elapsed() < length;
        return Mix_Playing(kChannel) != 0 && Mix_GetChunk(kChannel) == chunk;
    }
};

// The audio device is opened by the first Play: looking for a sound server
// can take a while, and a game without sounds should not wait for it.
SdlSoundPlayer::SdlSoundPlayer() : d_(new Impl) {}

SdlSoundPlayer::~SdlSoundPlayer()
{
    d_->close();
    const bool acquired = d_->acquired;
    delete d_;
    if (acquired)
        releaseAudio();
}

void SdlSoundPlayer::Play(const QString& path)
{
    if (!d_->acquired) {
        acquireAudio();
        d_->acquired = true;
    }
    d_->close();
    d_->fileName = path;

    const QString resolved = files::resolveFile(path);
    if (resolved.isEmpty())
        throwCannotPlay(path, QStringLiteral("файл не найден"));
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        throwCannotPlay(path, QStringLiteral("файл нельзя прочитать"));
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        throwCannotPlay(path, QStringLiteral("файл пуст"));

    const Audio& a = audio();
    if (!a.open) {
        // Not even the dummy driver opened: nothing can be decoded, so the
        // sound only counts as opened, with no length.
        d_->open = true;
        d_->startTicks = SDL_GetTicks();
        return;
    }

    SDL_RWops* rw = SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        throwLibraryFailure(path, QStringLiteral("файл повреждён или это не звук MP3 или WAV"));

    const std::int64_t frames = a.bytesPerFrame > 0 ? std::int64_t(chunk->alen) / a.bytesPerFrame : 0;
    d_->length = a.frequency > 0 ? int((frames * 1000 + a.frequency / 2) / a.frequency) : 0;
    d_->chunk = chunk;
    d_->open = true;
    if (Mix_PlayChannel(kChannel, chunk, 0) < 0) {
        d_->close();
        throwLibraryFailure(path, QStringLiteral("на этом компьютере звук не воспроизводится"));
    }
    d_->startTicks = SDL_GetTicks();
}

bool SdlSoundPlayer::IsPlaying() const
{
    return d_->playing();
}

void SdlSoundPlayer::Stop()
{
    if (!d_->open || d_->stopped)
        return;
    const int position = Position();
    if (d_->chunk && Mix_GetChunk(kChannel) == d_->chunk)
        Mix_HaltChannel(kChannel);
    d_->stopped = true;
    d_->stoppedAt = position;
}

int SdlSoundPlayer::Length() const
{
    return d_->length;
}

int SdlSoundPlayer::Position() const
{
    if (!d_->open)
        return 0;
    if (d_->stopped)
        return d_->stoppedAt;
    if (!d_->playing())
        return d_->length;
    return std::clamp(d_->elapsed(), 0, d_->length);
}

void SdlSoundPlayer::WaitWhilePlaying()
{
    // A stalled device must not hang the program: the wait ends at the
    // sound's length plus a margin whatever the mixer says.
    while (d_->playing()) {
        if (!d_->waits) {
            QThread::msleep(kPollMs);
            continue;
        }
        // The position follows the clock: one wait covers most of the sound.
        d_->waits->sleep(std::max(kPollMs, d_->length - d_->elapsed()));
    }
}

void SdlSoundPlayer::waitThrough(Sleeper& sleeper)
{
    d_->waits = &sleeper;
}

QString SdlSoundPlayer::fileName() const
{
    return d_->fileName;
}

bool SdlSoundPlayer::hasDevice() const
{
    return d_->acquired && audio().heard;
}

}  // namespace zk
