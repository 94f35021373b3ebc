#include "app/ChildLock.h"

namespace zk {

void ChildLock::update(bool childMode, bool windowActive)
{
    const bool wasWanted = childMode_ && active_;
    childMode_ = childMode;
    active_ = windowActive;
    if (ended_)
        return;
    if (!(childMode_ && active_)) {
        release();
        return;
    }
    // Every activation takes it anew: the window system drops a grab when the
    // window is hidden or minimised, without telling the program.
    if (wasWanted && grabbed_)
        return;
    take();
}

void ChildLock::retake()
{
    if (childMode_ && active_ && !ended_)
        take();
}

void ChildLock::take()
{
    grabbed_ = grab_->take();
    if (!grabbed_ && !told_) {
        told_ = true;
        if (notice_)
            notice_(NoGrabMessage());
    }
}

void ChildLock::end()
{
    ended_ = true;
    release();
}

void ChildLock::setGrab(KeyboardGrab& grab)
{
    release();
    grab_ = &grab;
}

void ChildLock::release()
{
    if (!grabbed_)
        return;
    grabbed_ = false;
    grab_->release();
}

QString ChildLock::NoGrabMessage()
{
    return QStringLiteral(
        "Клавиши рабочего стола не заблокированы: полная блокировка работает только в сеансе X11 "
        "(при входе в систему выберите «Сеанс GNOME на Xorg»)");
}

}  // namespace zk
