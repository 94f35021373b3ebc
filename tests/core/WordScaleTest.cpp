// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the word game's design places map to a window of any size.
#include <gtest/gtest.h>

#include "word/WordLayout.h"

using namespace zk;

namespace {

struct ScaleCase {
    int width, bottom;
    double factor;
};

TEST(WordScaleTest, ShrinksOnlyWhereTheDesignPlacesDoNotFit)
{
    const WordLayout l;
    for (const ScaleCase c : {ScaleCase{1274, 789, 1.0}, {1920, 1100, 1.0}, {1215, 760, 1.0},
                              {1024, 760, (1024 - 79.0) / (1215 - 79)}, {1274, 542, (542 - 49.0) / (760 - 49)}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.bottom);
        EXPECT_NEAR(l.scaleFor(79, c.width, c.bottom).factor, c.factor, 1e-9);
    }
}

TEST(WordScaleTest, TheShrunkTrayAndBoardFitAndKeepTheirDesignPlaces)
{
    const WordLayout l;
    const int width = 1024, bottom = 542;  // a netbook's client area
    const WordScale s = l.scaleFor(79, width, bottom);
    const int designBottom = s.toDesignY(bottom);
    EXPECT_NEAR(designBottom, 760, 1);
    const QRect board = s.toWindow(l.boardRect(designBottom));
    EXPECT_LE(board.right(), width);
    EXPECT_LE(board.bottom(), bottom);
    for (int n = 1; n <= WordLayout::TileCount; ++n) {
        const QRect home = s.toWindow(l.homePlace(n));
        EXPECT_GE(home.left(), 79) << n;
        EXPECT_LT(home.bottom(), board.top()) << n;
    }
    // A point inside a scaled tile comes back in design pixels.
    const QRect tile = s.toWindow(l.homePlace(1));
    EXPECT_NEAR(s.toDesign(QPoint(tile.width(), tile.height())).x(), l.slot.width(), 1);
    EXPECT_NEAR(s.toDesign(QPoint(tile.width(), tile.height())).y(), l.slot.height(), 1);
    // At the design size the mapping is the identity.
    const WordScale one = l.scaleFor(79, 1274, 789);
    EXPECT_EQ(one.toWindow(l.boardRect(789)), l.boardRect(789));
    EXPECT_EQ(one.toDesign(QPoint(20, 30)), QPoint(20, 30));
}

}  // namespace
