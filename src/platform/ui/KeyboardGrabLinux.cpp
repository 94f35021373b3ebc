// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The keyboard grab through Qt's window: X11's grab where there is one.
#include "platform/ui/KeyboardGrab.h"

namespace zk {

WindowKeyboardGrab::~WindowKeyboardGrab() = default;

bool WindowKeyboardGrab::take()
{
    QWindow* handle = window_.windowHandle();
    return handle && handle->setKeyboardGrabEnabled(true);
}

void WindowKeyboardGrab::release()
{
    if (QWindow* handle = window_.windowHandle())
        handle->setKeyboardGrabEnabled(false);
}

}  // namespace zk
