// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Failure.h"
#include "platform/media/SdlSoundPlayer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace zk;

namespace {

constexpr int kRate = 22050;

// A mono 16-bit PCM WAV file holding `ms` milliseconds of a 440 Hz tone.
QByteArray toneWav(int ms)
{
    const int samples = kRate * ms / 1000;
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        const auto v = qint16(8000 * std::sin(2 * std::numbers::pi * 440 * i / kRate));
        qToLittleEndian(v, data.data() + 2 * i);
    }
    QByteArray wav;
    auto put32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto put16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    wav += "RIFF";
    put32(36 + quint32(data.size()));
    wav += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(quint32(data.size()));
    return wav + data;
}

// Sleeps at least `ms`; gives the time that really passed, which on a busy
// machine can be much more. The player's position follows the wall clock, so
// the checks below compare with this, not with what was asked for.
int sleepMs(int ms)
{
    QElapsedTimer timer;
    timer.start();
    QThread::msleep(static_cast<unsigned long>(ms));
    return int(timer.elapsed());
}

// How long past its length the player believes a sound still plays: a
// stalled device must not hold a wait longer.
constexpr int kStallAllowanceMs = 1000;

// Nothing sounds on any mixer channel.
bool mixerSilent()
{
    return Mix_Playing(-1) == 0;
}

// However busy the machine, a sound of a second ends within this.
constexpr int kEndsWithinMs = 30000;

// The mixer is done with a sound once it has handed the device its last
// buffers, which are heard up to this long afterwards (two buffers of 1,024
// frames at 44.1 kHz), so the position may reach the end that much early.
constexpr int kDeviceAheadMs = 2 * 1024 * 1000 / 44100 + 1;

// Polls `done` until it holds or kEndsWithinMs passed.
bool waitUntil(bool (*done)())
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kEndsWithinMs)
            return false;
        sleepMs(5);
    }
    return true;
}

class SdlSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        short300 = write("short.wav", toneWav(300));
        long700 = write("long.wav", toneWav(700));
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
    QString short300;
    QString long700;
};

TEST_F(SdlSoundPlayerTest, NothingIsOpenAtFirst)
{
    SdlSoundPlayer player;
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Length(), 0);
    EXPECT_EQ(player.Position(), 0);
    EXPECT_EQ(player.fileName(), QString());
    player.Stop();
    player.WaitWhilePlaying();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SdlSoundPlayerTest, PlaysFromTheStartForItsLength)
{
    SdlSoundPlayer player;
    QElapsedTimer sincePlay;
    sincePlay.start();
    player.Play(short300);
    QElapsedTimer sinceStarted;  // the sound started before this
    sinceStarted.start();
    EXPECT_EQ(player.fileName(), short300);
    EXPECT_NEAR(player.Length(), 300, 30);

    // Followed until it ends, however late this thread runs: the position
    // starts at the start, follows the time played without running ahead of
    // it or back, and the sound ends at its length, not before.
    int last = 0;
    int endedBy = -1;
    while (endedBy < 0 && sincePlay.elapsed() < kEndsWithinMs) {
        const int before = int(sinceStarted.elapsed());
        const bool playing = player.IsPlaying();
        const int position = player.Position();
        const int after = int(sincePlay.elapsed());
        EXPECT_LE(position, after + kDeviceAheadMs);
        EXPECT_GE(position, last);
        last = position;
        if (playing) {
            EXPECT_GE(position, std::min(before, player.Length()) - 2);
        } else {
            endedBy = after;
            EXPECT_EQ(position, player.Length());
        }
        sleepMs(10);
    }
    ASSERT_GE(endedBy, 0) << "still playing after " << kEndsWithinMs << " ms";
    EXPECT_GE(endedBy, player.Length() - 40);
    EXPECT_TRUE(waitUntil(mixerSilent));
    EXPECT_EQ(player.Position(), player.Length());
    EXPECT_NEAR(player.Length(), 300, 30);
}

TEST_F(SdlSoundPlayerTest, SecondPlayCutsTheFirst)
{
    SdlSoundPlayer player;
    player.Play(long700);
    EXPECT_NEAR(player.Length(), 700, 30);
    sleepMs(50);

    QElapsedTimer sincePlay;
    sincePlay.start();
    player.Play(short300);
    EXPECT_EQ(player.fileName(), short300);
    EXPECT_NEAR(player.Length(), 300, 30);
    EXPECT_LE(player.Position(), sincePlay.elapsed() + 2);
    EXPECT_TRUE(player.IsPlaying());

    // Before the first sound would have ended, if the sleep is not late.
    if (sleepMs(400) < 600) {
        EXPECT_FALSE(player.IsPlaying());
    }
    EXPECT_TRUE(mixerSilent());
}

TEST_F(SdlSoundPlayerTest, StopKeepsTheFileOpen)
{
    SdlSoundPlayer player;
    QElapsedTimer sincePlay;
    sincePlay.start();
    player.Play(long700);
    sleepMs(100);
    const int beforeStop = int(sincePlay.elapsed());
    player.Stop();
    const int afterStop = int(sincePlay.elapsed());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(mixerSilent());
    EXPECT_NEAR(player.Length(), 700, 30);
    const int stoppedAt = player.Position();
    EXPECT_GE(stoppedAt, std::min(beforeStop, player.Length()) - 40);
    EXPECT_LE(stoppedAt, afterStop + 2);
    sleepMs(50);
    EXPECT_EQ(player.Position(), stoppedAt);
    EXPECT_EQ(player.fileName(), long700);

    // Starting the same file again plays it from the beginning.
    sincePlay.restart();
    player.Play(long700);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_LE(player.Position(), sincePlay.elapsed() + 2);
}

// The wait returns once the sound has ended, never before; after a stop it
// returns without waiting at all.
TEST_F(SdlSoundPlayerTest, WaitWhilePlayingReturnsAtTheEnd)
{
    struct Asked : Sleeper {
        void sleep(int ms) override { total += ms, sleepMs(ms); }
        int total = 0;
    } waits;
    SdlSoundPlayer player;
    QElapsedTimer timer;
    timer.start();
    player.Play(short300);
    player.WaitWhilePlaying();
    EXPECT_GE(timer.elapsed(), player.Length() - 40);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Position(), player.Length());
    EXPECT_TRUE(waitUntil(mixerSilent));

    player.waitThrough(waits);
    player.Play(long700);
    player.Stop();
    player.WaitWhilePlaying();
    EXPECT_EQ(waits.total, 0);  // not the sound's 700
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SdlSoundPlayerTest, WaitWhilePlayingWaitsThroughTheGivenSleeper)
{
    struct Recorder : Sleeper {
        void sleep(int ms) override { total += ms, sleepMs(ms); }
        int total = 0;
    } waits;
    SdlSoundPlayer player;
    player.waitThrough(waits);
    player.Play(short300);
    player.WaitWhilePlaying();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_GE(waits.total, player.Length() - 40);
    // What the wait asked for, not how long it took: each sleep lasts at
    // least what was asked, so the asking stops at the stall allowance.
    EXPECT_LE(waits.total, player.Length() + kStallAllowanceMs + 10);
}

TEST_F(SdlSoundPlayerTest, PlaysMp3)
{
    const QString lame = QStandardPaths::findExecutable("lame");
    if (lame.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    const QString mp3 = dir.filePath("short.mp3");
    ASSERT_EQ(QProcess::execute(lame, {"--quiet", short300, mp3}), 0);

    SdlSoundPlayer player;
    player.Play(mp3);
    // The decoded stream also holds the encoder's delay and frame padding.
    EXPECT_GE(player.Length(), 300 - 30);
    EXPECT_LE(player.Length(), 300 + 100);
    QElapsedTimer timer;
    timer.start();
    player.WaitWhilePlaying();
    EXPECT_GE(timer.elapsed(), player.Length() - 40);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Position(), player.Length());
}

TEST_F(SdlSoundPlayerTest, UndecodableFileThrowsAndSilencesThePrevious)
{
    const QByteArray wav = toneWav(300);
    const struct {
        const char* name;
        QByteArray bytes;
        bool create;
    } cases[] = {
        {"garbage.wav", QByteArray("this is not a sound, only some text\n").repeated(20), true},
        {"garbage.mp3", QByteArray("this is not a sound, only some text\n").repeated(20), true},
        {"empty.wav", QByteArray(), true},
        {"empty.mp3", QByteArray(), true},
        {"header.wav", wav.left(30), true},
        {"missing.wav", QByteArray(), false},
    };
    SdlSoundPlayer player;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.create ? write(c.name, c.bytes) : dir.filePath(c.name);
        player.Play(long700);
        ASSERT_TRUE(player.IsPlaying());
        try {
            player.Play(path);
            ADD_FAILURE() << "no Failure";
        } catch (const Failure& failure) {
            const QString prefix = "Не удалось воспроизвести звук \"" + path + "\": ";
            EXPECT_TRUE(failure.message().startsWith(prefix)) << failure.what();
            // The reason is for a parent: no English words of the libraries.
            static const QRegularExpression latinWord(QStringLiteral("[a-z]{2,}"));
            const QString reason = failure.message().mid(prefix.size());
            EXPECT_FALSE(reason.isEmpty() || reason.contains(latinWord)) << failure.what();
        }
        EXPECT_EQ(player.fileName(), path);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_TRUE(mixerSilent());
        EXPECT_EQ(player.Length(), 0);
        EXPECT_EQ(player.Position(), 0);
    }
}

// The parent reads the program's Russian reason; what the sound library said
// is kept for whoever looks into the problem, in the log.
TEST_F(SdlSoundPlayerTest, TheLibrarysOwnReasonGoesToTheLogOnly)
{
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    const QString path = write("garbage.wav", QByteArray("this is not a sound, only some text\n").repeated(20));
    SdlSoundPlayer player;
    QString shown;
    try {
        player.Play(path);
    } catch (const Failure& failure) {
        shown = failure.message();
    }
    qInstallMessageHandler(previous);
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged[0].contains(path)) << logged[0].toStdString();
    static const QRegularExpression latinWord(QStringLiteral("[a-z]{3,}"));
    const QString libraryText = logged[0].mid(logged[0].indexOf(path) + path.size());
    EXPECT_TRUE(libraryText.contains(latinWord)) << logged[0].toStdString();
    EXPECT_FALSE(shown.mid(shown.indexOf(path) + path.size()).contains(latinWord)) << shown.toStdString();
}

TEST_F(SdlSoundPlayerTest, FindsTheFileIgnoringLetterCase)
{
    write("SOUND.WAV", toneWav(300));
    SdlSoundPlayer player;
    const QString asked = dir.path() + "/sound.wav";
    player.Play(asked);
    EXPECT_EQ(player.fileName(), asked);
    EXPECT_NEAR(player.Length(), 300, 30);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(SdlSoundPlayerTest, PlayersCanFollowOneAnother)
{
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SdlSoundPlayer player;
        player.Play(i % 2 ? short300 : long700);
        EXPECT_TRUE(player.IsPlaying());
        sleepMs(20);
        // Destroyed while it plays.
    }
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);  // mixer closed with the last player
    SdlSoundPlayer player;
    player.Play(short300);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Length(), 300, 30);
}

TEST_F(SdlSoundPlayerTest, FallsBackToSilentOutputWithoutAnAudioDriver)
{
    const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    auto player = std::make_unique<SdlSoundPlayer>();
    player->Play(short300);  // opens the device: the named driver fails, the dummy one serves
    EXPECT_EQ(qgetenv("SDL_AUDIODRIVER"), "no-such-driver");
    qputenv("SDL_AUDIODRIVER", saved);

    EXPECT_FALSE(player->hasDevice());
    EXPECT_NEAR(player->Length(), 300, 30);
    EXPECT_TRUE(player->IsPlaying());
    sleepMs(400);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_THROW(player->Play(write("bad.wav", "RIFF....WAVEjunk")), Failure);
}

}  // namespace
