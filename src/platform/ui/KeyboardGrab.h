#pragma once
// The window system's keyboard grab: while a window holds it, every key goes
// to that window, the desktop's own shortcuts (Super, Alt+Tab, Alt+F4,
// Ctrl+Alt+arrows) included. X11 gives it to programs; a Wayland session and
// the offscreen platform do not, and another program may hold it already.
#include <QWidget>
#include <QWindow>

namespace zk {

class KeyboardGrab {
public:
    virtual ~KeyboardGrab() = default;
    // True when the window holds the grab now.
    virtual bool take() = 0;
    virtual void release() = 0;
};

// The grab of a top-level widget's window. Only the window system's grab:
// inside the program, keys still go to the widget with the focus.
class WindowKeyboardGrab final : public KeyboardGrab {
public:
    explicit WindowKeyboardGrab(QWidget& window) : window_(window) {}
    bool take() override
    {
        QWindow* handle = window_.windowHandle();
        return handle && handle->setKeyboardGrabEnabled(true);
    }
    void release() override
    {
        if (QWindow* handle = window_.windowHandle())
            handle->setKeyboardGrabEnabled(false);
    }

private:
    QWidget& window_;
};

}  // namespace zk
