// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory game played from the keyboard with real key events on the
// offscreen main window: a scripted child plays a whole 4 x 4 game with the
// arrows and Enter or Space, and gets what the same child gets with clicks in
// the same order; the frame's first key, its look and the mouse click that
// hides it.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <utility>
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "memory/ui/BoardView.h"
#include "platform/Ini.h"
#include "support/ShownBoxes.h"
#include "TestProgram.h"

using namespace zk;

namespace {

struct Outcome {
    int clicks, guessed;
    QString found, clicksShown, record, stored;
    bool newRecord;
    QList<bool> shown;  // cover, picture of every cell
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o)
{
    return os << o.clicks << " clicks, " << o.guessed << " found, record " << o.record.toStdString() << " stored "
              << o.stored.toStdString() << ", new " << o.newRecord;
}

bool covered(const Board& b, int k) { return b.cells[k].coverVisible; }

// One program folder with one 4 x 4 folder "5" and its window.
class Program {
public:
    explicit Program(const QList<QPair<QString, QString>>& keys = {})
    {
        QDir(dir.path()).mkpath("5");
        for (int i = 0; i < 8; ++i) {
            QImage img(40, 40, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 45, 200, 200));
            EXPECT_TRUE(img.save(dir.filePath(QString("5/p%1.jpg").arg(i)), "JPG"));
        }
        IniFile ini(dir.filePath("5/sys.ini"));
        ini.write("SETTINGS", "CellTabl", "4 X 4");
        for (const auto& [key, value] : keys)
            ini.write("SETTINGS", key, value);
        auto boxes = std::make_unique<test::ShownBoxes>();
        messages = boxes.get();
        w = fixture::buildWindow(dir.path(), {.seed = 7, .messages = std::move(boxes)});
        fixture::showAtDesignSize(*w);
        w->folders().PendingFolder = dir.filePath("5");
        w->ActionRunExecute();
        w->timer(2)->stop();  // the clock follows the wall clock; the turns must not
    }

    const Board& board() const { return w->board(); }
    BoardView* view() const { return w->boardView(); }
    void click(int k) { QTest::mouseClick(view(), Qt::LeftButton, {}, view()->cellRect(k).center()); }
    void key(Qt::Key k) { QTest::keyClick(w->windowHandle(), k); }

    // Brings the frame from where it is to cell k the short way round.
    void frameTo(int k)
    {
        const Board& b = board();
        const int at = view()->focusCell();
        const int dc = (b.columnOf(k) - b.columnOf(at) + b.Columns) % b.Columns;
        const int dr = (b.rowOf(k) - b.rowOf(at) + b.Rows) % b.Rows;
        for (int i = 0; i < std::min(dc, b.Columns - dc); ++i)
            key(dc <= b.Columns / 2 ? Qt::Key_Right : Qt::Key_Left);
        for (int i = 0; i < std::min(dr, b.Rows - dr); ++i)
            key(dr <= b.Rows / 2 ? Qt::Key_Down : Qt::Key_Up);
    }

    Outcome outcome() const
    {
        const Board& b = board();
        Outcome o{b.Clicks,
                  b.GuessedCells,
                  w->label(3)->text(),
                  w->label(5)->text(),
                  w->label(7)->text(),
                  IniFile(dir.filePath("5/sys.ini")).read("SETTINGS", "R4x4", ""),
                  w->label(8)->isVisible(),
                  {}};
        for (const Cell& cell : b.cells)
            o.shown << cell.coverVisible << cell.pictureVisible;
        return o;
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w;
    test::ShownBoxes* messages = nullptr;
};

// A child's game: the cells two by two in reading order (misses and chance
// finds), then every pair still covered from memory, and along the way a
// click on a found place and one on a picture already open.
QList<int> script(const Board& b)
{
    QList<int> order;
    QSet<int> found;
    for (int k = 0; k + 1 < b.Cells; k += 2) {
        order << k << k + 1;
        if (b.cells[k].name == b.cells[k + 1].name)
            found << k << k + 1;
    }
    // A place found before the pair just found: an empty place that shows
    // nothing and does nothing.
    int foundBefore = found.isEmpty() ? -1 : *found.begin();
    bool emptyClicked = false, openAgain = false;
    for (int k = 0; k < b.Cells; ++k) {
        if (found.contains(k))
            continue;
        for (int p = k + 1; p < b.Cells; ++p)
            if (!found.contains(p) && b.cells[p].name == b.cells[k].name) {
                order << k;
                if (!std::exchange(openAgain, true))
                    order << k;  // the same picture again: not a click
                order << p;
                if (foundBefore >= 0 && !std::exchange(emptyClicked, true))
                    order << foundBefore;
                found << k << p;
                foundBefore = p;
                break;
            }
    }
    return order;
}

// What the child sees after each step: clicks, found cells, the cell waiting
// for its pair, the status bar and the picture's name in the top bar.
QString seen(const Program& p)
{
    const Board& b = p.board();
    return QString("%1 %2 %3 %4 %5")
        .arg(b.Clicks)
        .arg(b.GuessedCells)
        .arg(b.OpenCell)
        .arg(p.w->statusText(), p.w->panel1()->text());
}

TEST(MemoryKeysTest, AWholeGameWithKeysEndsAsWithClicksInTheSameOrder)
{
    Program byMouse;
    const QList<int> order = script(byMouse.board());
    QStringList clicks;
    for (int k : order) {
        byMouse.click(k);
        clicks << seen(byMouse);
    }
    const Outcome clicked = byMouse.outcome();
    ASSERT_EQ(clicked.guessed, 16);
    ASSERT_TRUE(byMouse.messages->shown.isEmpty()) << byMouse.messages->shown.join("\n").toStdString();

    Program byKeys;
    ASSERT_EQ(script(byKeys.board()), order);  // the same deal
    byKeys.key(Qt::Key_Down);                  // the first key only shows the frame
    EXPECT_EQ(byKeys.view()->focusCell(), 0);
    EXPECT_EQ(byKeys.board().Clicks, 0);
    QStringList keys;
    for (int i = 0; i < int(order.size()); ++i) {
        byKeys.frameTo(order[i]);
        ASSERT_EQ(byKeys.view()->focusCell(), order[i]);
        byKeys.key(i % 2 ? Qt::Key_Space : Qt::Key_Return);
        keys << seen(byKeys);
    }
    EXPECT_EQ(keys.join(u'\n').toStdString(), clicks.join(u'\n').toStdString());
    EXPECT_EQ(byKeys.outcome(), clicked);
    EXPECT_TRUE(byKeys.messages->shown.isEmpty()) << byKeys.messages->shown.join("\n").toStdString();
}

TEST(MemoryKeysTest, TheFrameIsDrawnThickAndBlueAndAClickHidesIt)
{
    Program p;
    EXPECT_EQ(p.view()->focusCell(), -1);
    p.key(Qt::Key_End);
    p.key(Qt::Key_End);
    const int last = p.board().Cells - 1;
    ASSERT_EQ(p.view()->focusCell(), last);
    p.key(Qt::Key_Return);
    ASSERT_EQ(p.board().OpenCell, last);  // framed red as the cell waiting for its pair
    const QImage shot = p.view()->grab().toImage();
    const QRect cell = p.view()->cellRect(last);
    // Red around the cell in the gap, the focus colour inside its edge.
    EXPECT_EQ(shot.pixelColor(cell.left() - 2, cell.center().y()), QColor(255, 0, 0));
    for (int inset : {1, 4})
        EXPECT_EQ(shot.pixelColor(cell.left() + inset, cell.center().y()), QColor(0, 110, 255)) << inset;
    p.click(0);
    EXPECT_EQ(p.view()->focusCell(), -1);
    p.key(Qt::Key_Left);  // shows it again where it was, without moving
    EXPECT_EQ(p.view()->focusCell(), last);
}

// A missed pair stays in view for a while; keys pressed meanwhile wait, as
// clicks do, and are then handled in order.
TEST(MemoryKeysTest, KeysPressedDuringATurnsWaitAreHandledAfterIt)
{
    Program p({{"Show2OpenCell", "1"}, {"Show2OpenCellMillesec", "800"}});
    const Board& b = p.board();
    int other = 1;
    while (b.cells[other].name == b.cells[0].name)
        ++other;
    p.key(Qt::Key_Home);
    p.key(Qt::Key_Return);
    ASSERT_EQ(b.OpenCell, 0);
    int clicksInWait = -1, frameInWait = -1;
    QTimer::singleShot(300, [&] {
        p.key(Qt::Key_End);
        p.key(Qt::Key_Return);
        clicksInWait = b.Clicks;
        frameInWait = p.view()->focusCell();
    });
    p.frameTo(other);
    p.key(Qt::Key_Return);  // the miss: both pictures stay 800 ms
    EXPECT_EQ(clicksInWait, 2);
    EXPECT_EQ(frameInWait, other);
    EXPECT_TRUE(covered(b, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.Clicks == 3; }, 5000));
    EXPECT_EQ(p.view()->focusCell(), b.Cells - 1);
    EXPECT_EQ(b.OpenCell, b.Cells - 1);
}

}  // namespace
