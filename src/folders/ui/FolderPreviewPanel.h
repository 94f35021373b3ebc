// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The preview panel shown beside the folder strip while the mouse rests on a
// folder button: the folder's name, kind of game, picture count, description
// and its first and last picture.
#include <QFrame>
#include <QImage>

#include "folders/FolderPreviewInfo.h"

class QLabel;

namespace zk {

class PictureDecoder;

// A picture drawn stretched over the whole widget.
class PreviewImage : public QWidget {
    Q_OBJECT
public:
    explicit PreviewImage(QWidget* parent);
    const QImage& image() const { return image_; }
    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
};

class FolderPreviewPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int Left = 89;
    static constexpr int PanelWidth = 286;
    static constexpr int PanelHeight = 208;
    static constexpr int ImageWidth = 129;
    static constexpr int ImageHeight = 130;

    // Hidden until filled and shown by the navigator.
    explicit FolderPreviewPanel(QWidget* parent);

    // Sets the texts and decodes the first and last picture at the size shown.
    // Without pictures, or for a picture that cannot be decoded, the built-in
    // card back stands in; nothing is reported.
    void fill(const FolderPreviewInfo& info, const PictureDecoder& decoder);

    QLabel* folderLabel() const { return labelP12_; }
    QLabel* gameLabel() const { return labelP12G_; }
    QLabel* countLabel() const { return label11_; }
    QLabel* descriptionLabel() const { return label12_; }
    PreviewImage* firstImage() const { return imageP1_; }
    PreviewImage* lastImage() const { return imageP2_; }

signals:
    // The mouse moved over the panel or one of its controls.
    void hovered();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QLabel* labelP12_;
    QLabel* labelP12G_;
    QLabel* label11_;
    QLabel* label12_;
    PreviewImage* imageP1_;
    PreviewImage* imageP2_;
};

}  // namespace zk
