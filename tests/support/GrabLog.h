// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window system's keyboard grab that is always given (as an X11 session
// gives it), counting what the window asks of it and noting which window of
// the program was active when it was last taken.
#include <QGuiApplication>
#include <QWindow>

#include "platform/ui/KeyboardGrab.h"

namespace zk::test {

class GrabLog : public KeyboardGrab {
public:
    bool take() override
    {
        ++takes;
        held = available;
        on = held ? QGuiApplication::focusWindow() : nullptr;
        return held;
    }
    void release() override
    {
        ++releases;
        held = false;
        on = nullptr;
    }
    bool available = true;
    bool held = false;
    QWindow* on = nullptr;
    int takes = 0, releases = 0;
};

}  // namespace zk::test
