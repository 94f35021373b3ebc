// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the parent's window "Подготовить папку" offscreen into a PNG: a
// new folder filled from a few phone-like photos, some of them named.
//   zorilka-workshop-screenshot OUT.png
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/media/JpegPictureMaker.h"
#include "platform/media/PictureDecoder.h"
#include "platform/media/ThumbnailStore.h"
#include "workshop/WorkshopFolder.h"
#include "workshop/ui/WorkshopWindow.h"
#include "platform/ui/QtTranslation.h"
#include "platform/ui/UserMessages.h"

namespace {

// A bright "photo": a sky, a hill and a sun or a ball, so the grid shows
// thumbnails that differ.
QImage photo(int i)
{
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor sky = QColor::fromHsv((200 + i * 37) % 360, 90, 240);
    image.fill(sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv((90 + i * 53) % 360, 160, 170));
    p.drawEllipse(QPointF(400, 900), 700, 480);
    p.setBrush(QColor::fromHsv((i * 71) % 360, 220, 250));
    p.drawEllipse(QPointF(200 + (i * 97) % 400, 200 + (i * 41) % 120), 90, 90);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zk::UseRussianQtTexts();
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        fprintf(stderr, "usage: zorilka-workshop-screenshot OUT.png\n");
        return 2;
    }
    QTemporaryDir program, phone, cache;
    QDir().mkpath(program.filePath("1"));
    QStringList files;
    for (int i = 0; i < 9; ++i) {
        const QString file = phone.filePath(QStringLiteral("IMG_20%1.jpg").arg(i + 101));
        photo(i).save(file, "JPG", 85);
        files << file;
    }
    zk::StoredPictureDecoder decoder(std::make_unique<zk::FilePictureDecoder>(),
                                     std::make_unique<zk::ThumbnailStore>(cache.path()));
    zk::JpegPictureMaker maker;
    // A failure goes to standard error: no one is there to close a box.
    zk::BoxMessages messages;
    messages.logOnly();
    zk::WorkshopServices services(messages);
    services.programFolder = program.path();
    services.currentFolder = program.filePath("1");
    services.thumbnails = &decoder;
    services.maker = &maker;
    zk::WorkshopWindow window(services);
    window.resize(960, 760);
    window.show();
    QSignalSpy finished(&window, &zk::WorkshopWindow::copyFinished);
    window.addFiles(files);
    if (!finished.wait(30000))
        return 1;
    const QStringList names{"солнце", "мяч", "кот", "дом", "мяч"};
    const QStringList pictures = window.pictureNames();
    for (int i = 0; i < names.size(); ++i)
        zk::RenamePicture(window.folder(), pictures[i], names[i]);
    window.setFolder(window.folder());
    window.findChild<QLineEdit*>("EditDescription")->setText("Наша прогулка");
    auto* backs = window.findChild<QComboBox*>("backChoice");
    emit backs->activated(backs->findText("Рисунок: Звёзды"));
    window.selectPicture("мяч_2.jpg");
    auto* edit = window.findChild<QLineEdit*>("nameEdit");
    edit->setFocus();
    edit->setText("мяч2");
    emit edit->textEdited(edit->text());
    QTest::qWait(1500);
    return window.grab().toImage().save(args[1]) ? 0 : 1;
}
