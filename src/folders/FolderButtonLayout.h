// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the 20 folder buttons of a page stand. The design places need a page
// 713 pixels high; a lower page (a 1366 x 768 laptop, a netbook) keeps every
// button whole and reachable by squeezing the column evenly, the buttons
// getting lower and their captions smaller only when the gaps are used up.
#include <array>

namespace zk {

struct FolderButtonLayout {
    static constexpr int Count = 20;
    static constexpr int Left = 10;
    static constexpr int Width = 28;
    std::array<int, Count> tops{};
    int firstHeight = 28;  // the first button is one pixel higher at the design size
    int height = 27;
    int fontPixels = 15;
    // The page height below which the buttons no longer fit at all.
    static constexpr int MinimumPageHeight = 4 + Count * 14;
};

// The places for a page `pageHeight` pixels high: the design places when they
// fit, else squeezed to fit (down to MinimumPageHeight; below it the last
// buttons stand past the page's bottom).
FolderButtonLayout LayOutFolderButtons(int pageHeight);

}  // namespace zk
