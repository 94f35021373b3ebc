// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window system's keyboard grab for the program's windows.
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/KeyboardGrab.h"

namespace zk {

// The grab of a top-level widget's window, held by whichever window of the
// program is active (a message box over it), else by that window. Only the
// window system's grab: inside the program, keys still go to the widget with
// the focus. A popup menu grabs for itself and is left alone. On X11 the
// window's keyboard grab; on Windows a low-level keyboard hook that holds the
// Windows key, Alt+Tab, Alt+Esc and Ctrl+Esc while the window is in front
// (Ctrl+Alt+Del is the system's and cannot be held). One adapter per system
// (KeyboardGrabLinux.cpp, KeyboardGrabWindows.cpp), chosen by the build.
class WindowKeyboardGrab final : public KeyboardGrab {
public:
    explicit WindowKeyboardGrab(QWidget& window) : window_(window) {}
    ~WindowKeyboardGrab() override;
    bool take() override;
    void release() override;

private:
    QWidget& window_;
    QPointer<QWindow> holder_;
};

}  // namespace zk
