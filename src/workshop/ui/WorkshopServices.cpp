// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/ui/WorkshopServices.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace zk {

QStringList DialogPictureChooser::choose(QWidget* parent)
{
    // The filter names both lower- and upper-case extensions, so either matches where the dialog
    // compares case-sensitively; "Все файлы (*)" allows any file, and cancelling returns an empty
    // list.
    return QFileDialog::getOpenFileNames(
        parent, QStringLiteral("Выберите картинки"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Картинки (*.jpg *.jpeg *.jfif *.png *.gif *.bmp *.JPG *.JPEG *.PNG *.GIF *.BMP);;Все файлы (*)"));
}

}  // namespace zk
