// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window system's keyboard grab: while a window holds it, every key goes
// to that window, the desktop's own shortcuts (Super, Alt+Tab, Alt+F4,
// Ctrl+Alt+arrows) included. X11 and Windows give it to programs; a Wayland
// session and the offscreen platform do not, and another program may hold it
// already. The window's adapter is WindowKeyboardGrab (platform/ui).

namespace zk {

class KeyboardGrab {
public:
    virtual ~KeyboardGrab() = default;
    // The program's active window takes the grab (from the window that held
    // it before). True when it holds the grab now.
    virtual bool take() = 0;
    virtual void release() = 0;
};

}  // namespace zk
