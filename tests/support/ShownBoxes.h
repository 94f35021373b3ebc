// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The tests' message boxes: kept as lines of text instead of shown, "caption:
// text" for a message, the text alone for an error; and, when asked, as
// boxes (caption and text, an error with the caption "error").
#include <QStringList>
#include <vector>

#include "platform/ui/UserMessages.h"

namespace zk::test {

struct Box {
    QString caption, text;
};

class ShownBoxes : public UserMessages {
public:
    ShownBoxes() = default;
    // The lines go into `lines` instead of `shown`; it must outlive the double.
    explicit ShownBoxes(QStringList* lines) : lines_(lines) {}
    // Each box is kept in `boxes` too; it must outlive the double.
    explicit ShownBoxes(std::vector<Box>* boxes) : boxes_(boxes) {}
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;

    void messageBox(const QString& caption, const QString& text) override
    {
        lines() << caption + ": " + text;
        if (boxes_)
            boxes_->push_back({caption, text});
    }
    void errorBox(const QString& text) override
    {
        lines() << text;
        if (boxes_)
            boxes_->push_back({QStringLiteral("error"), text});
    }

    QStringList shown;

private:
    QStringList& lines() { return lines_ ? *lines_ : shown; }

    QStringList* lines_ = nullptr;
    std::vector<Box>* boxes_ = nullptr;
};

}  // namespace zk::test
