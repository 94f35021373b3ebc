// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one player behind every sound of the program: at most one open file,
// played without blocking. Positions and lengths are in milliseconds.
#include <QSet>
#include <QString>
#include <functional>

namespace zk {

class Sleeper;

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Opens `path` (closing the file open before, which ends its sound) and
    // starts it from the beginning; returns at once. A file that cannot be
    // decoded throws Failure naming the file; nothing plays then.
    virtual void Play(const QString& path) = 0;
    // True while the open sound plays; false when nothing is open.
    virtual bool IsPlaying() const = 0;
    // Stops the sound; the file stays open.
    virtual void Stop() = 0;
    // Length of the open sound, known as soon as it is opened; 0 when none.
    virtual int Length() const = 0;
    // Current play position of the open sound; 0 when none.
    virtual int Position() const = 0;
    // Returns when IsPlaying becomes false. Waits as a Sleeper does: none of
    // the child's input is handled meanwhile.
    virtual void WaitWhilePlaying() = 0;
    // The path last given to Play ("" before the first).
    virtual QString fileName() const = 0;
    // WaitWhilePlaying waits through `sleeper` from now on, which must
    // outlive the player's waits. A player whose waits end at once ignores it.
    virtual void waitThrough(Sleeper& sleeper) { (void)sleeper; }
};

// Starts sounds on a player for a game. A file that cannot be played counts
// as a sound that has already ended; its failure text goes to the report once
// per file until forgetFailures(), since a box at every click on the same
// picture or tile would keep the child from playing.
class ReportingStarter {
public:
    explicit ReportingStarter(SoundPlayer& player) : player_(player) {}
    // Starts `path`; false when it cannot be played.
    bool start(const QString& path);
    // Unset: failures pass silently.
    void reportFailuresTo(std::function<void(const QString&)> report) { report_ = std::move(report); }
    void forgetFailures() { reported_.clear(); }

private:
    SoundPlayer& player_;
    std::function<void(const QString&)> report_;
    QSet<QString> reported_;
};

// A wait of the calling (GUI) thread: when sleep returns, `ms` have passed
// and none of the child's input has been handled meanwhile. The window waits
// with LiveSleeper, which keeps painting; tests pass a recorder.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void sleep(int ms) = 0;
    // True once the application is ending: its waits return early then, and
    // whoever waits in steps for work of other threads stops waiting.
    virtual bool ending() const { return false; }
};

// Blocks the thread: nothing runs, not even painting.
class ThreadSleeper final : public Sleeper {
public:
    void sleep(int ms) override;
};

}  // namespace zk
