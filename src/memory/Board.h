// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The memory game's state. Cells are numbered row by row: the cell at row r,
// column c has the index c + r * Columns. The pictures themselves live with the
// board's view; here a cell is its picture's file name and what is showing.
#include <QString>
#include <vector>

namespace zk {

struct Cell {
    QString name;                 // the picture's file name without folder; pairs compare it exactly
    bool pictureVisible = false;  // drawn only where the cover is not
    bool coverVisible = false;
};

struct Board {
    int Cells = 4;
    int Columns = 2;
    int Rows = 2;
    int OpenCell = -1;      // the cell opened first, waiting for its pair
    int GuessedCells = 0;
    int Clicks = 0;
    int ElapsedSeconds = 0;
    // The cells built so far (fewer than Cells when a deal stopped early).
    std::vector<Cell> cells;

    int rowOf(int k) const { return k / Columns; }
    int columnOf(int k) const { return k % Columns; }
    bool built(int k) const { return k >= 0 && k < static_cast<int>(cells.size()); }
};

}  // namespace zk
