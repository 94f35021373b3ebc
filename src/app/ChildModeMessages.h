// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's boxes, held back in child mode: a box takes the keyboard
// from the locked game, and a child who closes it is one key from the
// desktop. Then a message (a folder or a word list that cannot be played)
// and a notice (a sound that does not play) go to the status line; an error
// that loses something (a record or a setting that could not be written)
// still comes up as a box, and the keyboard grab moves to it (ChildLock).
#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/UserMessages.h"

namespace zk {

class ChildModeMessages final : public UserMessages {
public:
    // `childMode` tells whether child mode is on now; `statusLine` shows a line.
    ChildModeMessages(std::unique_ptr<UserMessages> boxes, std::function<bool()> childMode,
                      std::function<void(const QString&)> statusLine)
        : boxes_(std::move(boxes)), childMode_(std::move(childMode)), statusLine_(std::move(statusLine))
    {
    }

    void messageBox(const QString& caption, const QString& text) override
    {
        if (childMode_())
            statusLine_(caption + QLatin1Char(' ') + text.simplified());
        else
            boxes_->messageBox(caption, text);
    }
    void errorBox(const QString& text) override { boxes_->errorBox(text); }
    void notice(const QString& text) override
    {
        if (childMode_())
            statusLine_(text.simplified());
        else
            boxes_->notice(text);
    }

    void showOver(QWidget* window) override { boxes_->showOver(window); }

    UserMessages& boxes() { return *boxes_; }

private:
    std::unique_ptr<UserMessages> boxes_;
    std::function<bool()> childMode_;
    std::function<void(const QString&)> statusLine_;
};

}  // namespace zk
