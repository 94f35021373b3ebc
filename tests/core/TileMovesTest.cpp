// The board's rules on a tray given as slot strings: "К О.." holds К at slot
// 1 and О at slot 3.
#include <gtest/gtest.h>

#include "word/Progress.h"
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
