// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The 27 board sizes of the memory game, in the order of the settings dialog.
#include <QString>
#include <span>

namespace zk {

struct GridSize {
    int Rows = 2;
    int Columns = 2;
    int Radio = 1;  // number of the dialog's radio button (RadioButton<Radio>)

    int Cells() const { return Rows * Columns; }
    QString CellTabl() const;   // stored text, "10 X 12" (Latin X)
    QString Caption() const;    // shown text, "10  Х 12" (Cyrillic Х, two blanks after two digits)
    QString RecordKey() const;  // "R10x12"
    QString FileName() const;   // "sys10x12.ini"
    bool operator==(const GridSize&) const = default;
};

std::span<const GridSize> GridSizes();
// Index into GridSizes() of the size whose CellTabl text is exactly `text`
// (letter case and blanks included), or -1.
int FindGridSize(const QString& text);
// 2 X 2, the size of a folder without settings.
inline const GridSize& SmallestGrid() { return GridSizes()[0]; }

}  // namespace zk
