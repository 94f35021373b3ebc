// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/Deal.h"

#include <algorithm>
#include <utility>

namespace zk {

namespace {

// RandomBelow for a range that may be empty: a one-element shuffle (lo == hi)
// has nothing to swap with, so it yields lo without drawing. Valid boards and
// folders never get here, so the sequence of draws is not affected.
int draw(RandomSource& random, int lo, int hi)
{
    return hi > lo ? random.below(lo, hi) : lo;
}

}  // namespace

QStringList ChooseDeck(QStringList names, int cells, RandomSource& random)
{
    const int N = cells;
    const int A = static_cast<int>(names.size());
    if (N <= 0 || A <= 0) {
        return {};
    }
    const int H = N / 2;

    if (A < H) {
        // Fill up with random repeats of the folder's names.
        for (int j = 0; j <= H - A - 1; ++j) {
            names.append(names[draw(random, 0, A)]);
        }
    } else if (A > H) {
        // Both passes draw below A - 1: the last name's position is never a partner.
        for (int l = 0; l <= A - 1; ++l) {
            names.swapItemsAt(l, draw(random, 0, A - 1));
        }
        for (int l = 0; l < A; ++l) {
            const int first = draw(random, 0, A - 1);
            const int second = draw(random, 0, A - 1);
            names.swapItemsAt(first, second);
        }
    }

    // Copy entry i to H + i in order, so an odd count repeats entry 0 last.
    while (names.size() < N) {
        names.append(QString());
    }
    for (int i = 0; i <= N - H - 1; ++i) {
        names[H + i] = names[i];
    }
    names.resize(N);
    return names;
}

std::vector<int> PlaceDeck(int cells, RandomSource& random)
{
    const int N = std::max(0, cells);
    std::vector<int> placement(static_cast<size_t>(N));
    for (int i = 0; i < N; ++i) {
        placement[i] = i;
    }
    for (int i = 0; i <= N - 1; ++i) {
        std::swap(placement[i], placement[draw(random, 0, N - 1)]);
    }
    for (int i = 0; i < N; ++i) {
        const int first = draw(random, 0, N - 1);
        const int second = draw(random, 0, N - 1);
        std::swap(placement[first], placement[second]);
    }
    return placement;
}

int NoNearCellPasses(int cells)
{
    if (cells > 4 && cells <= 36) {
        return 3;
    }
    if (cells > 36 && cells <= 100) {
        return 2;
    }
    return 1;
}

void SpreadApart(std::vector<int>& placement, const QStringList& deck, int rows, int columns, RandomSource& random)
{
    const int N = static_cast<int>(placement.size());
    if (N <= 1 || rows <= 0 || columns <= 0) {
        return;
    }
    // Cells beyond the placement or the deck are left out, so a mismatched
    // grid size never reads out of range.
    const auto nameAt = [&](int cell) -> const QString* {
        if (cell < 0 || cell >= N) {
            return nullptr;
        }
        const int entry = placement[cell];
        return entry >= 0 && entry < deck.size() ? &deck[entry] : nullptr;
    };

    const int visited = std::min(N, rows * columns);
    const int passes = NoNearCellPasses(N);
    for (int pass = 0; pass < passes; ++pass) {
        for (int k = 0; k < visited; ++k) {
            const int r = k / columns;
            const int c = k % columns;
            const QString* own = nameAt(k);
            if (own == nullptr) {
                continue;
            }
            bool near = false;
            for (int dr = -1; dr <= 1 && !near; ++dr) {
                for (int dc = -1; dc <= 1 && !near; ++dc) {
                    const int nr = r + dr;
                    const int nc = c + dc;
                    if ((dr == 0 && dc == 0) || nr < 0 || nr >= rows || nc < 0 || nc >= columns) {
                        continue;
                    }
                    const QString* other = nameAt(nr * columns + nc);
                    near = other != nullptr && *other == *own;
                }
            }
            if (near) {
                std::swap(placement[k], placement[draw(random, 0, N - 1)]);
            }
        }
    }
}

Deal DealBoard(const QStringList& names, int rows, int columns, bool noNearCell, RandomSource& random)
{
    Deal deal;
    const int N = std::max(0, rows) * std::max(0, columns);
    if (N <= 0 || names.isEmpty()) {
        return deal;
    }
    deal.deck = ChooseDeck(names, N, random);
    deal.placement = PlaceDeck(N, random);
    if (noNearCell && N > 1) {
        SpreadApart(deal.placement, deal.deck, rows, columns, random);
    }
    return deal;
}

}  // namespace zk
