// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How tiles meet the board: what the board spells, where a dropped tile
// lands, which tile may move under the order rule, and which tile starts a
// part of the finished word. All positions are the tray's window coordinates.
#include <QPoint>
#include <QString>
#include <QStringList>

#include "word/TileTray.h"

namespace zk {

// The slots joined in order, a blank for each empty one, without leading and
// trailing blanks (characters up to the space); inner blanks stay.
QString BoardWord(const TileTray& tray);

// True when (x, y) lies on the board, its edges included.
bool OnBoard(const TileTray& tray, QPoint p);

// The slot whose left edge is nearest to x; a tie goes to the right one.
int NearestSlot(const TileTray& tray, int x);
// The first empty slot, 0 when all are taken.
int FirstFreeSlot(const TileTray& tray);

// Whether slot k takes tile `number`: k is empty and, for a two-letter tile,
// k < 12 and k + 1 is empty too.
bool SlotAccepts(const TileTray& tray, int k, int number);
// Records the tile's letters at slot k (and k + 1 for a second letter, k < 12).
void OccupySlots(TileTray& tray, int k, int number);
// A tile that lay exactly at a slot position `at` is lifted off: its slots are
// emptied. True when it lay at a slot.
bool LiftOffBoard(TileTray& tray, int number, QPoint at);

// The order rule: the tile's text is the next part of `taskWord` after the
// letters already on the board (wherever they lie).
bool OrderAllows(const QString& boardWord, const QString& taskWord, const QString& tileText);

// A tile dropped with its corner at its current place: onto the nearest slot
// when that takes it, else 55 pixels below it; a tile dropped off the board
// goes home when it was picked up on the board, else back to `pick`.
void DropTile(TileTray& tray, int number, QPoint pick);
// Where a click move puts the tile: at the first free slot, or 100 pixels
// above it when the tile lies on the board (so that the drop takes it off).
// A full board leaves it where it is.
void ClickMoveTile(TileTray& tray, int number);
void ReturnHome(TileTray& tray, int number);

// The tile that starts part n (1-based) of the word on the board, counted from
// the first occupied slot; 0 when no tile lies there. Later holders in the
// design order win over earlier ones.
int TileOfPart(const TileTray& tray, const QStringList& parts, int n);

}  // namespace zk
