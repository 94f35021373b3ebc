#include "workshop/ui/WorkshopServices.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace zk {

QStringList DialogPictureChooser::choose(QWidget* parent)
{
    return QFileDialog::getOpenFileNames(
        parent, QStringLiteral("Выберите картинки"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Картинки (*.jpg *.jpeg *.jfif *.png *.gif *.bmp *.JPG *.JPEG *.PNG *.GIF *.BMP);;Все файлы (*)"));
}

}  // namespace zk
