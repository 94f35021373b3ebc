// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The word game from the keyboard: which letter a key types, which tile a
// typed letter carries to the board, how the focus frame steps over the
// tiles of the tray, and which tile Backspace takes back. Positions are the
// tray's window coordinates, as in TileMoves.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/BoardKeys.h"
#include "word/TileTray.h"

namespace zk {

// The letters a typed character stands for, in the order they are tried. A
// key of the Latin layout stands first for the letter at its place on the
// Russian layout (q: й, [: х, `: ё; Shift gives the capital), then for the
// Latin letter itself, so that words in Latin letters can be typed as well.
// Any other character (a Cyrillic letter, a digit, a hyphen) stands for itself.
QStringList LettersOfKey(const QString& typed);

// The shown tiles whose top-left corner lies off the board, in reading order
// (top to bottom, then left to right).
std::vector<int> TrayTiles(const TileTray& tray);
bool InTray(const TileTray& tray, int number);

// The tile of the tray that a typed key carries: of the tiles whose text
// starts with the first of `letters` that any tile starts with (case aside,
// as the word's case rules have it: ё and е are different letters), the one
// that fits the word next, i.e. equals the characters of `taskWord` after the
// letters already on the board (the longest such tile, a syllable before a
// letter); when none fits, the first in reading order. 0 when no tile starts
// with any of the letters.
int TileForLetters(const TileTray& tray, const QString& taskWord, const QStringList& letters);

// The tray tile the focus frame goes to from tray tile `from` (0 or a tile
// no longer in the tray: the first one): left and right step through the
// tray in reading order and wrap, up and down go to the nearest tile of the
// row above or below and wrap, Home and End to the first and the last tile.
// 0 when the tray is empty.
int TrayStep(const TileTray& tray, int from, BoardKey key);

// The order in which tiles were put on the board, for taking the last one back.
class PlacedOrder {
public:
    void clear() { order_.clear(); }
    // Tile `number` was let go; it counts when it now lies on a slot.
    void released(const TileTray& tray, int number);
    // The tile put on the board last that still lies on a slot; when the
    // record knows none, the tile on the rightmost occupied slot; 0 when the
    // board is empty.
    int last(const TileTray& tray) const;

private:
    std::vector<int> order_;
};

// Whether tile `number` lies exactly at a slot of the board.
bool LiesOnSlot(const TileTray& tray, int number);

}  // namespace zk
