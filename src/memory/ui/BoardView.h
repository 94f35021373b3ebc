// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Draws the memory board on one surface: the sunken frame, every cell as its
// cover or its picture, and the enlarged picture. Holds the decoded pictures;
// the state of the cells is the Board it is given.
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "memory/Board.h"
#include "memory/BoardGeometry.h"

namespace zk {

class BoardView : public QWidget {
    Q_OBJECT
public:
    BoardView(const Board& board, QWidget* parent = nullptr);

    // Layout as computed for the current board; repaints.
    void setGeometryOfBoard(const Geometry& g);
    const Geometry& boardGeometry() const { return geometry_; }
    void setFrameVisible(bool on);
    bool frameVisible() const { return frameVisible_; }
    // Pictures keep their proportions unless stretching is on; covers follow
    // the setting they were dealt with.
    void setPicturesStretched(bool on);
    bool picturesStretched() const { return picturesStretched_; }
    void setCoversStretched(bool on);

    // Drops every picture (the board is about to be dealt again).
    void clearPictures();
    void setPicture(const QString& name, const QImage& image);
    void setCover(const QImage& image);
    bool hasPicture(const QString& name) const { return pictures_.contains(name); }
    // The decoded picture of `name` (null when there is none) and the card back.
    QImage picture(const QString& name) const { return pictures_.value(name); }
    const QImage& cover() const { return cover_; }

    void setImage2(const QImage& image, bool visible);
    bool image2Visible() const { return image2Visible_; }
    void setImage2Visible(bool on);
    // Left edge of the free space for the enlarged picture (the strip's right
    // edge while the strip shows, else 0).
    void setFreeLeft(int x);

    // The red frame around the cell waiting for its pair; -1 for none.
    void setFramedCell(int cell);
    int framedCell() const { return framedCell_; }
    // The keys' focus frame, thick and blue inside the cell's edge (so that
    // the red frame in the gap around it still shows); -1 for none.
    void setFocusCell(int cell);
    int focusCell() const { return focusCell_; }
    // Cell k as a click on it: reported when it shows its cover or picture.
    void pressCell(int k);

    // Index of the cell whose rectangle holds `p`, or -1.
    int cellAt(const QPoint& p) const;
    // Where the enlarged picture is drawn; empty while it is not shown.
    QRect image2Target() const;
    QRect cellRect(int k) const;

signals:
    void cellPressed(int cell);
    // The pointer moved over a cell showing its picture.
    void pictureHovered(int cell);
    // The pointer moved over the window background.
    void backgroundHovered();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    const QPixmap& scaled(const QString& name, const QImage& source, bool stretch, bool isCover);
    void dropScaled();
    // The hand over the enlarged picture, the arrow elsewhere.
    void pointTo(const QPoint& p);

    const Board& board_;
    Geometry geometry_;
    bool frameVisible_ = false;
    bool picturesStretched_ = false;
    bool coversStretched_ = false;
    QHash<QString, QImage> pictures_;
    QImage cover_;
    QHash<QString, QPixmap> scaled_;  // pictures at the current cell size
    QPixmap scaledCover_;
    QImage image2_;
    bool image2Visible_ = false;
    int framedCell_ = -1;
    int focusCell_ = -1;
    int freeLeft_ = 0;
};

}  // namespace zk
