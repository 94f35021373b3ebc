#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the children's pages ask of the desktop: file dialogs and message
// boxes. real() gives the program's own; tests hand in answers.
#include <QString>
#include <functional>

class QWidget;

namespace zk {

struct ChildrenServices {
    // A picture file to open ("" when cancelled).
    std::function<QString(QWidget* parent)> openPhoto;
    // A file to save to, offered as `suggested` with the filter ("" when cancelled).
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested, const QString& filter)> saveFile;
    // Asks a yes/no question; true for yes.
    std::function<bool(QWidget* parent, const QString& text)> confirm;
    // Shows an error the parent reads; the work goes on.
    std::function<void(QWidget* parent, const QString& text)> error;

    static ChildrenServices real();
};

}  // namespace zk
