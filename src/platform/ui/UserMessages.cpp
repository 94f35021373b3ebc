// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/UserMessages.h"

#include "platform/ui/ProgramName.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace zk {

void BoxMessages::messageBox(const QString& caption, const QString& text)
{
    // With no one to click OK, the text goes to standard error with the caption, prefixed by the
    // program's short name.
    if (logOnly_) {
        std::fprintf(stderr, "zorilka: %s: %s\n", qPrintable(caption), qPrintable(text));
        return;
    }
    QMessageBox::information(parent_, caption, text, QMessageBox::Ok);
}

void BoxMessages::errorBox(const QString& text)
{
    if (logOnly_) {
        std::fprintf(stderr, "zorilka: %s\n", qPrintable(text));
        return;
    }
    // Error boxes have no caption of their own and wear the program's title instead.
    QMessageBox::critical(parent_, kProgramTitle, text, QMessageBox::Ok);
}

}  // namespace zk
