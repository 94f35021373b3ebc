// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folders/FolderButtonLayout.h"

#include <gtest/gtest.h>

using namespace zk;

namespace {

// Page heights of the strip on the screens families have: the design size,
// a 1366 x 768 laptop, a 1280 x 720 one with a panel, a netbook, and the
// lowest page that still holds every button.
TEST(FolderButtonLayout, EveryButtonWholeAndApartOnEveryPageHeight)
{
    for (int pageHeight : {900, 713, 712, 605, 560, 475, 400, FolderButtonLayout::MinimumPageHeight}) {
        SCOPED_TRACE(pageHeight);
        const FolderButtonLayout l = LayOutFolderButtons(pageHeight);
        EXPECT_GE(l.tops[0], 0);
        EXPECT_LE(l.tops.back() + l.height, pageHeight);
        for (int i = 0; i + 1 < FolderButtonLayout::Count; ++i)
            EXPECT_GT(l.tops[i + 1], l.tops[i] + (i == 0 ? l.firstHeight : l.height)) << "button " << i;
        EXPECT_GE(l.height, 12);
        EXPECT_GE(l.fontPixels, 9);
        EXPECT_LE(l.fontPixels, 15);
    }
}

// Captions shrink with the buttons, never below 9 pixels.
TEST(FolderButtonLayout, LowerButtonsGetSmallerCaptions)
{
    const struct {
        int pageHeight, height, fontPixels;
    } cases[] = {
        {713, 27, 15}, {605, 27, 15}, {560, 25, 13}, {475, 21, 11}, {400, 17, 9},
        {FolderButtonLayout::MinimumPageHeight, 12, 9},
    };
    for (const auto& c : cases) {
        const FolderButtonLayout l = LayOutFolderButtons(c.pageHeight);
        EXPECT_EQ(l.height, c.height) << c.pageHeight;
        EXPECT_EQ(l.fontPixels, c.fontPixels) << c.pageHeight;
    }
}

TEST(FolderButtonLayout, DesignPlacesWhenTheyFit)
{
    const FolderButtonLayout l = LayOutFolderButtons(713);
    EXPECT_EQ(l.tops[0], 2);
    EXPECT_EQ(l.tops[1], 38);
    EXPECT_EQ(l.tops[19], 684);
    EXPECT_EQ(l.firstHeight, 28);
    EXPECT_EQ(l.height, 27);
    EXPECT_EQ(l.fontPixels, 15);
    // Just too low: the same buttons, squeezed closer.
    const FolderButtonLayout squeezed = LayOutFolderButtons(700);
    EXPECT_EQ(squeezed.height, 27);
    EXPECT_LT(squeezed.tops[19], 684);
}

}  // namespace
