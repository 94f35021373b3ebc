// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Message boxes kept as lines of text instead of shown: "caption: text" for a
// message, the text alone for an error.
#include <QStringList>

#include "platform/ui/UserMessages.h"

namespace zk::test {

class ShownBoxes : public UserMessages {
public:
    void messageBox(const QString& caption, const QString& text) override { shown << caption + ": " + text; }
    void errorBox(const QString& text) override { shown << text; }
    QStringList shown;
};

}  // namespace zk::test
