// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/BoardGeometry.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

struct GeometryCase {
    const char* name;
    int W, SH, m, rows, columns;
    bool big;
    int FL, FW, FH, CS;
    QRect image2;
};

GeometryInput inputOf(const GeometryCase& c)
{
    GeometryInput in;
    in.W = c.W;
    in.S = 81;
    in.SH = c.SH;
    in.P = 79;
    in.m = c.m;
    in.rows = c.rows;
    in.columns = c.columns;
    in.cells = c.rows * c.columns;
    in.showSmallCellBig = c.big;
    return in;
}

const GeometryCase kCases[] = {
    // name                   W     SH   m  rows cols big   FL   FW   FH   CS   image2
    {"2x2 in 1292 wide",      1292, 729, 6,  2,  2, true,  321, 723, 723, 354, QRect()},
    {"2x2 after full screen", 1292, 729, 56, 2,  2, true,  346, 673, 673, 329, QRect()},
    // Width-limited: FW = W - S - 15, then FH and CS shrink to fit it. With the
    // enlarged picture, (FL - (P + 5)) / 2 = -3 / 2 truncates to -1.
    {"18x22 narrow, big on",  800,  729, 6, 18, 22, true,  81,  704, 563, 26,  QRect(61, 303, 44, 44)},
    {"18x22 narrow, big off", 800,  729, 6, 18, 22, false, 84,  704, 563, 26,  QRect()},
    // At the right edge, the enlarged picture centred in the gap on the left.
    {"5x6 big on",            1292, 729, 6,  5,  6, true,  414, 863, 723, 138, QRect(69, 225, 361, 361)},
    {"5x6 big off",           1292, 729, 6,  5,  6, false, 251, 863, 723, 138, QRect()},
    {"4x6 is 24 cells",       1292, 729, 6,  4,  6, true,  143, 1079, 723, 174, QRect()},
    // FL - 37 = 85 is narrower than a cell: a box of side 0 at the gap's centre.
    {"5x6 gap below a cell",  1000, 729, 6,  5,  6, true,  122, 863, 723, 138, QRect(103, 405, 0, 0)},
};

TEST(BoardGeometry, Table)
{
    for (const GeometryCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Geometry g = BoardGeometry(inputOf(c));
        EXPECT_EQ(g.FL, c.FL);
        EXPECT_EQ(g.FW, c.FW);
        EXPECT_EQ(g.FH, c.FH);
        EXPECT_EQ(g.CS, c.CS);
        EXPECT_EQ(g.image2, c.image2);
        EXPECT_EQ(g.image2.width(), c.image2.width());
        EXPECT_EQ(g.frame(), QRect(g.FL, 44, g.FW, g.FH));

        // The whole board lies inside the frame and the window.
        const QRect last = g.cell(c.rows - 1, c.columns - 1);
        EXPECT_LE(last.right(), g.frame().right());
        EXPECT_LE(last.bottom(), g.frame().bottom());
        EXPECT_LT(g.frame().right(), c.W);
        if (c.big && c.rows * c.columns > 24) {
            EXPECT_EQ(g.FL + g.FW, c.W - 15);
        }
    }
}

TEST(BoardGeometry, CellsAreSquaresFiveApart)
{
    const Geometry g = BoardGeometry(inputOf(kCases[4]));
    EXPECT_EQ(g.cell(0, 0), QRect(g.FL + 5, 49, 138, 138));
    EXPECT_EQ(g.cell(4, 5).left() - g.cell(4, 4).right(), 6);  // 5 free pixels
    EXPECT_EQ(g.cell(4, 5).top() - g.cell(3, 5).bottom(), 6);
}

TEST(BoardGeometry, EmptyGridDoesNotDivideByZero)
{
    GeometryInput in;
    in.W = 1292;
    in.SH = 729;
    in.rows = 0;
    in.columns = 0;
    in.cells = 0;
    const Geometry g = BoardGeometry(in);
    EXPECT_EQ(g.FH, 723);
    EXPECT_TRUE(g.image2.isEmpty());
}

}  // namespace
}  // namespace zk
