// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WavFile.h"
#include "platform/media/SdlSoundPlayer.h"
#include "platform/media/SdlSoundRecorder.h"
#include "workshop/RecordingList.h"
#include "workshop/TakeSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <SDL.h>

#include "support/TakeSignals.h"

using namespace zk;
using zk::test::makeTake;
using zk::test::Piece;

namespace {

// SDL's disk driver stands in for the sound card: it "hears" a raw file of
// native 16-bit samples (SDL_DISKAUDIOFILEIN) and plays into another. Each
// buffer of 512 frames takes 1 ms instead of 12, so a take runs fast.
class DiskAudio {
public:
    DiskAudio(const QString& heard, const QString& played) : saved_(qgetenv("SDL_AUDIODRIVER"))
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(heard));
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(played));
        qputenv("SDL_DISKAUDIODELAY", "1");
    }
    ~DiskAudio()
    {
        qputenv("SDL_AUDIODRIVER", saved_);
        qunsetenv("SDL_DISKAUDIOFILEIN");
        qunsetenv("SDL_DISKAUDIOFILE");
        qunsetenv("SDL_DISKAUDIODELAY");
    }

private:
    QByteArray saved_;
};

class SdlSoundRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString writeRaw(const std::vector<std::int16_t>& samples)
    {
        QFile f(dir.filePath("heard.raw"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size() * 2));
        return f.fileName();
    }

    // Lets the recorder's timer run until `done` or a minute passed: a busy
    // machine may starve this thread for seconds.
    static void runUntil(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(60000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    QTemporaryDir dir;
};

TEST_F(SdlSoundRecorderTest, ARecordedToneIsSavedTrimmedAndNormalised)
{
    // 300 ms of a quiet room, a 400 ms "word" at -20 dBFS, 500 ms of room;
    // the disk driver hears silence after the file's end.
    const std::vector<std::int16_t> heard =
        makeTake({{Piece::Noise, 300, -60}, {Piece::Voice, 400, -20}, {Piece::Noise, 500, -60}});
    DiskAudio disk(writeRaw(heard), dir.filePath("played.raw"));

    SdlSoundRecorder mic;
    TakeSession session(mic);
    int changes = 0;
    double loudestLevel = 0;
    mic.setOnChange([&] {
        ++changes;
        loudestLevel = std::max(loudestLevel, mic.level());
    });
    ASSERT_TRUE(session.record()) << session.message().toStdString();
    EXPECT_TRUE(mic.isRecording());
    runUntil([&] { return mic.samples().size() >= heard.size() + 22050; });
    session.finish();
    EXPECT_FALSE(mic.isRecording());
    // A change for each piece taken in, however few the timer got to take
    // on a busy machine, and one at the end; together the pieces' levels
    // show the word at -20 dBFS.
    EXPECT_GE(changes, 2);
    EXPECT_NEAR(loudestLevel, 0.1, 0.01);
    // Captured as it was heard, sample for sample.
    ASSERT_GE(mic.samples().size(), heard.size());
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), mic.samples().begin()));

    ASSERT_TRUE(session.hasTake()) << session.message().toStdString();
    EXPECT_EQ(session.message(), "");
    RecordingItem item;
    item.folder = dir.filePath("5");
    item.savedName = "кот.wav";
    item.lookedUp = {"кот.mp3", "кот.wav"};
    ASSERT_EQ(SaveRecording(item, WavBytes(session.take().samples, SoundRecorder::kRate)), "");

    QFile saved(dir.filePath("5/кот.wav"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::optional<WavSamples> wav = ParseWav(saved.readAll());
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->rate, 44100);
    // 150 ms, the word, 150 ms (within a 10 ms frame).
    EXPECT_NEAR(double(wav->samples.size()), 0.700 * 44100, 441);
    int peak = 0;
    std::size_t firstLoud = wav->samples.size();
    for (std::size_t i = 0; i < wav->samples.size(); ++i) {
        const int m = std::abs(int(wav->samples[i]));
        peak = std::max(peak, m);
        if (m > 10000 && firstLoud == wav->samples.size())
            firstLoud = i;
    }
    EXPECT_NEAR(peak, 23197, 2);  // -3 dBFS
    EXPECT_NEAR(double(firstLoud), 0.150 * 44100, 441);

    // The praise is looked up as an mp3 only: the take keeps that name and
    // the player, which goes by the bytes, plays it.
    item.savedName = "Похвала1.mp3";
    item.lookedUp = {item.savedName};
    ASSERT_EQ(SaveRecording(item, WavBytes(session.take().samples, SoundRecorder::kRate)), "");
    SdlSoundPlayer player;
    player.Play(dir.filePath("5/Похвала1.mp3"));
    EXPECT_NEAR(player.Length(), 700, 15);
}

TEST_F(SdlSoundRecorderTest, WithoutAMicrophoneTheTakeDoesNotStartAndPlaybackStillWorks)
{
    QFile tone(dir.filePath("tone.wav"));
    ASSERT_TRUE(tone.open(QIODevice::WriteOnly));
    tone.write(WavBytes(makeTake({{Piece::Voice, 300, -20}}), 44100));
    tone.close();

    const struct {
        const char* driver;
        QString heard;
    } cases[] = {
        {"disk", dir.filePath("no-such-input.raw")},  // the device cannot open
        {"dummy", {}},                                // no sound system at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        DiskAudio disk(c.heard, dir.filePath("played.raw"));
        qputenv("SDL_AUDIODRIVER", c.driver);
        SdlSoundPlayer player;
        player.Play(tone.fileName());
        {
            SdlSoundRecorder mic;
            EXPECT_EQ(mic.start(), "Микрофон не найден");
            EXPECT_FALSE(mic.isRecording());
            mic.stop();
        }
        // The recorder let go of SDL's audio; the player's share keeps it.
        EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
        player.Play(tone.fileName());
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_NEAR(player.Length(), 300, 30);
    }
}

TEST_F(SdlSoundRecorderTest, ATakeWhileTheGamePlaysLeavesThePlayerWorking)
{
    DiskAudio disk(writeRaw(makeTake({{Piece::Voice, 500, -20}})), dir.filePath("played.raw"));
    QFile tone(dir.filePath("tone.wav"));
    ASSERT_TRUE(tone.open(QIODevice::WriteOnly));
    tone.write(WavBytes(makeTake({{Piece::Voice, 300, -20}}), 44100));
    tone.close();

    SdlSoundPlayer player;
    auto mic = std::make_unique<SdlSoundRecorder>();
    ASSERT_EQ(mic->start(), "");
    player.Play(tone.fileName());
    runUntil([&] { return mic->samples().size() >= 22050; });
    EXPECT_TRUE(mic->isRecording());
    mic.reset();  // closes the device and its share of SDL's audio
    player.Play(tone.fileName());
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(player.hasDevice());
}

}  // namespace
