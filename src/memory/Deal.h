// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The deal of the memory game as pure functions of the folder's names and the
// random source, so a seeded source replays a deal exactly.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/PictureNames.h"
#include "platform/Random.h"

namespace zk {

// The deck for `cells` cells (even): entries 0 .. cells/2 - 1 chosen from
// `names` (filled up at random when there are too few, shuffled twice and cut
// when there are too many), then a copy of each. Precondition: names.size() >= 1.
QStringList ChooseDeck(QStringList names, int cells, RandomSource& random);

// A permutation of 0 .. cells - 1, shuffled in two passes.
std::vector<int> PlaceDeck(int cells, RandomSource& random);

// How many spreading passes a board of `cells` cells gets: 3 for 4 < N <= 36,
// 2 for 36 < N <= 100, 1 otherwise.
int NoNearCellPasses(int cells);

// Makes it less likely that equal pictures touch (the eight neighbours):
// each pass visits the cells row by row and swaps a cell with a random one
// when a neighbour shows the same name. Changes `placement` only.
void SpreadApart(std::vector<int>& placement, const QStringList& deck, int rows, int columns, RandomSource& random);

struct Deal {
    QStringList deck;            // cells entries; every name an even number of times
    std::vector<int> placement;  // cell k shows deck[placement[k]]
    QString nameAt(int cell) const { return deck[placement[cell]]; }
};

// Deck, placement and (with noNearCell and more than one cell) the spreading,
// drawn in that order from `random`. Precondition: names.size() >= 2 (the game
// reports fewer before it deals).
Deal DealBoard(const QStringList& names, int rows, int columns, bool noNearCell, RandomSource& random);

}  // namespace zk
