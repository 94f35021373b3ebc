// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lock/ChildLock.h"

#include "platform/Failure.h"
#include "platform/PictureNames.h"
#include "settings/SettingsStore.h"

namespace zk {

void ChildLock::update(bool childMode, bool programActive)
{
    const bool wasWanted = childMode_ && active_;
    childMode_ = childMode;
    active_ = programActive;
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

void ChildLock::activeWindowChanged()
{
    if (grabbed_)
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
    // Held by the new one from now on, when it should be held.
    retake();
}

void ChildLock::release()
{
    if (!grabbed_)
        return;
    grabbed_ = false;
    grab_->release();
}

bool ChildLock::PlaysFolder(bool childMode, const QString& folder)
{
    if (!childMode)
        return true;
    const qsizetype pictures = ListPictures(folder, 2).size();
    if (pictures != 1)
        return pictures >= 2;
    // One picture makes a word game but no memory game. A folder that does
    // not name its game (or names it so that the load cannot use it) plays
    // the one of the folder before: let it start.
    try {
        return SettingsStore::StoredWordGame(folder).value_or(true);
    } catch (const Failure&) {
        return true;  // the start says what is wrong with the file
    }
}

QString ChildLock::NoGrabMessage()
{
    return QStringLiteral(
        "Клавиши рабочего стола не заблокированы: полная блокировка работает только в сеансе X11 "
        "(при входе в систему выберите «Сеанс GNOME на Xorg»)");
}

void UnlockHold::press(qint64 now)
{
    const bool repeat = since_ && (!releasedAt_ || now - *releasedAt_ <= RepeatGapMs);
    if (!repeat) {
        since_ = now;
        spent_ = false;
    }
    releasedAt_.reset();
}

void UnlockHold::release(qint64 now)
{
    if (since_ && !releasedAt_)
        releasedAt_ = now;
}

bool UnlockHold::due(qint64 now)
{
    if (!since_)
        return false;
    if (releasedAt_) {
        // Up for longer than a key repeat's gap: the hold is over.
        if (now - *releasedAt_ > RepeatGapMs)
            interrupt();
        return false;
    }
    if (spent_ || now - *since_ < HoldMs)
        return false;
    spent_ = true;
    return true;
}

}  // namespace zk
