// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A wait of the GUI thread that keeps the window alive: it repaints, follows
// resizes and answers the window manager's pings, while the child's input
// (mouse, keyboard, touch, shortcuts, and the window manager's request to
// close) waits until the wait is over and is then handled in the order it
// came, as it would after a plain sleep. A dialog opened during a wait takes
// its input at once; held input for a window that a dialog now blocks is
// dropped, as the window system drops it.
//
// Timers: a QTimer is a game timer and does not fire during a wait; a timeout
// that falls due is delivered once after the wait, as after a plain sleep.
// Only timers marked with runDuringWaits fire meanwhile; mark only timers
// whose handler reads the state and never starts an action of its own.
// Qt's own timers (repaint, tool tips, animations) and QTimer::singleShot
// calls are not QTimer objects and run.
//
// Held events are delivered from the event loop once no wait is active, never
// from inside sleep: a turn that waits several times sees no input between its
// waits. Quitting the application ends a wait early.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <memory>

#include "platform/SoundPlayer.h"

class QTimer;

namespace zk {

class LiveSleeper final : public QObject, public Sleeper {
public:
    LiveSleeper();
    ~LiveSleeper() override;

    // Lets `timer` fire during waits.
    static void runDuringWaits(QTimer& timer);

    void sleep(int ms) override;
    bool ending() const override { return ending_; }

    // Whether a wait is in progress; a handler run during a wait can ask.
    bool waiting() const { return depth_ > 0; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    struct Held;
    bool holds(QObject* receiver, const QEvent* event) const;
    void hold(QObject* receiver, const QEvent* event);
    void deliverHeld();

    int depth_ = 0;
    bool ending_ = false;  // a wait was ended by the application's end
    std::deque<Held> held_;
    QPointer<QWidget> modalAtStart_;  // the dialog open when the outermost wait began
};

}  // namespace zk
