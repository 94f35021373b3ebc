// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on the screen the offscreen platform was configured with
// (ctest runs this binary once per screen: laptop, netbook, the design size,
// a high-density screen). Whatever the screen, every folder button can be
// clicked, boards lie in the play area and pictures are decoded at device
// pixels. Each case is also rendered to PNG for a look.
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/Gauge.h"
#include "app/MainWindow.h"
#include "folders/ui/FolderStrip.h"
#include "memory/ui/BoardView.h"
#include "platform/Ini.h"
#include "../support/ShownBoxes.h"
#include "../ui/TestProgram.h"

using namespace zk;

namespace {

class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("5");
        for (int i = 0; i < 4; ++i) {
            QImage img(600, 600, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 80, 200, 200));
            ASSERT_TRUE(img.save(dir.filePath(QString("5/p%1.jpg").arg(i)), "JPG"));
        }
        auto boxes = std::make_unique<test::ShownBoxes>();
        messages = boxes.get();
        w = fixture::buildWindow(dir.path(), {.seed = 3, .messages = std::move(boxes)});
        w->openMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    QRect desktop() const { return w->screen()->availableGeometry(); }
    QString screenName() const
    {
        return QStringLiteral("%1x%2@%3").arg(desktop().width()).arg(desktop().height()).arg(w->devicePixelRatioF());
    }

    // The sizes a maximised window gets: the whole screen, and what is left
    // by a desktop panel (40) and a title bar (30).
    std::vector<QSize> windowSizes() const { return {desktop().size(), desktop().size() - QSize(0, 70)}; }

    void resizeTo(QSize size)
    {
        w->showNormal();
        w->resize(size.expandedTo(w->minimumSize()));
        QTest::qWait(20);
    }

    void deal(const QString& size)
    {
        IniFile(dir.filePath("5/sys.ini")).write("SETTINGS", "CellTabl", size);
        w->folders().PendingFolder = dir.filePath("5");
        w->ActionRunExecute();
        ASSERT_EQ(int(w->board().cells.size()), w->board().Cells) << messages->shown.join('\n').toStdString();
    }

    void render(const QString& what)
    {
        const QString file = QDir(ZK_SHOT_DIR).filePath(QStringLiteral("screen-%1-%2.png").arg(screenName(), what));
        QDir().mkpath(ZK_SHOT_DIR);
        EXPECT_TRUE(w->grab().save(file));
    }

    QTemporaryDir dir;
    test::ShownBoxes* messages = nullptr;
    std::unique_ptr<MainWindow> w;
};

TEST_F(ScreenFitTest, TheWindowFitsTheScreenBeforeTheFirstGame)
{
    const QSize frame = w->frameGeometry().size() - w->geometry().size();
    EXPECT_LE(w->minimumSize().width() + frame.width(), desktop().width());
    EXPECT_LE(w->minimumSize().height() + frame.height(), desktop().height());
    EXPECT_TRUE(desktop().contains(w->frameGeometry())) << screenName().toStdString();
}

TEST_F(ScreenFitTest, EveryFolderButtonAndTabCanBeClicked)
{
    deal(QStringLiteral("2 X 2"));  // from the first game on, the window may be as low as a desktop leaves it
    for (const QSize size : windowSizes()) {
        resizeTo(size);
        SCOPED_TRACE(testing::Message() << "window " << w->width() << "x" << w->height());
        QTabWidget* pages = w->folderStrip()->pages();
        QTabBar* tabs = pages->tabBar();
        // Every tab whole, without scroll arrows.
        EXPECT_LE(tabs->sizeHint().height(), tabs->height());
        for (int p = 0; p < FolderStrip::PageCount; ++p) {
            const QRect tab = tabs->tabRect(p);
            EXPECT_TRUE(tabs->rect().contains(tab)) << "tab " << p;
            pages->setCurrentIndex(p);
            for (int i = 0; i < FolderStrip::ButtonsPerPage; ++i) {
                FolderButton* b = w->folderStrip()->button(p, i);
                const QRect inWindow(b->mapTo(w.get(), QPoint(0, 0)), b->size());
                EXPECT_TRUE(w->rect().contains(inWindow)) << "page " << p << " button " << i;
                EXPECT_TRUE(b->parentWidget()->rect().contains(b->geometry())) << "page " << p << " button " << i;
                EXPECT_EQ(w->childAt(inWindow.center()), b) << "page " << p << " button " << i;
            }
        }
        pages->setCurrentIndex(0);
        // Where the strip is high enough, the buttons keep their design places.
        if (w->folderStrip()->height() >= 713) {
            EXPECT_EQ(w->folderStrip()->button(0, 19)->geometry(), QRect(10, 684, 28, 27));
        }
        render(QStringLiteral("strip-%1").arg(w->height()));
    }
}

TEST_F(ScreenFitTest, BoardsLieInThePlayArea)
{
    for (const char* size : {"4 X 4", "18 X 22"}) {
        for (const QSize windowSize : windowSizes()) {
            resizeTo(windowSize);
            deal(QString::fromLatin1(size));
            SCOPED_TRACE(testing::Message() << size << " in " << w->width() << "x" << w->height());
            const QWidget* client = w->centralWidget();
            const QRect play(FolderStrip::Width, MainWindow::TopBarHeight, client->width() - FolderStrip::Width,
                             w->gauge()->geometry().top() - MainWindow::TopBarHeight);
            for (int k = 0; k < w->board().Cells; ++k)
                ASSERT_TRUE(play.contains(w->boardView()->cellRect(k))) << "cell " << k;
            EXPECT_GE(w->boardView()->cellRect(0).width(), 12);
            render(QStringLiteral("board-%1-%2").arg(QString::fromLatin1(size).remove(' ')).arg(w->height()));
        }
    }
}

// On a high-density screen the cells are drawn from pictures decoded at
// device pixels, not enlarged from logical ones.
TEST_F(ScreenFitTest, PicturesAreDecodedAtDevicePixels)
{
    deal(QStringLiteral("2 X 2"));
    const qreal dpr = w->devicePixelRatioF();
    const int deviceSide = int(w->boardView()->cellRect(0).width() * dpr);
    const QImage held = w->boardView()->picture(w->board().cells[0].name);
    EXPECT_GE(std::max(held.width(), held.height()), std::min(deviceSide, 600)) << screenName().toStdString();
}

}  // namespace
