#pragma once
// The one player behind every sound of the program: at most one open file,
// played without blocking. Positions and lengths are in milliseconds.
#include <QString>

namespace zk {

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
};

// A wait of the calling (GUI) thread: when sleep returns, `ms` have passed
// and none of the child's input has been handled meanwhile. The window waits
// with LiveSleeper, which keeps painting; tests pass a recorder.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void sleep(int ms) = 0;
};

// Blocks the thread: nothing runs, not even painting.
class ThreadSleeper final : public Sleeper {
public:
    void sleep(int ms) override;
};

}  // namespace zk
