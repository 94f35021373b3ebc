// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word/KeyMoves.h"

#include <algorithm>
#include <cstdlib>

#include "word/TileMoves.h"
#include "word/WordText.h"

namespace zk {

namespace {

// The keys of the Latin layout and the letters at their places on the
// Russian one, without and with Shift.
const QString kLatinKeys = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.`");
// The three strings run in step: index i in kLatinKeys or kLatinShifted names the same physical
// key as index i in kRussianKeys, so one index looked up in either Latin string gives the Russian
// letter by kRussianKeys.mid(i, 1).
const QString kLatinShifted = QStringLiteral("QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~");
const QString kRussianKeys = QStringLiteral("йцукенгшщзхъфывапролджэячсмитьбюё");

// Counts the characters other than the space; on BoardWord, where empty inner slots show as
// blanks, this is the number of letters on the board, e.g. "КО Т" gives 3.
int nonBlank(const QString& s)
{
    return int(std::count_if(s.begin(), s.end(), [](QChar c) { return c != u' '; }));
}

}  // namespace

QStringList LettersOfKey(const QString& typed)
{
    // Only a single character maps to letters; an empty or longer text gives an empty list, for
    // which TileForLetters finds no tile and returns 0.
    if (typed.size() != 1)
        return {};
    const QChar c = typed[0];
    // Unshifted Latin key: a letter key yields the Russian letter first and the typed Latin letter
    // second; a punctuation key such as '[' yields only the Russian letter.
    if (const qsizetype i = kLatinKeys.indexOf(c); i >= 0)
        return IsLatinLetter(c) ? QStringList{kRussianKeys.mid(i, 1), typed} : QStringList{kRussianKeys.mid(i, 1)};
    // Shifted key: the Russian letter at the same index is upper-cased, so 'Q' (index 0) gives the
    // capital of 'й' followed by "Q", and '{' gives only the capital of 'х'.
    if (const qsizetype i = kLatinShifted.indexOf(c); i >= 0) {
        const QString capital = UpperCase1251(kRussianKeys.mid(i, 1));
        return IsLatinLetter(c) ? QStringList{capital, typed} : QStringList{capital};
    }
    return {typed};
}

bool InTray(const TileTray& tray, int number)
{
    // The range check comes first, so tile() is never indexed outside 1..TileCount.
    return number >= 1 && number <= WordLayout::TileCount && tray.tile(number).visible &&
           !OnBoard(tray, tray.tile(number).rect.topLeft());
}

std::vector<int> TrayTiles(const TileTray& tray)
{
    std::vector<int> out;
    for (int n = 1; n <= WordLayout::TileCount; ++n)
        if (InTray(tray, n))
            out.push_back(n);
    // Ordered by top, then by left; stable, so tiles sharing one corner keep ascending tile
    // number. Tiles at (10,50), (5,80) and (40,50) come out first, third, second.
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
        const QPoint pa = tray.tile(a).rect.topLeft(), pb = tray.tile(b).rect.topLeft();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return out;
}

int TileForLetters(const TileTray& tray, const QString& taskWord, const QStringList& letters)
{
    const std::vector<int> tiles = TrayTiles(tray);
    // rest is the task word after as many characters as letters lie on the board: task "КОШКА"
    // with "КО" on the board gives "ШКА". With more letters on the board than the word has, rest
    // is empty and no tile fits.
    const QString rest = taskWord.mid(nonBlank(BoardWord(tray)));
    // Letters are tried in LettersOfKey order; the first letter that any tray tile starts with
    // decides the result, and later letters are not tried even when none of its tiles fits the
    // word.
    for (const QString& letter : letters) {
        const QString wanted = UpperCase1251(letter);
        int first = 0, fitting = 0;
        for (int n : tiles) {
            const Tile& t = tray.tile(n);
            if (UpperCase1251(t.first) != wanted)
                continue;
            if (first == 0)
                first = n;
            const QString text = t.text();
            // A fitting tile's whole text is a prefix of rest; with rest "ШКА", tiles "Ш" and "ШК"
            // both fit and "ШК" wins. The strict comparison keeps the earlier tile in reading
            // order on equal lengths.
            if (rest.startsWith(text) && (fitting == 0 || text.size() > tray.tile(fitting).text().size()))
                fitting = n;
        }
        if (first != 0)
            return fitting != 0 ? fitting : first;
    }
    return 0;
}

int TrayStep(const TileTray& tray, int from, BoardKey key)
{
    const std::vector<int> tiles = TrayTiles(tray);
    if (tiles.empty())
        return 0;
    const auto at = std::find(tiles.begin(), tiles.end(), from);
    // A tile that is not in the tray, including 0, sends the focus to the first tile.
    if (at == tiles.end())
        return tiles.front();
    const int i = int(at - tiles.begin()), count = int(tiles.size());
    switch (key) {
    // Adding count - 1 instead of subtracting 1 keeps the modulo non-negative: i = 0 with 5 tiles
    // gives tiles[4].
    case BoardKey::Left: return tiles[(i + count - 1) % count];
    case BoardKey::Right: return tiles[(i + 1) % count];
    case BoardKey::Home: return tiles.front();
    case BoardKey::End: return tiles.back();
    case BoardKey::Up:
    case BoardKey::Down: break;
    default: return from;
    }
    // The rows of the tray, top to bottom, as the tiles now lie.
    std::vector<int> rowTops;
    // tiles is in reading order, so a new row starts whenever the top changes and rowTops comes
    // out ascending; rows are grouped by exactly equal tops.
    for (int n : tiles)
        if (rowTops.empty() || rowTops.back() != tray.tile(n).rect.top())
            rowTops.push_back(tray.tile(n).rect.top());
    const int rows = int(rowTops.size());
    // from is in tiles here, so its top is in rowTops and row is a valid index.
    const int row = int(std::find(rowTops.begin(), rowTops.end(), tray.tile(from).rect.top()) - rowTops.begin());
    // Up adds rows - 1, one row back with wrap: with 3 rows, Up from row 0 goes to row 2, Down
    // from row 2 to row 0. With one row the target is from's own row, where from itself, at
    // distance 0, wins.
    const int target = rowTops[(row + (key == BoardKey::Up ? rows - 1 : 1)) % rows];
    const int x = tray.tile(from).rect.center().x();
    int best = from;
    int bestDistance = 0;
    for (int n : tiles) {
        if (tray.tile(n).rect.top() != target)
            continue;
        const int d = std::abs(tray.tile(n).rect.center().x() - x);
        // best == from marks that no candidate is taken yet; among equal distances the earlier
        // tile in reading order stays.
        if (best == from || d < bestDistance) {
            best = n;
            bestDistance = d;
        }
    }
    return best;
}

bool LiesOnSlot(const TileTray& tray, int number)
{
    // Only an exact match of the top-left with a slot position counts, and only while that slot
    // holds text; a tile parked at an empty slot's position does not lie on it.
    const QPoint p = tray.tile(number).rect.topLeft();
    for (int k = 1; k <= WordLayout::SlotCount; ++k)
        if (p == tray.slotPosition(k))
            return !tray.SlotText(k).isEmpty();
    return false;
}

void PlacedOrder::released(const TileTray& tray, int number)
{
    // Any earlier entry goes first, so each tile appears at most once and a tile placed again
    // moves to the end; a tile let go off the board just drops out.
    order_.erase(std::remove(order_.begin(), order_.end(), number), order_.end());
    if (LiesOnSlot(tray, number))
        order_.push_back(number);
}

int PlacedOrder::last(const TileTray& tray) const
{
    // Newest entries first, skipping tiles that are hidden now or no longer on their slot.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (tray.tile(*it).visible && LiesOnSlot(tray, *it))
            return *it;
    // Fallback when no recorded tile qualifies: the tile on a slot with the largest left edge; on
    // equal lefts the lower tile number stays.
    int found = 0, rightmost = 0;
    for (int n = 1; n <= WordLayout::TileCount; ++n) {
        const Tile& t = tray.tile(n);
        if (t.visible && LiesOnSlot(tray, n) && (found == 0 || t.rect.left() > rightmost)) {
            found = n;
            rightmost = t.rect.left();
        }
    }
    return found;
}

}  // namespace zk
