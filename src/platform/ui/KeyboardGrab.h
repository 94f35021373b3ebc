#pragma once
// The window system's keyboard grab: while a window holds it, every key goes
// to that window, the desktop's own shortcuts (Super, Alt+Tab, Alt+F4,
// Ctrl+Alt+arrows) included. X11 gives it to programs; a Wayland session and
// the offscreen platform do not, and another program may hold it already.
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace zk {

class KeyboardGrab {
public:
    virtual ~KeyboardGrab() = default;
    // The program's active window takes the grab (from the window that held
    // it before). True when it holds the grab now.
    virtual bool take() = 0;
    virtual void release() = 0;
};

// The grab for a top-level widget's window, held by whichever window of the
// program is active (a message box over it), else by that window. Only the
// window system's grab: inside the program, keys still go to the widget with
// the focus. A popup menu grabs for itself and is left alone.
class WindowKeyboardGrab final : public KeyboardGrab {
public:
    explicit WindowKeyboardGrab(QWidget& window) : window_(window) {}
    bool take() override
    {
        QWindow* target = QGuiApplication::focusWindow();
        if (!target || target->type() == Qt::Popup)
            target = window_.windowHandle();
        if (holder_ && holder_ != target)
            holder_->setKeyboardGrabEnabled(false);
        holder_ = target && target->setKeyboardGrabEnabled(true) ? target : nullptr;
        return holder_ != nullptr;
    }
    void release() override
    {
        if (QWindow* handle = holder_ ? holder_.data() : window_.windowHandle())
            handle->setKeyboardGrabEnabled(false);
        holder_ = nullptr;
    }

private:
    QWidget& window_;
    QPointer<QWindow> holder_;
};

}  // namespace zk
