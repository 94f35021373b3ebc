// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word/TileMoves.h"

#include <algorithm>

namespace zk {

namespace {

constexpr int kRefusedDrop = 55;
// Negative because window y grows downward: the click-moved board tile goes above the slot row.
constexpr int kOffBoardLift = -100;
constexpr int kSlots = WordLayout::SlotCount;

}  // namespace

QString BoardWord(const TileTray& tray)
{
    QString w;
    // An empty slot adds one space. Slots "", "К", "", "Т" and the rest empty give " К Т" plus
    // trailing blanks, trimmed to "К Т".
    for (int k = 1; k <= kSlots; ++k)
        w += tray.SlotText(k).isEmpty() ? QStringLiteral(" ") : tray.SlotText(k);
    qsizetype from = 0, to = w.size();
    while (from < to && w[from] <= u' ')
        ++from;
    while (to > from && w[to - 1] <= u' ')
        --to;
    return w.mid(from, to - from);
}

bool OnBoard(const TileTray& tray, QPoint p)
{
    const QRect b = tray.board();
    // left + width is one past QRect::right(), so a point one pixel right of or below the rect
    // still counts as on the board.
    return b.left() <= p.x() && p.x() <= b.left() + b.width() && b.top() <= p.y() && p.y() <= b.top() + b.height();
}

int NearestSlot(const TileTray& tray, int x)
{
    // x at or left of slot 1 gives 1; x past the last slot's left edge gives kSlots.
    if (x <= tray.slotPosition(1).x())
        return 1;
    for (int k = 1; k < kSlots; ++k) {
        const int left = tray.slotPosition(k).x(), right = tray.slotPosition(k + 1).x();
        if (left < x && x <= right)
            return x - left < right - x ? k : k + 1;
    }
    return kSlots;
}

int FirstFreeSlot(const TileTray& tray)
{
    for (int k = 1; k <= kSlots; ++k)
        if (tray.SlotText(k).isEmpty())
            return k;
    return 0;
}

bool SlotAccepts(const TileTray& tray, int k, int number)
{
    if (!tray.SlotText(k).isEmpty())
        return false;
    // A two-letter tile needs slot k + 1 empty as well, so the last slot never takes one.
    return !tray.tile(number).twoLetters() || (k < kSlots && tray.SlotText(k + 1).isEmpty());
}

void OccupySlots(TileTray& tray, int k, int number)
{
    const Tile& t = tray.tile(number);
    tray.setSlotText(k, t.first);
    // The second letter is written only when it shows, is not empty and k + 1 exists.
    if (k < kSlots && t.secondVisible && !t.second.isEmpty())
        tray.setSlotText(k + 1, t.second);
}

bool LiftOffBoard(TileTray& tray, int number, QPoint at)
{
    bool onSlot = false;
    for (int k = 1; k <= kSlots; ++k) {
        // Every slot position is compared; a match empties that slot and, for a two-letter tile,
        // the next one.
        if (at != tray.slotPosition(k))
            continue;
        tray.setSlotText(k, QString());
        if (k < kSlots && tray.tile(number).twoLetters())
            tray.setSlotText(k + 1, QString());
        onSlot = true;
    }
    return onSlot;
}

bool OrderAllows(const QString& boardWord, const QString& taskWord, const QString& tileText)
{
    const int n = int(std::count_if(boardWord.begin(), boardWord.end(), [](QChar c) { return c != u' '; }));
    // A full word refuses every tile. Texts of other lengths than one or two are refused.
    if (n >= taskWord.size())
        return false;
    if (tileText.size() == 2)
        return n + 2 <= taskWord.size() && taskWord.mid(n, 2) == tileText;
    return tileText.size() == 1 && taskWord.mid(n, 1) == tileText;
}

void ReturnHome(TileTray& tray, int number)
{
    tray.tile(number).rect.moveTopLeft(tray.layout().homePlace(number).topLeft());
}

void DropTile(TileTray& tray, int number, QPoint pick)
{
    QRect& r = tray.tile(number).rect;
    // The corner off the board: a tile picked on the board goes home, one picked elsewhere goes
    // back to pick.
    if (!OnBoard(tray, r.topLeft())) {
        if (OnBoard(tray, pick))
            ReturnHome(tray, number);
        else
            r.moveTopLeft(pick);
        return;
    }
    const int k = NearestSlot(tray, r.left());
    // The tile snaps to the nearest slot on the slot row; a refused drop is then pushed
    // kRefusedDrop lower without occupying any slot.
    r.moveTopLeft(QPoint(tray.slotPosition(k).x(), tray.slotRow()));
    if (SlotAccepts(tray, k, number))
        OccupySlots(tray, k, number);
    else
        r.translate(0, kRefusedDrop);
}

void ClickMoveTile(TileTray& tray, int number)
{
    QRect& r = tray.tile(number).rect;
    const int offset = OnBoard(tray, r.topLeft()) ? kOffBoardLift : 0;
    const int k = FirstFreeSlot(tray);
    // A full board returns before the tile is moved, so the offset goes unused.
    if (k == 0)
        return;
    r.moveTopLeft(QPoint(tray.slotPosition(k).x(), tray.slotRow() + offset));
    tray.bringToFront(number);
}

int TileOfPart(const TileTray& tray, const QStringList& parts, int n)
{
    int offset = 0;
    // offset is the letter count of parts before n; lead is the number of empty slots before the
    // first occupied one. Parts "КО", "ШКА", two leading empty slots, n = 2: offset 2, slot 5.
    for (int i = 0; i < n - 1 && i < parts.size(); ++i)
        offset += int(parts[i].size());
    int lead = 0;
    while (lead < kSlots && tray.SlotText(lead + 1).isEmpty())
        ++lead;
    // Clamped to the last slot; an empty board gives lead = kSlots and so the last slot.
    const int slot = std::min(offset + lead + 1, kSlots);
    const int x = tray.slotPosition(slot).x();
    const QRect b = tray.board();
    int found = 0;
    // Holders in the order of their design names: Panel3, Panel6, ... Panel102.
    for (int holder = 3; holder <= 102; holder += 3) {
        const int number = TileNumberOfHolder(holder);
        const QRect& r = tray.tile(number).rect;
        // A tile counts when its left equals the slot's x and its top lies within the board's
        // height, edges included; a later match overwrites found.
        if (r.left() == x && b.top() <= r.top() && r.top() <= b.top() + b.height())
            found = number;
    }
    return found;
}

}  // namespace zk
