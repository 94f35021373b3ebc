// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folders/FolderButtonLayout.h"

#include <algorithm>

namespace zk {

namespace {
constexpr std::array<int, FolderButtonLayout::Count> kDesignTops{
    2, 38, 74, 110, 145, 181, 217, 254, 289, 325, 361, 396, 432, 469, 505, 540, 576, 612, 647, 684};
constexpr int kMargin = 2;  // above the first button and below the last
constexpr int kSmallest = 12;
}  // namespace

FolderButtonLayout LayOutFolderButtons(int pageHeight)
{
    FolderButtonLayout layout;
    layout.tops = kDesignTops;
    const int designBottom = kDesignTops.back() + layout.height + kMargin;
    if (pageHeight >= designBottom)
        return layout;

    // Room for the column between the margins. Two pixels of the pitch stay
    // free, so that rounding never lets two buttons touch.
    const int room = std::max(pageHeight, FolderButtonLayout::MinimumPageHeight) - 2 * kMargin;
    const int pitch = room / FolderButtonLayout::Count;
    layout.height = std::clamp(pitch - 2, kSmallest, layout.height);
    layout.firstHeight = layout.height;
    // Spread the design tops over the room the last button leaves.
    const int span = kDesignTops.back() - kDesignTops.front();
    const int reach = room - layout.height;
    for (int i = 0; i < FolderButtonLayout::Count; ++i)
        layout.tops[i] = kMargin + (kDesignTops[i] - kDesignTops.front()) * reach / span;
    layout.fontPixels = std::max(9, 15 * layout.height / 27);
    return layout;
}

}  // namespace zk
