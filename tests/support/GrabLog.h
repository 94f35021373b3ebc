// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window system's keyboard grab that is always given (as an X11 session
// gives it), counting what the window asks of it. With activeWindow set (a
// window test), it notes which window of the program was active when it was
// last taken.
#include <functional>

#include "platform/KeyboardGrab.h"

class QWindow;

namespace zk::test {

class GrabLog : public KeyboardGrab {
public:
    bool take() override
    {
        ++takes;
        held = available;
        on = held && activeWindow ? activeWindow() : nullptr;
        return held;
    }
    void release() override
    {
        ++releases;
        held = false;
        on = nullptr;
    }
    std::function<QWindow*()> activeWindow;
    bool available = true;
    bool held = false;
    QWindow* on = nullptr;
    int takes = 0, releases = 0;
};

}  // namespace zk::test
