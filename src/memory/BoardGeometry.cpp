// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/BoardGeometry.h"

#include <algorithm>

namespace zk {

Geometry BoardGeometry(const GeometryInput& in)
{
    // A board without rows or columns is laid out as one cell, so a broken
    // grid size never divides by zero.
    const int rows = std::max(1, in.rows);
    const int columns = std::max(1, in.columns);

    Geometry g;
    g.FH = in.SH - in.m;
    g.CS = (g.FH - rows * 5 - 5) / rows;
    g.FW = columns * (g.CS + 5) + 5;

    // Too wide for the window: the width limits the board and the cells shrink.
    if (in.W - in.S - 15 < g.FW) {
        g.FW = in.W - in.S - 15;
        g.FH = ((g.FW - 5) / columns) * rows + 5;
        g.CS = (g.FH - rows * 5 - 5) / rows;
    }

    const bool enlarged = in.showSmallCellBig && in.cells > 24;
    if (enlarged) {
        // Right edge, leaving the space on the left to the enlarged picture.
        g.FL = in.W - g.FW - 15;
    } else {
        g.FL = in.S + (in.W - in.S - g.FW) / 2 - 4;
    }

    if (enlarged) {
        // Centred on the board's height and in the gap between the tabs and the
        // board; never smaller than a cell. A gap narrower than a cell leaves a
        // box of side 0 at the gap's centre.
        const int d = std::min(g.FL - 37, g.FH / 2);
        const int side = d < g.CS ? 0 : d;
        const int left = (in.P + 5) + (g.FL - (in.P + 5)) / 2 - side / 2;
        const int top = Geometry::FT + g.FH / 2 - side / 2;
        g.image2 = QRect(left, top, side, side);
    } else {
        g.image2 = QRect();
    }
    return g;
}

}  // namespace zk
