// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one layout computation of the memory board: frame, cell size and the box
// of the enlarged picture, from the board size and the window size. Used by the
// deal and by every relayout. Integer divisions drop the fraction.
#include <QRect>

namespace zk {

struct GeometryInput {
    int W = 0;       // main window's outer width
    int S = 81;      // width of the left strip (also while it is hidden)
    int SH = 0;      // height of the left strip
    int P = 79;      // width of the tab control inside the strip
    int m = 6;       // frame margin: 6, or 56 in the first relayout after full screen
    int rows = 2;
    int columns = 2;
    int cells = 4;
    bool showSmallCellBig = true;
};

struct Geometry {
    static constexpr int FT = 44;  // the frame's top never moves
    int FL = 0;   // frame left
    int FW = 0;   // frame width
    int FH = 0;   // frame height
    int CS = 0;   // cell side
    QRect image2;  // the enlarged picture's box; side 0 when there is none

    QRect frame() const { return QRect(FL, FT, FW, FH); }
    // Cell at row r, column c (both from 0): square, 5 pixels apart and inside the frame.
    QRect cell(int r, int c) const { return QRect(FL + 5 + c * (CS + 5), FT + 5 + r * (CS + 5), CS, CS); }
};

Geometry BoardGeometry(const GeometryInput& in);

}  // namespace zk
