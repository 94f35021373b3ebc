// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word game on the screen the offscreen platform was configured with:
// below the design size the tray and the board shrink together, and a child
// can still drag a tile onto the board.
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

#include "../ui/WordWindow.h"
#include "platform/ui/Gauge.h"
#include "folders/ui/FolderStrip.h"

using namespace zk;

namespace {

class WordFitTest : public ::testing::Test, public test::WordWindow {
protected:
    // Folder 5 gets the word кот with its sound and a 600x600 picture, and folder 18 the syllable
    // sound КО. The settings turn on the word game played letter by letter, and the window opens
    // maximised like the other screen tests.
    void SetUp() override
    {
        for (const char* f : {"18/КО.wav", "5/кот.mp3"})
            touch(QString::fromUtf8(f));
        QImage img(600, 600, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QDir().mkpath(dir.filePath("5"));
        ASSERT_TRUE(img.save(dir.filePath(QString::fromUtf8("5/кот.jpg")), "JPG"));
        settings("5", "DivineWord=1\r\nDivineSoundFirstPicture=0\r\nDivineWordLet=1\r\n");
        open(9);
        w->openMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    QRect desktop() const { return w->screen()->availableGeometry(); }
    void resizeTo(QSize size)
    {
        // The window is made normal before the resize so that a maximised window does not keep its
        // size. A request below the minimum size is raised to it, and the short wait lets the
        // layout follow.
        w->showNormal();
        w->resize(size.expandedTo(w->minimumSize()));
        QTest::qWait(20);
    }
    void start()
    {
        // A message box shown while the game starts fails the test. The double-click timer is
        // stopped so that the test's first click on a tile is taken as a fresh click, not as the
        // second half of a double-click.
        play("5");
        ASSERT_TRUE(boxes->shown.isEmpty()) << boxes->shown.join("\n").toStdString();
        game().doubleClickTimer().stop();
    }
    // Slot k where the window shows it, in the client's coordinates.
    QRect slotOnScreen(int k) const
    {
        // A slot's position is relative to the board, so the board's position is added to it.
        return QRect(screen()->board()->pos() + screen()->slot(k)->pos(), screen()->slot(k)->size());
    }
    void render(const QString& what)
    {
        // The file name carries the screen and the device pixel ratio, for example
        // screen-1366x768@1-word-698.png.
        const QString file =
            QDir(ZK_SHOT_DIR).filePath(QStringLiteral("screen-%1x%2@%3-word-%4.png")
                                           .arg(desktop().width())
                                           .arg(desktop().height())
                                           .arg(w->devicePixelRatioF())
                                           .arg(what));
        QDir().mkpath(ZK_SHOT_DIR);
        EXPECT_TRUE(w->grab().save(file));
    }
};

TEST_F(WordFitTest, TilesAndSlotsLieInTheWindowClearOfTheStrip)
{
    // Both heights a maximised window can get are tried: the whole available screen, and 70 pixels
    // less for a desktop panel and a title bar.
    for (const QSize size : {desktop().size(), desktop().size() - QSize(0, 70)}) {
        resizeTo(size);
        start();
        SCOPED_TRACE(testing::Message() << "window " << w->width() << "x" << w->height());
        const QWidget* client = w->centralWidget();
        // The play area spans the whole client width, from the top bar down to the gauge; overlap
        // with the folder strip is checked separately.
        const QRect play(0, MainWindow::TopBarHeight, client->width(),
                         w->gauge()->geometry().top() - MainWindow::TopBarHeight);
        const QRect strip = w->folderStrip()->geometry();
        const QRect board = screen()->board()->geometry();
        for (int n = 1; n <= WordLayout::TileCount; ++n) {
            const QRect home = screen()->tileView(n)->geometry();
            EXPECT_TRUE(play.contains(home)) << "tile " << n;
            EXPECT_FALSE(home.intersects(strip)) << "tile " << n;
            EXPECT_FALSE(home.intersects(board)) << "tile " << n;
        }
        for (int k = 1; k <= WordLayout::SlotCount; ++k) {
            EXPECT_TRUE(play.contains(slotOnScreen(k))) << "slot " << k;
            EXPECT_FALSE(slotOnScreen(k).intersects(strip)) << "slot " << k;
        }
        EXPECT_FALSE(screen()->picture()->geometry().intersects(board));
        EXPECT_FALSE(screen()->picture()->geometry().intersects(strip));
        EXPECT_FALSE(screen()->title()->geometry().intersects(strip));
        // Tiles and slots keep their proportions: a one-letter tile covers a
        // slot, but for the pixel a rounding takes.
        const QSize diff = screen()->tileView(1)->size() - slotOnScreen(1).size();
        // Width and height differences are summed, so at most one pixel of rounding is allowed in
        // total.
        EXPECT_LE(std::abs(diff.width()) + std::abs(diff.height()), 1);
        render(QString::number(w->height()));
    }
}

TEST_F(WordFitTest, ATileDraggedOntoTheBoardLandsOnItsSlot)
{
    resizeTo(desktop().size() - QSize(0, 70));
    start();
    const int k = tileOf("К");
    ASSERT_NE(k, 0);
    // tileOf gives 0 when no tile shows the letter. The drop lands 3,5 pixels inside slot 2, and
    // the tile must snap exactly to the slot's corner.
    drag(k, slotOnScreen(2).topLeft() + QPoint(3, 5));
    EXPECT_EQ(tray().SlotText(2), "К");
    EXPECT_EQ(pos(k), slotOnScreen(2).topLeft());
    render(QStringLiteral("dragged"));
}

// On a high-density screen the word picture is decoded at device pixels.
TEST_F(WordFitTest, TheWordPictureIsDecodedAtDevicePixels)
{
    start();
    const QLabel* pic = screen()->picture();
    const QPixmap pm = pic->pixmap();
    // The picture must have at least as many pixels as the label covers on the device, but no more
    // than the 600-pixel source can give. For example, a 300-pixel label at ratio 2 needs 600.
    const int deviceSide = int(pic->width() * w->devicePixelRatioF());
    EXPECT_GE(pm.width(), std::min(deviceSide, 600));
    EXPECT_EQ(pm.devicePixelRatio(), w->devicePixelRatioF());
}

}  // namespace
