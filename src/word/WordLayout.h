// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the word game's controls stand, in design pixels of the main window's
// client area. Everything the word game places is computed here from these
// numbers, so a smaller screen needs a change in this one place.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

namespace zk {

// How the word game's design coordinates map to the window. Below the design
// size everything shrinks by one factor about `anchor`, the point that stays
// put; the rules keep working in design coordinates.
struct WordScale {
    qreal factor = 1;
    QPoint anchor;

    QPoint toWindow(QPoint design) const;
    QRect toWindow(const QRect& design) const;
    // A rectangle inside a parent that is itself scaled: no anchor.
    QRect inside(const QRect& design) const;
    // A point inside a scaled widget, back in design pixels.
    QPoint toDesign(QPoint inside) const;
    int toDesignY(int windowY) const;
};

struct WordLayout {
    static constexpr int TileCount = 34;
    static constexpr int SlotCount = 12;

    QSize slot{64, 76};               // a board slot; a one-letter tile has its width
    QPoint rowOrigin[5] = {{87, 49}, {87, 158}, {87, 266}, {429, 374}, {429, 482}};
    int placeGap = 16;                // between two places of a row beyond two slot widths
    QSize board{825, 168};            // Panel105
    int boardLeft = 380;              // right of the picture
    int boardBottomGap = 4;           // the board keeps this distance to the play area's bottom
    QPoint firstSlot{28, 47};         // slot 1 inside the board; the others follow at slot width
    QRect wordFileButton{791, 10, 25, 24};  // Image4, inside the board
    QRect nextButton{640, 128, 120, 30};     // BitBtn1 "Далее", inside the board
    QRect replayButton{28, 128, 180, 30};    // BitBtn2 "Переиграть слово", inside the board
    int picture = 280;                // Image2's side
    int pictureLeftGap = 5;           // right of the folder tabs
    int pictureBottomGap = 4;
    int titleGap = 6;                 // between Label9 and the picture
    QPoint instruction{380, 566};     // Label10, top-left
    int letterWidth = 62;             // a letter panel of a tile
    int letterHeight = 72;
    int secondLetterLeft = 64;
    int letterFont = 60;              // pixels
    // The smallest client area (above the progress line) that holds the
    // design places whole: the board's right edge with a margin, and the
    // lowest bottom at which the board and its instruction line still clear
    // the tray. The design itself is 1274 x 789.
    QSize fitClient{1215, 760};

    // The factor for a client `clientWidth` wide whose play area ends at
    // `playBottom`, right of tabs `tabsWidth` wide: 1 at the design size and
    // above, smaller when the tray or the board would not fit.
    WordScale scaleFor(int tabsWidth, int clientWidth, int playBottom) const;

    // The home place of the tile numbered `tileNumber` (1..34); its width is
    // that of a one-letter tile.
    QRect homePlace(int tileNumber) const;
    // The board with its bottom `boardBottomGap` above `playBottom`.
    QRect boardRect(int playBottom) const;
    // Slot k (1..12) inside the board.
    QRect slotRect(int k) const;
    // The picture at the bottom of the play area, right of the folder tabs.
    QRect pictureRect(int tabsWidth, int playBottom) const;
};

// TileNumber (1..34) of the holder named "Panel<n>", 0 when none; and back.
int TileNumberOfHolder(int panelNumber);
int HolderOfTileNumber(int tileNumber);

}  // namespace zk
