#include "workshop/ui/WorkshopServices.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace zk {

void BoxWorkshopMessages::error(const QString& text)
{
    QMessageBox::warning(parent_, QStringLiteral("Подготовить папку"), text);
}

QStringList DialogPictureChooser::choose(QWidget* parent)
{
    return QFileDialog::getOpenFileNames(
        parent, QStringLiteral("Выберите картинки"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Картинки (*.jpg *.jpeg *.jfif *.png *.gif *.bmp *.JPG *.JPEG *.PNG *.GIF *.BMP);;Все файлы (*)"));
}

}  // namespace zk
