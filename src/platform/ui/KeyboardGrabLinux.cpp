// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The keyboard grab through Qt's window: X11's grab where there is one.
#include "platform/ui/KeyboardGrab.h"

#include <QGuiApplication>

namespace zk {

WindowKeyboardGrab::~WindowKeyboardGrab() = default;

bool WindowKeyboardGrab::take()
{
    QWindow* target = QGuiApplication::focusWindow();
    if (!target || target->type() == Qt::Popup)
        target = window_.windowHandle();
    if (holder_ && holder_ != target)
        holder_->setKeyboardGrabEnabled(false);
    holder_ = target && target->setKeyboardGrabEnabled(true) ? target : nullptr;
    return holder_ != nullptr;
}

void WindowKeyboardGrab::release()
{
    if (QWindow* handle = holder_ ? holder_.data() : window_.windowHandle())
        handle->setKeyboardGrabEnabled(false);
    holder_ = nullptr;
}

}  // namespace zk
