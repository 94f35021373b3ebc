// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board's rules on a tray given as slot strings: "К О.." holds К at slot
// 1 and О at slot 3.
#include <gtest/gtest.h>

#include "settings/Settings.h"
#include "word/Progress.h"
#include "word/TileDrag.h"
#include "word/TileMoves.h"

using namespace zk;

namespace {

TileTray trayWith(const QString& held)
{
    TileTray tray;
    tray.setBoard(tray.layout().boardRect(800));
    for (int k = 1; k <= held.size() && k <= 12; ++k)
        if (held[k - 1] != u'.' && held[k - 1] != u' ')
            tray.setSlotText(k, held.mid(k - 1, 1));
    return tray;
}

TEST(BoardWord, DropsOuterBlanksAndKeepsInnerOnes)
{
    EXPECT_EQ(BoardWord(trayWith("")), "");
    EXPECT_EQ(BoardWord(trayWith("...КОТ")), "КОТ");
    EXPECT_EQ(BoardWord(trayWith("КО.Т")), "КО Т");
}

TEST(OrderRule, TheNextPartAfterTheLettersOnTheBoard)
{
    const struct {
        const char* board;
        const char* tile;
        bool allowed;
    } cases[] = {
        {"", "К", true},    {"", "КО", true},    {"", "О", false},  {"", "к", false},  // exact comparison
        {"К", "О", true},   {"К", "ОТ", true},   {"К  ", "О", true},
        {"К О", "Т", true},  // letters count wherever they lie
        {"КО", "Т", true},  {"КОТ", "Т", false}, {"КО", "ТА", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderAllows(QString::fromUtf8(c.board), "КОТ", QString::fromUtf8(c.tile)), c.allowed)
            << c.board << " + " << c.tile;
}

TEST(Placement, NearestSlotTiesGoRight)
{
    const TileTray tray = trayWith("");
    const int s3 = tray.slotPosition(3).x(), s4 = tray.slotPosition(4).x();
    EXPECT_EQ(NearestSlot(tray, (s3 + s4) / 2), 4);
    EXPECT_EQ(NearestSlot(tray, (s3 + s4) / 2 - 1), 3);
    EXPECT_EQ(NearestSlot(tray, tray.board().left()), 1);
    EXPECT_EQ(NearestSlot(tray, tray.slotPosition(12).x() + 500), 12);
}

TEST(Placement, TheTileStartingEachPartOfTheWord)
{
    TileTray tray = trayWith("");
    // МАМА built from the syllable МА at slots 3..4 and the letters М, А.
    tray.PutTileText(1, "МА");
    tray.PutTileText(2, "М");
    tray.PutTileText(3, "А");
    auto put = [&](int number, int k) {
        tray.tile(number).rect.moveTopLeft(tray.slotPosition(k));
        OccupySlots(tray, k, number);
    };
    put(1, 3);
    put(2, 5);
    put(3, 6);
    EXPECT_EQ(BoardWord(tray), "МАМА");
    const QStringList parts{"МА", "МА"};
    EXPECT_EQ(TileOfPart(tray, parts, 1), 1);
    EXPECT_EQ(TileOfPart(tray, parts, 2), 2);  // the letter that starts the second syllable
    EXPECT_TRUE(LiftOffBoard(tray, 1, tray.slotPosition(3)));
    EXPECT_EQ(BoardWord(tray), "МА");
    EXPECT_FALSE(LiftOffBoard(tray, 2, tray.slotPosition(5) + QPoint(0, 1)));
}

// A syllable tile covers two slots: it needs the slot right of the one it is
// dropped on free too, or it is refused and lies 55 pixels below the slot row.
TEST(Placement, ASyllableTileNeedsItsRightNeighbourFree)
{
    const struct {
        int slot;
        bool accepted;
        const char* board;
    } cases[] = {
        {3, true, "КОТ"},   // slots 3 and 4 free
        {4, false, "Т"},    // slot 5 holds Т
        {5, false, "Т"},    // taken
        {6, true, "ТКО"},
        {11, true, "Т     КО"},
        {12, false, "Т"},   // no slot 13
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        TileTray tray = trayWith("....Т");
        tray.PutTileText(1, "КО");
        const QPoint home = tray.tile(1).rect.topLeft();
        tray.tile(1).rect.moveTopLeft(tray.slotPosition(c.slot) + QPoint(5, 20));
        DropTile(tray, 1, home);
        EXPECT_EQ(BoardWord(tray), QString::fromUtf8(c.board));
        EXPECT_EQ(tray.tile(1).rect.topLeft(),
                  QPoint(tray.slotPosition(c.slot).x(), tray.slotRow() + (c.accepted ? 0 : 55)));
    }
}

// A tile refused at a slot lies 55 pixels below it, still on the board, so two
// holders stand at that slot's left edge; the read-along lights the one that
// comes last in the design order (Panel3, Panel6, ... Panel102), whichever of
// the two is the placed one.
TEST(Placement, TheLastHolderInDesignOrderStartsAPartWhenTwoShareASlot)
{
    // Tile 26 is Panel3, the first holder; tile 1 is Panel12.
    const struct {
        int placed, refused;
    } cases[] = {{26, 1}, {1, 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placed);
        TileTray tray = trayWith("");
        tray.PutTileText(c.placed, "К");
        tray.PutTileText(c.refused, "О");
        tray.tile(c.placed).rect.moveTopLeft(tray.slotPosition(1));
        DropTile(tray, c.placed, tray.layout().homePlace(c.placed).topLeft());
        tray.tile(c.refused).rect.moveTopLeft(tray.slotPosition(1));
        DropTile(tray, c.refused, tray.layout().homePlace(c.refused).topLeft());
        ASSERT_EQ(BoardWord(tray), "К");
        ASSERT_EQ(tray.tile(c.refused).rect.top(), tray.slotRow() + 55);
        EXPECT_EQ(TileOfPart(tray, {"К"}, 1), 1);
    }
}

// Records what the drag asks of its window.
struct DragHostLog : DragHost {
    void SpeakTile(const QString&) override {}
    void HighlightTile(int) override {}
    bool doubleClickOpen() const override { return false; }
    void openDoubleClick() override {}
    void closeDoubleClick() override {}
    void setHandCursor(bool) override {}
    void tileMoved(int) override { ++moves; }
    void WordCheck(int) override {}
    int moves = 0;
};

// The pointer's position is given inside the pressed letter panel, which
// moves with the tile: the tile follows every second move event and keeps the
// grab point under the pointer.
TEST(Drag, TheTileFollowsEverySecondMoveEvent)
{
    TileTray tray = trayWith("");
    tray.PutTileText(1, "К");
    Settings s;
    s.DivineWordOrder = false;
    const QString word = "КОТ";
    DragHostLog host;
    TileDrag drag(tray, s, word, host);
    const QPoint start = tray.tile(1).rect.topLeft();
    drag.press(1, 0, true, QPoint(10, 10));
    ASSERT_TRUE(drag.armed());

    drag.move(1, QPoint(30, 40));
    EXPECT_EQ(tray.tile(1).rect.topLeft(), start);
    EXPECT_EQ(host.moves, 0);
    drag.move(1, QPoint(30, 40));
    EXPECT_EQ(tray.tile(1).rect.topLeft(), start + QPoint(20, 30));
    EXPECT_EQ(host.moves, 1);
    // The pointer moved on 5 pixels; the grab point is at (10, 10) again.
    drag.move(1, QPoint(15, 10));
    EXPECT_EQ(tray.tile(1).rect.topLeft(), start + QPoint(20, 30));
    drag.move(1, QPoint(15, 10));
    EXPECT_EQ(tray.tile(1).rect.topLeft(), start + QPoint(25, 30));
    EXPECT_EQ(host.moves, 2);
}

TEST(ProgressLine, CountsStartsUpToTheMaximum)
{
    ProgressLine line{17, 0};
    line = ProgressAfterStart(line, 17, false);
    EXPECT_EQ(line.progress, 1);
    line = ProgressAfterStart(line, 17, true);  // a replay
    EXPECT_EQ(line.progress, 1);
    line = ProgressAfterStart({3, 2}, 3, false);
    EXPECT_EQ(line.progress, 3);
    EXPECT_TRUE(ReleasesLocks(line, true));
    EXPECT_FALSE(ReleasesLocks(line, false));
    line = ProgressAfterStart(line, 3, false);  // never past the maximum; released again
    EXPECT_EQ(line.progress, 3);
    EXPECT_TRUE(ReleasesLocks(line, true));
    line = ProgressAfterStart({17, 9}, 5, false);  // a lowered maximum clips
    EXPECT_EQ(line.progress, 5);
}

}  // namespace
