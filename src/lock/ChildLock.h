// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Child mode: the menu is locked and the window is full screen. Then a
// toddler at the keyboard cannot leave the game: the program takes the window
// system's keyboard grab whenever one of its windows is active (so the
// desktop's shortcuts do not reach the desktop; a box of the program that
// must come up takes it over), and close requests (Alt+F4, the window
// manager's close box) are refused. The adult leaves by holding Ctrl+D for a
// second (UnlockHold), which unlocks the menu, then "Выход". A log-out or a
// signal still ends the run.
//
// Where the grab cannot be had (a Wayland session, another program holding
// it) the status line says so once per run; nothing else changes.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "platform/KeyboardGrab.h"

namespace zk {

class ChildLock {
public:
    // `notice` puts a line into the status bar.
    ChildLock(KeyboardGrab& grab, std::function<void(const QString&)> notice)
        : grab_(&grab), notice_(std::move(notice)) {}
    ~ChildLock() { end(); }
    ChildLock(const ChildLock&) = delete;
    ChildLock& operator=(const ChildLock&) = delete;

    // Child mode or the program's activation changed (or may have). Takes
    // the grab on entering child mode while a window of the program is
    // active and on every activation in it; releases it on leaving child
    // mode and when no window of the program is active.
    void update(bool childMode, bool programActive);
    // Another window of the program became the active one (a box came up or
    // went): the grab moves to it when it is held.
    void activeWindowChanged();
    // Takes the grab again when it should be held: a popup menu of the
    // window takes the grab for itself and drops it when it closes.
    void retake();
    // The run ends (the window closes, a log-out, a signal): the grab is
    // released and no close is refused any more.
    void end();
    // Another grab (a test's double) from now on; the old one is released,
    // the new one taken when the grab should be held.
    void setGrab(KeyboardGrab& grab);

    bool childMode() const { return childMode_ && !ended_; }
    // True when a close request is to be refused.
    bool refusesClose() const { return childMode(); }
    bool grabbed() const { return grabbed_; }

    static QString NoGrabMessage();
    // Whether a folder button may start a game in `folder`: in child mode a
    // folder that cannot be played (no picture, or one picture where its
    // settings say memory game) does nothing at all, not even a message.
    static bool PlaysFolder(bool childMode, const QString& folder);

private:
    void take();
    void release();

    KeyboardGrab* grab_;
    std::function<void(const QString&)> notice_;
    bool childMode_ = false;
    bool active_ = false;
    bool grabbed_ = false;
    bool told_ = false;
    bool ended_ = false;
};

// In child mode Ctrl+D unlocks only when held for a second, so a toddler's
// mashing (Ctrl+D pressed twice in a row among it) never ends the lock.
// Fed the key events with the time they came (milliseconds from any fixed
// start); due() says when the hold is complete.
//
// The window system's key repeat may come as release and press pairs: a
// release followed by the next press within RepeatGapMs keeps the hold.
class UnlockHold {
public:
    static constexpr qint64 HoldMs = 1000;
    static constexpr qint64 RepeatGapMs = 100;

    // Ctrl+D went down, or its key repeat came.
    void press(qint64 now);
    // D or Ctrl went up.
    void release(qint64 now);
    // Any other key, or the window lost the keyboard: the hold ends.
    void interrupt() { since_.reset(), releasedAt_.reset(), spent_ = false; }
    // True while a hold may still come due (a timer should look at due()).
    bool holding() const { return since_ && !spent_; }
    // True once per hold, as soon as the keys have been down for HoldMs;
    // keys held on after that do nothing until they go up.
    bool due(qint64 now);

private:
    std::optional<qint64> since_;       // when the keys went down
    std::optional<qint64> releasedAt_;  // when they went up, until a repeat's press
    bool spent_ = false;                // this hold has unlocked
};

}  // namespace zk
