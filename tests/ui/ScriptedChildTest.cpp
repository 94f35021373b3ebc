// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A scripted child plays whole memory games with the mouse on the offscreen
// main window: it sees which cells are covered and remembers what it opened.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/Gauge.h"
#include "TestProgram.h"
#include "app/MainWindow.h"
#include "memory/ui/BoardView.h"
#include "platform/Ini.h"
#include "support/PlayLog.h"
#include "support/ShownBoxes.h"
#include "support/ToneWav.h"

using namespace zk;

namespace {

class ScriptedChildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("5");
        for (int i = 0; i < 8; ++i) {
            QImage img(40, 40, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 45, 200, 200));
            ASSERT_TRUE(img.save(dir.filePath(QString("5/p%1.jpg").arg(i)), "JPG"));
        }
        auto boxes = std::make_unique<test::ShownBoxes>();
        messages = boxes.get();
        w = fixture::buildWindow(dir.path(), {.seed = 3, .messages = std::move(boxes)});
        fixture::showAtDesignSize(*w);
    }

    void start(const QString& size)
    {
        IniFile(dir.filePath("5/sys.ini")).write("SETTINGS", "CellTabl", size);
        w->folders().PendingFolder = dir.filePath("5");
        w->ActionRunExecute();
        ASSERT_EQ(int(w->board().cells.size()), w->board().Cells);
    }

    void click(int k) { QTest::mouseClick(w->boardView(), Qt::LeftButton, {}, w->boardView()->cellRect(k).center()); }
    bool covered(int k) const { return w->board().cells[k].coverVisible; }

    // Plays to the end. Opens each covered cell once before pairing when
    // `explore` is on (misses included), else plays perfectly from memory.
    void playToTheEnd(bool explore)
    {
        const Board& b = w->board();
        QMap<QString, QList<int>> seen;
        for (int k = 0; k < b.Cells; ++k)
            seen[b.cells[k].name] << k;  // what the child will come to know
        if (explore) {
            for (int k = 0; k + 1 < b.Cells; k += 2)
                if (covered(k) && covered(k + 1) && b.cells[k].name != b.cells[k + 1].name) {
                    click(k);
                    click(k + 1);
                }
        }
        for (const QList<int>& pair : seen)
            for (int i = 0; i + 1 < pair.size(); i += 2)
                if (covered(pair[i])) {
                    click(pair[i]);
                    click(pair[i + 1]);
                }
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w;
    test::ShownBoxes* messages = nullptr;
};

TEST_F(ScriptedChildTest, PlaysTwoByTwoThenBeatsItsRecord)
{
    start("2 X 2");
    const Board& b = w->board();
    // A first game with a miss and a pause: slower and with more clicks.
    const int first = b.cells[0].name == b.cells[1].name ? 2 : 1;
    click(0);
    click(first);
    QTest::qWait(2100);
    playToTheEnd(false);
    EXPECT_EQ(b.GuessedCells, 4);
    EXPECT_EQ(w->label(3)->text(), "4 из 4");
    EXPECT_EQ(w->label(5)->text(), "6");
    const QString firstRecord = w->label(7)->text();
    EXPECT_TRUE(firstRecord.startsWith("6 кликов за время 00:00:0")) << firstRecord.toStdString();
    EXPECT_FALSE(w->label(8)->isVisible());
    EXPECT_FALSE(w->timer(2)->isActive());
    EXPECT_EQ(IniFile(dir.filePath("5/sys.ini")).read("SETTINGS", "R2x2", ""), firstRecord);

    // The second game from memory: fewer clicks in less time.
    start("2 X 2");
    EXPECT_EQ(w->label(7)->text(), firstRecord);
    playToTheEnd(false);
    EXPECT_TRUE(w->label(8)->isVisible());
    EXPECT_EQ(w->label(8)->text(), "НОВЫЙ РЕКОРД");
    EXPECT_TRUE(w->label(7)->text().startsWith("4 кликов за время 00:00:0"));
    EXPECT_EQ(IniFile(dir.filePath("5/sys.ini")).read("SETTINGS", "R2x2", ""), w->label(7)->text());
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join("\n").toStdString();
}

TEST_F(ScriptedChildTest, PlaysFourByFourWithMissesToTheEnd)
{
    start("4 X 4");
    playToTheEnd(true);
    const Board& b = w->board();
    EXPECT_EQ(b.GuessedCells, 16);
    EXPECT_GT(b.Clicks, 16);
    EXPECT_EQ(w->label(3)->text(), "16 из 16");
    EXPECT_EQ(w->label(5)->text(), QString::number(b.Clicks));
    const QString record = IniFile(dir.filePath("5/sys.ini")).read("SETTINGS", "R4x4", "");
    EXPECT_EQ(record, QString("%1 кликов за время 00:00:0%2").arg(b.Clicks).arg(b.ElapsedSeconds));
    for (const Cell& c : b.cells)
        EXPECT_FALSE(c.coverVisible || c.pictureVisible);  // found pairs leave empty places
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join("\n").toStdString();
}

using zk::testdata::toneWav;

TEST_F(ScriptedChildTest, AMissSignalPlayedToItsEndHoldsClicksBack)
{
    QFile f(dir.filePath("5/1No.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toneWav(600));
    f.close();
    IniFile(dir.filePath("5/sys.ini")).write("SETTINGS", "FullSound1No.wav", "1");
    start("2 X 2");
    const Board& b = w->board();
    const int other = b.cells[0].name == b.cells[1].name ? 2 : 1;
    click(0);
    click(other);  // a miss: "1No.wav" plays and holds the next clicks
    EXPECT_TRUE(w->sound().IsPlaying());
    EXPECT_TRUE(w->timer(3)->isActive());
    EXPECT_NEAR(w->timer(3)->interval(), 600, 60);
    click(0);
    EXPECT_EQ(b.Clicks, 2);
    EXPECT_TRUE(covered(0));
    QTest::qWait(700);
    EXPECT_FALSE(w->timer(3)->isActive());
    click(0);
    EXPECT_EQ(b.Clicks, 3);
    EXPECT_FALSE(covered(0));
}

TEST_F(ScriptedChildTest, TheGaugeFollowsTheRecord)
{
    IniFile(dir.filePath("5/sys.ini")).write("SETTINGS", "R2x2", "20 кликов за время 00:01:40");
    start("2 X 2");
    click(0);
    const Gauge* g = w->gauge();
    EXPECT_EQ(g->maximum(), 1000);
    EXPECT_EQ(g->backColor(), QColor(255, 255, 255));
    EXPECT_EQ(g->foreColor(), QColor(0, 128, 0));  // 1 click of 20: green
}

}  // namespace

// The new record's fanfare follows from the game's result, not from a label
// being on screen: a window that is not shown praises a beaten record too.
TEST(HiddenWindowRecord, ABeatenRecordIsPraisedWithItsFanfareAlsoWhileTheWindowIsHidden)
{
    fixture::ProgramFolder program;
    program.pictures("5", {"p0.jpg", "p1.jpg"});
    program.settings("5", "CellTabl=2 X 2\r\nCompliment=1\r\nR2x2=9 кликов за время 00:10:00\r\n");
    program.file("5/НовыйРекорд.mp3", "not played: the player is a log");
    auto sound = std::make_unique<test::PlayLog>();
    test::PlayLog& log = *sound;
    auto w = fixture::buildWindow(program.path(), {.sound = std::move(sound)});
    w->folders().PendingFolder = program.folder("5");
    w->ActionRunExecute();
    ASSERT_FALSE(w->isVisible());
    const Board& b = w->board();
    for (int k = 0; k < b.Cells; ++k)
        for (int j = k + 1; j < b.Cells; ++j)
            if (b.cells[k].coverVisible && b.cells[j].coverVisible && b.cells[k].name == b.cells[j].name) {
                emit w->boardView()->cellPressed(k);
                emit w->boardView()->cellPressed(j);
            }
    ASSERT_EQ(b.GuessedCells, b.Cells);
    EXPECT_TRUE(log.played.contains(QString::fromUtf8("НовыйРекорд.mp3"))) << log.played.join(' ').toStdString();
    EXPECT_FALSE(w->label(8)->isHidden());
}
