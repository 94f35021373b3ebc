// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The keyboard grab on Windows: Qt's own grab keeps keys inside the program
// but the shell still sees the Windows key and Alt+Tab. A low-level keyboard
// hook (installed on the GUI thread, which runs the message loop the hook
// needs) swallows the shell's keys while the grabbing window is in front.
#include "platform/ui/KeyboardGrab.h"

#include <windows.h>

namespace zk {

namespace {

HHOOK keyboardHook = nullptr;
HWND hookedWindow = nullptr;

bool isShellKey(const KBDLLHOOKSTRUCT& key)
{
    const bool alt = key.flags & LLKHF_ALTDOWN;
    const bool ctrl = GetAsyncKeyState(VK_CONTROL) & 0x8000;
    switch (key.vkCode) {
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
        return true;
    case VK_TAB:
        return alt;  // Alt+Tab, Alt+Shift+Tab
    case VK_ESCAPE:
        return alt || ctrl;  // Alt+Esc, Ctrl+Esc (the Start menu)
    default:
        return false;
    }
}

LRESULT CALLBACK holdShellKeys(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && hookedWindow && GetForegroundWindow() == hookedWindow &&
        isShellKey(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)))
        return 1;
    return CallNextHookEx(keyboardHook, code, wParam, lParam);
}

void unhook()
{
    if (keyboardHook) {
        UnhookWindowsHookEx(keyboardHook);
        keyboardHook = nullptr;
    }
    hookedWindow = nullptr;
}

}  // namespace

// The window may be gone already: only the hook is removed.
WindowKeyboardGrab::~WindowKeyboardGrab() { unhook(); }

bool WindowKeyboardGrab::take()
{
    QWindow* handle = window_.windowHandle();
    if (!handle)
        return false;
    hookedWindow = reinterpret_cast<HWND>(handle->winId());
    if (!keyboardHook)
        keyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, holdShellKeys, GetModuleHandleW(nullptr), 0);
    // Keys inside the program still go to the window, as on X11.
    handle->setKeyboardGrabEnabled(true);
    return keyboardHook != nullptr;
}

void WindowKeyboardGrab::release()
{
    unhook();
    if (QWindow* handle = window_.windowHandle())
        handle->setKeyboardGrabEnabled(false);
}

}  // namespace zk
