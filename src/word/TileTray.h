// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The 34 tiles and the board's 12 slots as state: where each tile lies (in
// the main window's client coordinates), what it shows, and what each slot
// holds. The widgets draw this state; the rules of moving tiles work on it.
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

#include "word/WordLayout.h"

namespace zk {

struct Tile {
    QRect rect;           // the holder
    QString first;        // caption of the first letter panel
    QString second;       // caption of the second letter panel
    bool secondVisible = false;
    bool visible = false;
    bool yellow = false;  // both letter panels lit
    int z = 0;            // stacking: a higher value lies in front

    // The first caption, followed by the second while the second panel shows.
    QString text() const { return secondVisible ? first + second : first; }
    bool twoLetters() const { return secondVisible; }
    // Glyphs are blue when the first character is a Latin letter.
    bool blue() const;
};

class TileTray {
public:
    // Every tile starts hidden at its home place, one slot wide.
    explicit TileTray(const WordLayout& layout = WordLayout());

    const WordLayout& layout() const { return layout_; }
    // Tile by its TileNumber (1..34).
    Tile& tile(int number) { return tiles_[number - 1]; }
    const Tile& tile(int number) const { return tiles_[number - 1]; }

    // The board in window coordinates; slots follow it.
    QRect board() const { return board_; }
    void setBoard(const QRect& r) { board_ = r; }
    // The window position of slot k (1..12); all slots share one top, the slot row.
    QPoint slotPosition(int k) const;
    int slotRow() const { return slotPosition(1).y(); }

    // What slot k (1..12) holds: empty, or one letter.
    const QString& SlotText(int k) const { return slots_[k - 1]; }
    void setSlotText(int k, const QString& text) { slots_[k - 1] = text; }
    void clearSlots();

    // Shows `text` on the tile: an empty text hides it and changes nothing
    // else; one character gives a tile of one slot's width, two a tile of two.
    // The tile comes to the front.
    void PutTileText(int number, const QString& text);
    // Every tile to its home place (left, top, height; width and visibility stay).
    void SendAllHome();
    // The board moved by `delta` from `oldBoard`: tiles lying on it move along.
    void moveBoardTiles(const QRect& oldBoard, QPoint delta);
    // Hides every tile and unlights it.
    void hideAll();
    void bringToFront(int number) { tile(number).z = ++topZ_; }

private:
    WordLayout layout_;
    std::array<Tile, WordLayout::TileCount> tiles_{};
    std::array<QString, WordLayout::SlotCount> slots_{};
    QRect board_;
    int topZ_ = 0;
};

}  // namespace zk
