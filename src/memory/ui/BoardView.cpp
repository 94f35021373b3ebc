// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/ui/BoardView.h"

#include <algorithm>

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/ui/BoardKeyFilter.h"

namespace zk {

// The view keeps a reference to the Board, so the Board must outlive it. Mouse tracking makes
// mouseMoveEvent run with no button held, which the cursor shape and the hover signals depend on.
BoardView::BoardView(const Board& board, QWidget* parent) : QWidget(parent), board_(board)
{
    setObjectName(QStringLiteral("PlayArea"));
    setMouseTracking(true);
}

void BoardView::setGeometryOfBoard(const Geometry& g)
{
    // The cached pixmaps are sized to the cell side CS, so they are dropped only when CS changes;
    // a shift of the board alone keeps them.
    if (g.CS != geometry_.CS)
        dropScaled();
    geometry_ = g;
    update();
}

void BoardView::setFrameVisible(bool on)
{
    frameVisible_ = on;
    update();
}

void BoardView::setPicturesStretched(bool on)
{
    // Returning early keeps the scaled pictures when nothing changes, because clearing them forces
    // every picture to be scaled again.
    if (picturesStretched_ == on)
        return;
    picturesStretched_ = on;
    scaled_.clear();
    update();
}

void BoardView::setCoversStretched(bool on)
{
    coversStretched_ = on;
    scaledCover_ = QPixmap();
    update();
}

void BoardView::clearPictures()
{
    pictures_.clear();
    cover_ = QImage();
    dropScaled();
    update();
}

void BoardView::setPicture(const QString& name, const QImage& image)
{
    // No repaint here: the caller fills many pictures and then calls update once. Removing the
    // cached copy makes the next paint rescale the new image.
    pictures_.insert(name, image);
    scaled_.remove(name);
}

void BoardView::setCover(const QImage& image)
{
    cover_ = image;
    scaledCover_ = QPixmap();
}

void BoardView::setImage2(const QImage& image, bool visible)
{
    image2_ = image;
    setImage2Visible(visible);
}

void BoardView::setImage2Visible(bool on)
{
    image2Visible_ = on;
    // Only the enlarged picture's box is repainted. The cursor is then rechecked because the
    // picture can appear or vanish under a pointer that has not moved.
    update(geometry_.image2);
    pointTo(mapFromGlobal(QCursor::pos()));
}

void BoardView::pointTo(const QPoint& p)
{
    if (image2Target().contains(p))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void BoardView::setFramedCell(int cell)
{
    // The red frame is a 2-pixel pen on the cell grown by 2 on each side. The extra margin of 4
    // covers it, both where it leaves and where it arrives.
    if (framedCell_ >= 0)
        update(cellRect(framedCell_).adjusted(-4, -4, 4, 4));
    framedCell_ = cell;
    if (framedCell_ >= 0)
        update(cellRect(framedCell_).adjusted(-4, -4, 4, 4));
}

void BoardView::setFreeLeft(int x)
{
    freeLeft_ = x;
    update();
}

void BoardView::dropScaled()
{
    scaled_.clear();
    scaledCover_ = QPixmap();
}

QRect BoardView::cellRect(int k) const
{
    return geometry_.cell(board_.rowOf(k), board_.columnOf(k));
}

int BoardView::cellAt(const QPoint& p) const
{
    const int pitch = geometry_.CS + 5;
    // A pitch of 5 or less means CS is 0 or negative; returning here also prevents a division by
    // zero below.
    if (pitch <= 5)
        return -1;
    const int x = p.x() - geometry_.FL - 5;
    const int y = p.y() - Geometry::FT - 5;
    if (x < 0 || y < 0)
        return -1;
    const int c = x / pitch;
    const int r = y / pitch;
    // A point in the 5-pixel gap counts as no cell. With CS 50 the pitch is 55: x 47 gives column
    // 0, but x 52 leaves remainder 52 ≥ 50 and returns -1.
    if (c >= board_.Columns || r >= board_.Rows || x % pitch >= geometry_.CS || y % pitch >= geometry_.CS)
        return -1;
    const int k = c + r * board_.Columns;
    // Cells that are not built, such as while a deal is still filling the board, return -1.
    return board_.built(k) ? k : -1;
}

QRect BoardView::image2Target() const
{
    if (!image2Visible_ || image2_.isNull() || geometry_.image2.width() <= 0)
        return QRect();
    // The box may reach past the gap between strip and board; the picture
    // is fitted into the part of it that covers neither.
    QRect box = geometry_.image2;
    // For example, with a box spanning 0..300, freeLeft_ 120 and FL 280, the usable span becomes
    // 122..277. The picture is fitted into that span and centred there.
    box.setLeft(std::max(box.left(), freeLeft_ + 2));
    box.setRight(std::min(box.right(), geometry_.FL - 3));
    const QSize size = image2_.size().scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2,
                 size.width(), size.height());
}

const QPixmap& BoardView::scaled(const QString& name, const QImage& source, bool stretch, bool isCover)
{
    // operator[] inserts a null pixmap for a name not yet seen, and that null pixmap forces
    // scaling below. The returned reference is used at once, before the hash changes again.
    QPixmap& slot = isCover ? scaledCover_ : scaled_[name];
    // Scaled to device pixels, so that a high-density screen shows the
    // picture's own detail rather than an enlarged copy.
    const qreal dpr = devicePixelRatioF();
    // The pixmap is rebuilt when the ratio changes, as when the window moves to another screen. A
    // null source leaves the slot null, so nothing is drawn.
    if ((slot.isNull() || slot.devicePixelRatio() != dpr) && !source.isNull()) {
        // For example, CS 50 at ratio 2 gives a 100×100 box in device pixels.
        const QSize box = QSize(geometry_.CS, geometry_.CS) * dpr;
        const QSize size = stretch ? box : source.size().scaled(box, Qt::KeepAspectRatio);
        slot = QPixmap::fromImage(source.scaled(size.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation));
        slot.setDevicePixelRatio(dpr);
    }
    return slot;
}

void BoardView::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (frameVisible_) {
        QStyleOptionFrame opt;
        opt.initFrom(this);
        opt.rect = geometry_.frame();
        opt.state |= QStyle::State_Sunken;
        opt.lineWidth = 1;
        opt.frameShape = QFrame::Panel;
        style()->drawPrimitive(QStyle::PE_Frame, &opt, &p, this);
    }
    for (int k = 0; k < static_cast<int>(board_.cells.size()); ++k) {
        const QRect r = cellRect(k);
        // Cells outside the area being repainted are skipped.
        if (!r.intersects(e->rect()))
            continue;
        const Cell& cell = board_.cells[k];
        if (cell.coverVisible) {
            // Covers are drawn from the cell's top-left corner.
            const QPixmap& pm = scaled(QString(), cover_, coversStretched_, true);
            p.drawPixmap(r.topLeft(), pm);
        } else if (cell.pictureVisible) {
            const QPixmap& pm = scaled(cell.name, pictures_.value(cell.name), picturesStretched_, false);
            // The logical size is used for centring. A 100×50 pixmap at ratio 2 is 50×25, so in a
            // 50-pixel cell it sits (50-25)/2 = 12 pixels down.
            const QSize size = pm.deviceIndependentSize().toSize();
            p.drawPixmap(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2, pm);
        }
    }
    if (framedCell_ >= 0 && board_.built(framedCell_)) {
        // 2 pixels wide in the gap around the cell.
        const QRect r = cellRect(framedCell_);
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(-2, -2, 2, 2));
    }
    if (board_.built(focusCell_)) {
        const QRect r = cellRect(focusCell_);
        // Limiting the ring to a quarter of the side keeps small cells from being filled solid.
        // The bottom and right strips add 1 because QRect's bottom and right edges are inclusive.
        const int t = std::min(FocusRing::Width, r.width() / 4);
        const QColor c = FocusRing::colour();
        p.fillRect(QRect(r.left(), r.top(), r.width(), t), c);
        p.fillRect(QRect(r.left(), r.bottom() - t + 1, r.width(), t), c);
        p.fillRect(QRect(r.left(), r.top(), t, r.height()), c);
        p.fillRect(QRect(r.right() - t + 1, r.top(), t, r.height()), c);
    }
    const QRect target = image2Target();
    if (!target.isEmpty()) {
        // The image is scaled to the target while drawing, so smooth filtering is turned on. It is
        // drawn last so that it lies over the cells.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, image2_);
    }
}

void BoardView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        pressCell(cellAt(e->position().toPoint()));
}

void BoardView::pressCell(int k)
{
    // Both clicks and keys come through here. Index -1 and cells showing neither side never emit
    // cellPressed.
    if (board_.built(k) && (board_.cells[k].coverVisible || board_.cells[k].pictureVisible))
        emit cellPressed(k);
}

void BoardView::setFocusCell(int cell)
{
    if (cell == focusCell_)
        return;
    // Only the old and the new cell are repainted. An index of -1 fails built(), so nothing is
    // repainted for it.
    if (board_.built(focusCell_))
        update(cellRect(focusCell_));
    focusCell_ = cell;
    if (board_.built(focusCell_))
        update(cellRect(focusCell_));
}

void BoardView::mouseMoveEvent(QMouseEvent* e)
{
    pointTo(e->position().toPoint());
    const int k = cellAt(e->position().toPoint());
    if (k < 0) {
        emit backgroundHovered();
        return;
    }
    const Cell& cell = board_.cells[k];
    // A covered cell emits neither signal, so whatever was last reported for the pointer still
    // stands.
    if (cell.coverVisible)
        return;  // covers take no move
    if (cell.pictureVisible)
        emit pictureHovered(k);
    else
        emit backgroundHovered();
}

}  // namespace zk
