// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/ui/ChildrenServices.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zk {

// Wires each service to a Qt dialog. openPhoto offers jpg, jpeg, png and bmp first and all files
// second, and cancelling gives "". confirm is true only for Yes. error blocks in a modal warning
// until it is dismissed, then returns.
ChildrenServices ChildrenServices::real()
{
    ChildrenServices s;
    s.openPhoto = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Фото ребёнка"), QString(),
                                            QStringLiteral("Картинки (*.jpg *.jpeg *.png *.bmp);;Все файлы (*)"));
    };
    s.saveFile = [](QWidget* parent, const QString& title, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, title, suggested, filter);
    };
    s.confirm = [](QWidget* parent, const QString& text) {
        return QMessageBox::question(parent, QStringLiteral("Дети"), text) == QMessageBox::Yes;
    };
    s.error = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QStringLiteral("Дети"), text);
    };
    return s;
}

}  // namespace zk
