#pragma once
// Child mode: the menu is locked and the window is full screen. Then a
// toddler at the keyboard cannot leave the game: the window takes the window
// system's keyboard grab whenever it is active (so the desktop's shortcuts do
// not reach the desktop), and close requests (Alt+F4, the window manager's
// close box) are refused. The adult leaves with Ctrl+D, which unlocks the
// menu, then "Выход". A log-out or a signal still ends the run.
//
// Where the grab cannot be had (a Wayland session, another program holding
// it) the status line says so once per run; nothing else changes.
#include <QString>
#include <functional>

#include "platform/ui/KeyboardGrab.h"

namespace zk {

class ChildLock {
public:
    // `notice` puts a line into the status bar.
    ChildLock(KeyboardGrab& grab, std::function<void(const QString&)> notice)
        : grab_(&grab), notice_(std::move(notice)) {}
    ~ChildLock() { end(); }
    ChildLock(const ChildLock&) = delete;
    ChildLock& operator=(const ChildLock&) = delete;

    // Child mode or the window's activation changed (or may have). Takes the
    // grab on entering child mode while active and on every activation in
    // it; releases it on leaving child mode and when another window of the
    // program (a message box) becomes active.
    void update(bool childMode, bool windowActive);
    // Takes the grab again when it should be held: a popup menu of the
    // window takes the grab for itself and drops it when it closes.
    void retake();
    // The run ends (the window closes, a log-out, a signal): the grab is
    // released and no close is refused any more.
    void end();
    // Another grab (a test's double) from now on; the old one is released.
    void setGrab(KeyboardGrab& grab);

    bool childMode() const { return childMode_ && !ended_; }
    // True when a close request is to be refused.
    bool refusesClose() const { return childMode(); }
    bool grabbed() const { return grabbed_; }

    static QString NoGrabMessage();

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

}  // namespace zk
