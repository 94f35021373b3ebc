// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word/WordLayout.h"

#include <QtMath>
#include <algorithm>

namespace zk {

namespace {

struct HomeDef {
    int holder;  // the design name's number: Panel<holder>
    int row;     // 1..5
    int place;   // 1.. within the row
};

// Tile numbers 1..25 are the right-hand 5 x 5 block, 26..34 the places at the
// left of rows 1 to 3.
constexpr std::array<HomeDef, WordLayout::TileCount> kHomes{{
    {12, 1, 4}, {15, 1, 5}, {18, 1, 6}, {21, 1, 7}, {24, 1, 8}, {36, 2, 4},  {39, 2, 5},  {42, 2, 6}, {45, 2, 7},
    {48, 2, 8}, {60, 3, 4}, {63, 3, 5}, {66, 3, 6}, {69, 3, 7}, {72, 3, 8},  {75, 4, 1},  {78, 4, 2}, {81, 4, 3},
    {84, 4, 4}, {87, 4, 5}, {90, 5, 1}, {93, 5, 2}, {96, 5, 3}, {99, 5, 4},  {102, 5, 5}, {3, 1, 1},  {6, 1, 2},
    {9, 1, 3},  {27, 2, 1}, {30, 2, 2}, {33, 2, 3}, {51, 3, 1}, {54, 3, 2}, {57, 3, 3},
}};

}  // namespace

QRect WordLayout::homePlace(int tileNumber) const
{
    const HomeDef& h = kHomes[tileNumber - 1];
    const QPoint origin = rowOrigin[h.row - 1];
    // Each place is two slot widths plus placeGap wide, so a two-letter tile fits: slot width 30
    // and gap 4 put place 3 at origin.x + 128. The rect is one slot wide.
    const int step = 2 * slot.width() + placeGap;
    return QRect(origin.x() + (h.place - 1) * step, origin.y(), slot.width(), slot.height());
}

QRect WordLayout::boardRect(int playBottom) const
{
    // The board's bottom sits boardBottomGap above playBottom.
    return QRect(QPoint(boardLeft, playBottom - boardBottomGap - board.height()), board);
}

QRect WordLayout::slotRect(int k) const
{
    // Slots are in board-relative design coordinates, side by side with no gap.
    return QRect(firstSlot + QPoint((k - 1) * slot.width(), 0), slot);
}

QRect WordLayout::pictureRect(int tabsWidth, int playBottom) const
{
    return QRect(tabsWidth + pictureLeftGap, playBottom - picture - pictureBottomGap, picture, picture);
}

QPoint WordScale::toWindow(QPoint design) const
{
    // Scaling is about anchor, which maps to itself.
    const QPointF d = QPointF(design - anchor) * factor;
    return anchor + QPoint(qRound(d.x()), qRound(d.y()));
}

// Both corners are mapped, so neighbours that touch in design stay touching.
QRect WordScale::toWindow(const QRect& design) const
{
    // Factor 0.5 at anchor (0,0): design (0,0,30,30) maps its corners to (0,0) and (15,15), giving
    // a rect 15 wide; the neighbour at x = 30 starts at 15.
    return QRect(toWindow(design.topLeft()), toWindow(design.topLeft() + QPoint(design.width(), design.height())) -
                                                 QPoint(1, 1));
}

// The zero anchor scales sizes and offsets inside a widget without any shift.
QRect WordScale::inside(const QRect& design) const { return WordScale{factor, QPoint()}.toWindow(design); }

QPoint WordScale::toDesign(QPoint inside) const
{
    // The inverse of inside, not of toWindow: no anchor is taken off.
    return QPoint(qRound(inside.x() / factor), qRound(inside.y() / factor));
}

// The inverse of toWindow for y alone.
int WordScale::toDesignY(int windowY) const { return anchor.y() + qRound((windowY - anchor.y()) / factor); }

WordScale WordLayout::scaleFor(int tabsWidth, int clientWidth, int playBottom) const
{
    // The folder tabs and the top of the first row stay where they are.
    const QPoint anchor(tabsWidth, rowOrigin[0].y());
    // wide and high compare the room beyond the anchor with the design's; the smaller one wins and
    // the clamp keeps the factor within 0.2..1, so the layout never grows.
    const qreal wide = qreal(clientWidth - anchor.x()) / (fitClient.width() - anchor.x());
    const qreal high = qreal(playBottom - anchor.y()) / (fitClient.height() - anchor.y());
    return WordScale{std::clamp(std::min(wide, high), 0.2, 1.0), anchor};
}

int TileNumberOfHolder(int panelNumber)
{
    // Linear search over the table; a number that is not a holder there gives 0.
    for (int i = 0; i < WordLayout::TileCount; ++i)
        if (kHomes[i].holder == panelNumber)
            return i + 1;
    return 0;
}

// No range check: tileNumber must be 1..TileCount.
int HolderOfTileNumber(int tileNumber) { return kHomes[tileNumber - 1].holder; }

}  // namespace zk
