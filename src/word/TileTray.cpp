// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word/TileTray.h"

#include "word/WordText.h"

namespace zk {

// An empty first caption is not blue.
bool Tile::blue() const { return !first.isEmpty() && IsLatinLetter(first[0]); }

TileTray::TileTray(const WordLayout& layout) : layout_(layout)
{
    // Rects come from the home places; visible stays false from the member default.
    for (int n = 1; n <= WordLayout::TileCount; ++n)
        tile(n).rect = layout_.homePlace(n);
}

// Slot rects are relative to the board, so moving the board with setBoard moves every slot.
QPoint TileTray::slotPosition(int k) const { return board_.topLeft() + layout_.slotRect(k).topLeft(); }

void TileTray::clearSlots()
{
    for (QString& s : slots_)
        s.clear();
}

void TileTray::PutTileText(int number, const QString& text)
{
    Tile& t = tile(number);
    // An empty text only hides the tile; rect, captions and z stay.
    if (text.isEmpty()) {
        t.visible = false;
        return;
    }
    t.visible = true;
    bringToFront(number);
    const int w = layout_.slot.width();
    t.first = text.left(1);
    if (text.size() == 1) {
        t.rect.setWidth(w);
        t.second.clear();
        t.secondVisible = false;
    } else {
        t.rect.setWidth(2 * w);
        // Only the second character is shown; a longer text still gives a two-slot tile.
        t.second = text.mid(1, 1);
        t.secondVisible = true;
    }
}

void TileTray::SendAllHome()
{
    for (int n = 1; n <= WordLayout::TileCount; ++n) {
        Tile& t = tile(n);
        const QRect home = layout_.homePlace(n);
        // The current width is kept, so a two-letter tile stays two slots wide at home.
        t.rect = QRect(home.left(), home.top(), t.rect.width(), home.height());
    }
}

void TileTray::moveBoardTiles(const QRect& oldBoard, QPoint delta)
{
    for (Tile& t : tiles_)
        if (oldBoard.contains(t.rect.topLeft()))
            t.rect.translate(delta);
}

void TileTray::hideAll()
{
    for (Tile& t : tiles_) {
        t.visible = false;
        t.yellow = false;
    }
}

}  // namespace zk
