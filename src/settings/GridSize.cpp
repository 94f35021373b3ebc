// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/GridSize.h"

#include <array>

namespace zk {

namespace {
// Index order is the dialog's order, and the index is what Settings::CellTabl stores and
// FindGridSize returns. Radio numbers do not follow that order: index 16, 10 X 11, is radio 3.
// Index 0, 2 X 2, is the smallest grid.
constexpr std::array<GridSize, 27> kSizes{{
    {2, 2, 1},    {2, 3, 2},    {3, 4, 4},    {4, 4, 5},    {4, 5, 6},    {4, 6, 7},    {5, 6, 9},
    {6, 6, 11},   {6, 7, 12},   {6, 8, 13},   {7, 8, 15},   {8, 8, 17},   {8, 9, 18},   {8, 10, 19},
    {9, 10, 21},  {10, 10, 23}, {10, 11, 3},  {10, 12, 8},  {12, 12, 10}, {12, 14, 14}, {14, 14, 16},
    {14, 16, 20}, {16, 16, 22}, {16, 18, 27}, {18, 18, 28}, {18, 20, 29}, {18, 22, 30},
}};
}  // namespace

QString GridSize::CellTabl() const { return QStringLiteral("%1 X %2").arg(Rows).arg(Columns); }

QString GridSize::Caption() const
{
    // Row counts of two digits get two blanks before the Cyrillic letter. Rows 10, columns 12 show
    // "10  Х 12"; rows 8, columns 9 show "8 Х 9".
    return QStringLiteral("%1%2Х %3").arg(Rows).arg(Rows >= 10 ? QStringLiteral("  ") : QStringLiteral(" ")).arg(Columns);
}

QString GridSize::RecordKey() const { return QStringLiteral("R%1x%2").arg(Rows).arg(Columns); }
QString GridSize::FileName() const { return QStringLiteral("sys%1x%2.ini").arg(Rows).arg(Columns); }

std::span<const GridSize> GridSizes() { return kSizes; }

int FindGridSize(const QString& text)
{
    // A linear scan comparing whole texts, so "2x2" or "2 x 2" gives -1.
    for (size_t i = 0; i < kSizes.size(); ++i)
        if (kSizes[i].CellTabl() == text)
            return static_cast<int>(i);
    return -1;
}

}  // namespace zk
