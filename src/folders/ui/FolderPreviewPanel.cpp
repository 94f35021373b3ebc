// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folders/ui/FolderPreviewPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Files.h"
#include "platform/media/CardBack.h"
#include "platform/media/PictureDecoder.h"
#include "platform/ui/Fonts.h"

namespace zk {

namespace {

// The card back as the program's own JPEG template holds it.
constexpr int kCardBackSide = 160;

// Creates one caption of the panel at a fixed place, with its colour set through the palette's
// WindowText role and its own mouse tracking.
QLabel* makeLabel(QWidget* parent, const char* name, int x, int y, const QColor& color, bool bold)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(sansFont(15, bold));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    l->move(x, y);
    // Moves over the label reach the panel, which hides itself.
    l->setMouseTracking(true);
    return l;
}

void setText(QLabel* label, const QString& text)
{
    label->setText(text);
    // With no layout to size it, the label has to be resized to its new text; otherwise a longer
    // folder name or description would be clipped to the earlier size.
    label->adjustSize();
}

// At least `target` device pixels, so that a high-density screen shows it sharp.
QImage pictureOrCardBack(const QString& folder, const QString& name, const PictureDecoder& decoder, QSize target)
{
    // An empty name means the folder has no such picture, so nothing is decoded.
    if (!name.isEmpty()) {
        const QString path = files::join(folder, name);
        const DecodedPicture picture = decoder.decode(path, target);
        if (picture.ok())
            return picture.image;
    }
    // The card back keeps its own side whatever `target` asks; PreviewImage stretches it to the
    // box.
    return BuiltInCardBack(kCardBackSide);
}

}  // namespace

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void PreviewImage::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void PreviewImage::paintEvent(QPaintEvent*)
{
    // Before the first fill there is no image, so nothing is painted over the panel's background.
    if (image_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the whole widget without keeping its aspect ratio, and smooth
    // scaling keeps that from looking blocky.
    p.drawImage(rect(), image_);
}

FolderPreviewPanel::FolderPreviewPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelP12"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);  // covers the board below
    setMouseTracking(true);
    setGeometry(Left, 0, PanelWidth, PanelHeight);

    labelP12_ = makeLabel(this, "LabelP12", 10, 7, Qt::blue, false);
    labelP12G_ = makeLabel(this, "LabelP12G", 10, 28, Qt::red, false);
    label11_ = makeLabel(this, "Label11", 187, 7, Qt::blue, false);
    label12_ = makeLabel(this, "Label12", 10, 50, Qt::black, true);

    imageP1_ = new PreviewImage(this);
    imageP1_->setObjectName(QStringLiteral("ImageP1"));
    imageP1_->setGeometry(10, 71, ImageWidth, ImageHeight);
    imageP2_ = new PreviewImage(this);
    imageP2_->setObjectName(QStringLiteral("ImageP2"));
    // The second box starts at 148, so it sits 9 pixels to the right of the first box, which ends
    // at 10 + 129 = 139.
    imageP2_->setGeometry(148, 71, ImageWidth, ImageHeight);

    hide();
}

void FolderPreviewPanel::fill(const FolderPreviewInfo& info, const PictureDecoder& decoder)
{
    setText(labelP12_, info.folderText);
    setText(labelP12G_, info.gameText);
    setText(label12_, info.description);
    setText(label11_, QStringLiteral("Файлов: %1").arg(info.pictures.count));
    // At a device pixel ratio of 2 the target is 258×260, so the picture is decoded at the size
    // the screen actually draws.
    const QSize target = QSize(ImageWidth, ImageHeight) * devicePixelRatioF();
    imageP1_->setImage(pictureOrCardBack(info.path, info.pictures.first, decoder, target));
    imageP2_->setImage(pictureOrCardBack(info.path, info.pictures.last, decoder, target));
}

void FolderPreviewPanel::mouseMoveEvent(QMouseEvent* e)
{
    // Children that ignore a move pass it up to the panel. Accepting it here keeps the move from
    // reaching the widgets behind the panel.
    e->accept();
    emit hovered();
}

}  // namespace zk
