// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/media/SdlSoundRecorder.h"

#include <QTimer>

#include <SDL.h>

#include <algorithm>

namespace zk {

namespace {

const QString kNoMicrophone = QStringLiteral("Микрофон не найден");

// Frames SDL's capture thread hands over at a time: about 12 ms, so the first
// sound reaches the queue soon after the device opens.
constexpr Uint16 kDeviceFrames = 512;

std::size_t maxSamples()
{
    return std::size_t(qint64(SoundRecorder::kMaxMs) * SoundRecorder::kRate / 1000);
}

}  // namespace

struct SdlSoundRecorder::Impl {
    bool audioInit = false;  // this recorder holds a share of SDL's audio subsystem
    SDL_AudioDeviceID device = 0;
    std::vector<std::int16_t> samples;
    double level = 0;
    QTimer timer;
    std::function<void()> changed;

    // Takes what SDL has queued; ends the take at the length bound or when the
    // device went away (unplugged).
    void read(SdlSoundRecorder& owner)
    {
        if (!device)
            return;
        const Uint32 queued = SDL_GetQueuedAudioSize(device);
        const std::size_t room = maxSamples() - samples.size();
        const std::size_t n = std::min<std::size_t>(queued / 2, room);
        if (n > 0) {
            const std::size_t at = samples.size();
            samples.resize(at + n);
            const Uint32 got = SDL_DequeueAudio(device, samples.data() + at, Uint32(n * 2));
            samples.resize(at + got / 2);
            int peak = 0;
            for (std::size_t i = at; i < samples.size(); ++i)
                peak = std::max(peak, std::abs(int(samples[i])));
            level = std::min(1.0, peak / 32767.0);
        }
        const bool full = samples.size() >= maxSamples();
        const bool lost = SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED;
        if (full || lost) {
            owner.stop();
            return;
        }
        if (n > 0 && changed)
            changed();
    }

    void close()
    {
        timer.stop();
        if (device) {
            SDL_CloseAudioDevice(device);
            device = 0;
        }
    }
};

SdlSoundRecorder::SdlSoundRecorder() : d_(std::make_unique<Impl>())
{
    d_->timer.setInterval(kReadEveryMs);
    QObject::connect(&d_->timer, &QTimer::timeout, [this] { d_->read(*this); });
}

SdlSoundRecorder::~SdlSoundRecorder()
{
    d_->close();
    if (d_->audioInit)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

QString SdlSoundRecorder::start()
{
    if (d_->device)
        stop();
    d_->samples.clear();
    d_->level = 0;
    // The subsystem stays initialised for the recorder's life: looking for a
    // sound server again at every take would delay its start.
    if (!d_->audioInit) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return kNoMicrophone;
        d_->audioInit = true;
    }
    // The dummy driver (no sound system at all) "captures" endless silence.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || SDL_strcmp(driver, "dummy") == 0)
        return kNoMicrophone;

    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kDeviceFrames;
    want.callback = nullptr;  // queued: SDL_DequeueAudio
    SDL_AudioSpec have;
    // No changes allowed: SDL converts the device's own format to this one.
    d_->device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (!d_->device)
        return kNoMicrophone;
    d_->samples.reserve(maxSamples());
    SDL_PauseAudioDevice(d_->device, 0);
    d_->timer.start();
    return {};
}

void SdlSoundRecorder::stop()
{
    if (!d_->device)
        return;
    d_->timer.stop();
    // What the device heard up to now; the device closes right after.
    SDL_PauseAudioDevice(d_->device, 1);
    const SDL_AudioDeviceID device = d_->device;
    const std::size_t room = maxSamples() - d_->samples.size();
    const std::size_t n = std::min<std::size_t>(SDL_GetQueuedAudioSize(device) / 2, room);
    if (n > 0) {
        const std::size_t at = d_->samples.size();
        d_->samples.resize(at + n);
        d_->samples.resize(at + SDL_DequeueAudio(device, d_->samples.data() + at, Uint32(n * 2)) / 2);
    }
    d_->close();
    d_->level = 0;
    if (d_->changed)
        d_->changed();
}

bool SdlSoundRecorder::isRecording() const
{
    return d_->device != 0;
}

const std::vector<std::int16_t>& SdlSoundRecorder::samples() const
{
    return d_->samples;
}

double SdlSoundRecorder::level() const
{
    return d_->level;
}

void SdlSoundRecorder::setOnChange(std::function<void()> changed)
{
    d_->changed = std::move(changed);
}

}  // namespace zk
