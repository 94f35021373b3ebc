// The main window run offscreen: start-up, the game start and the deal.
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "folders/ui/FolderStrip.h"
#include "folders/ui/FolderNavigator.h"
#include "memory/BoardGeometry.h"
#include "memory/ui/BoardView.h"
#include "platform/Ini.h"
#include "TestProgram.h"

using namespace zk;
using namespace zk::fixture;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<MainWindow> open(int seed = 7)
    {
        MainWindowServices s = MainWindowServices::real(program.path());
        s.random = std::make_unique<SeededRandom>(seed);
        s.messages = std::make_unique<RecordingMessages>(&boxes);
        auto w = std::make_unique<MainWindow>(std::move(s));
        w->LoadStartSettings();
        w->resize(1292, 900);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    void play(MainWindow& w, const QString& folderName)
    {
        w.folders().PendingFolder = program.folder(folderName);
        w.ActionRunExecute();
    }

    ProgramFolder program;
    std::vector<Box> boxes;
};

TEST_F(MainWindowTest, StartsEmptyWithoutProgramSettings)
{
    auto w = open();
    QTest::qWait(20);  // the first activation runs from the event loop
    EXPECT_TRUE(w->firstActivationDone());
    EXPECT_EQ(w->windowTitle(), "Зорилка ЮН v1.6");
    EXPECT_EQ(w->folderStrip()->pages()->currentIndex(), 0);
    EXPECT_EQ(w->folderStrip()->pages()->tabText(0), "1-20");
    EXPECT_EQ(w->folderStrip()->pages()->tabText(6), "История игр");
    EXPECT_EQ(w->clockLabel()->text(), "00:00:00");
    EXPECT_EQ(w->label(7)->text(), "нет");
    EXPECT_TRUE(w->board().cells.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(w->folderStrip()->button(1, 0)->text(), "A0");
    EXPECT_EQ(w->folderStrip()->button(1, 19)->text(), "B9");
    EXPECT_EQ(w->folderStrip()->button(0, 19)->geometry(), QRect(10, 684, 28, 27));
}

TEST_F(MainWindowTest, DealsACoveredBoardLaidOutByTheGeometry)
{
    program.pictures("5", {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "g.jpg", "h.jpg", "i.bmp", "1.jpg"});
    program.settings("5", "CellTabl=4 X 4\r\n");
    auto w = open();
    play(*w, "5");

    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    const Board& b = w->board();
    ASSERT_EQ(b.cells.size(), 16u);
    EXPECT_EQ(b.Rows, 4);
    EXPECT_EQ(w->label(3)->text(), "0 из 16");
    EXPECT_EQ(w->statusText(), "");
    QMap<QString, int> counts;
    for (const Cell& c : b.cells) {
        EXPECT_TRUE(c.coverVisible);
        EXPECT_FALSE(c.pictureVisible);
        EXPECT_NE(c.name, "1.jpg");
        ++counts[c.name];
    }
    EXPECT_EQ(counts.size(), 8);
    for (int n : counts)
        EXPECT_EQ(n, 2);

    GeometryInput in;
    in.W = w->outerWidth();
    in.SH = w->folderStrip()->height();
    in.rows = in.columns = 4;
    in.cells = 16;
    const Geometry g = BoardGeometry(in);
    EXPECT_EQ(w->boardView()->boardGeometry().frame(), g.frame());
    EXPECT_EQ(w->boardView()->cellRect(0), g.cell(0, 0));
    EXPECT_EQ(w->boardView()->cellRect(15), g.cell(3, 3));
    EXPECT_EQ(w->boardView()->cellAt(g.cell(2, 1).center()), 9);
    EXPECT_EQ(w->boardView()->cellAt(g.cell(2, 1).bottomRight() + QPoint(2, 0)), -1);  // the gap between cells

    // The folder's "1.jpg" is the cover: a cell shows its colour, not the built-in green.
    const QImage shot = w->boardView()->grab().toImage();
    const QColor cover = shot.pixelColor(g.cell(0, 0).topLeft() + QPoint(3, 3));
    EXPECT_NE(cover, QColor(Qt::white));
}

TEST_F(MainWindowTest, ShowsAllPicturesFirstThenCoversThem)
{
    program.pictures("6", {"a.jpg", "b.jpg"});
    program.settings("6", "ShowCellFirst=1\r\nShowCellFirstSec=1\r\n");
    auto w = open();
    play(*w, "6");
    ASSERT_EQ(w->board().cells.size(), 4u);
    for (const Cell& c : w->board().cells)
        EXPECT_TRUE(c.pictureVisible && !c.coverVisible);
    EXPECT_EQ(w->timer(1)->interval(), 1000);
    QTest::qWait(1300);
    for (const Cell& c : w->board().cells)
        EXPECT_TRUE(!c.pictureVisible && c.coverVisible);
    EXPECT_FALSE(w->timer(1)->isActive());
    EXPECT_EQ(w->clockLabel()->text(), "00:00:01");  // the clock counts from the deal on
}

TEST_F(MainWindowTest, TheBoardFollowsTheWindowsSize)
{
    program.pictures("5", {"a.jpg", "b.jpg"});
    auto w = open();
    play(*w, "5");
    auto expected = [&] {
        GeometryInput in;
        in.W = w->outerWidth();
        in.SH = w->folderStrip()->height();
        return BoardGeometry(in);
    };
    w->resize(1400, 900);
    QTest::qWait(10);
    EXPECT_EQ(w->boardView()->boardGeometry().frame(), expected().frame());
    EXPECT_EQ(w->boardView()->cellRect(3), expected().cell(1, 1));

    w->resize(1400, 700);  // a lower window: the strip shrinks, the cells too
    QTest::qWait(10);
    EXPECT_EQ(w->boardView()->cellRect(3), expected().cell(1, 1));
    EXPECT_LT(w->boardView()->cellRect(0).height(), 300);
}

// Counts the files it decodes.
class CountingDecoder : public PictureDecoder {
public:
    explicit CountingDecoder(std::atomic<int>* count) : count_(count) {}
    DecodedPicture decode(const QString& path, PictureFormat format, QSize atLeast) const override
    {
        ++*count_;
        return real_.decode(path, format, atLeast);
    }

private:
    std::atomic<int>* count_;
    FilePictureDecoder real_;
};

TEST_F(MainWindowTest, ADealtFolderIsNotDecodedAgainUntilAFileChanges)
{
    program.pictures("5", {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "g.jpg", "h.jpg"});
    program.settings("5", "CellTabl=4 X 4\r\n");
    std::atomic<int> decoded{0};
    MainWindowServices s = MainWindowServices::real(program.path());
    s.decoder = std::make_unique<CountingDecoder>(&decoded);
    s.messages = std::make_unique<RecordingMessages>(&boxes);
    MainWindow w(std::move(s));
    w.LoadStartSettings();
    w.resize(1292, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    play(w, "5");
    EXPECT_EQ(decoded, 8);  // each file once, though each is dealt twice
    play(w, "5");
    EXPECT_EQ(decoded, 8);
    program.pictures("5", {"a.jpg"});  // drawn anew: another size or time
    QFile::resize(program.folder("5") + "/a.jpg", QFileInfo(program.folder("5") + "/a.jpg").size() + 1);
    play(w, "5");
    EXPECT_EQ(decoded, 9);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, ReportsAFolderWithFewerThanTwoPictures)
{
    program.pictures("7", {"1.jpg", "кот.jpg"});
    auto w = open();
    play(*w, "7");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ОШИБКА !!!");
    EXPECT_EQ(boxes[0].text, "Файлов *.jpg (*.bmp) меньше двух в папке \"" + QDir::toNativeSeparators(program.folder("7")) +
                                 "\"\n(не считать файл \"1.jpg\")");
    EXPECT_TRUE(w->board().cells.empty());
    EXPECT_TRUE(w->timer(2)->isActive());  // the clock keeps running
}

TEST_F(MainWindowTest, AFolderSpelledInOtherLetterCaseDealsItsPictures)
{
    // The button says "A0"; the parent named the folder in lower case.
    program.pictures("a0", {"кот.jpg", "дом.jpg"});
    auto w = open();
    play(*w, "A0");
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_EQ(w->board().cells.size(), 4u);
}

TEST_F(MainWindowTest, AnUndecodablePictureStopsTheDealWithItsName)
{
    // Two names on 2 x 2: both are dealt, so the bad one is met for sure.
    program.pictures("8", {"a.jpg"});
    program.file("8/c.jpg", "this is not a picture");
    auto w = open();
    play(*w, "8");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "error");
    EXPECT_TRUE(boxes[0].text.contains("c.jpg")) << boxes[0].text.toStdString();
    // The cells before the bad one stay, and none of them shows it.
    EXPECT_LT(w->board().cells.size(), 4u);
    for (const Cell& c : w->board().cells)
        EXPECT_EQ(c.name, "a.jpg");

    // The window goes on: the next game in a good folder deals.
    program.pictures("9", {"a.jpg", "b.jpg"});
    play(*w, "9");
    EXPECT_EQ(w->board().cells.size(), 4u);
}

TEST_F(MainWindowTest, ResumesTheLastFolderAndStoresTheExitState)
{
    program.pictures("3", {"x.jpg", "y.jpg"});
    program.settings("1", QString("SaveFolderName=1\r\npathfileGAME=%1\r\nHistory1=3\r\nHistory2=A0\r\n").arg(program.folder("3")));
    {
        auto w = open();
        QTest::qWait(20);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(w->board().cells.size(), 4u);
        EXPECT_EQ(w->folderStrip()->historyButton(0)->text(), "3");
        EXPECT_EQ(w->folderStrip()->historyButton(1)->text(), "A0");
        w->folders().GameFolder = program.folder("A0");
        w->EndRun();
    }
    const IniFile ini(program.folder("1") + "/sys.ini");
    EXPECT_EQ(ini.read("SETTINGS", "pathfileGAME", "?"), program.folder("A0"));
    EXPECT_EQ(ini.read("SETTINGS", "History2", "?"), "A0");
    EXPECT_EQ(ini.read("SETTINGS", "History20", "?"), "");
}

TEST_F(MainWindowTest, FolderButtonsStartGamesAndTheHistorySurvivesARestart)
{
    program.pictures("5", {"a.jpg", "b.jpg"});
    program.pictures("A0", {"c.jpg", "d.jpg"});
    program.settings("1", "History1=7\r\n");
    {
        auto w = open();
        QTest::mouseClick(w->folderStrip()->button(0, 4), Qt::LeftButton);  // "5"
        EXPECT_EQ(w->folders().GameFolder, program.folder("5"));
        EXPECT_EQ(w->board().cells.size(), 4u);
        w->folderStrip()->pages()->setCurrentIndex(1);
        QTest::mouseClick(w->folderStrip()->button(1, 0), Qt::LeftButton);  // "A0"
        EXPECT_EQ(w->folders().GameFolder, program.folder("A0"));
        EXPECT_EQ(w->folderStrip()->button(1, 0)->captionColor(), QColor(Qt::red));
        EXPECT_EQ(w->folderStrip()->button(0, 4)->captionColor(), QColor(Qt::black));
        w->EndRun();
    }
    auto w = open();
    const QStringList expected{"A0", "5", "7", ""};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(w->folderStrip()->historyButton(i)->text(), expected[i]);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, AnUnparsableSaveFolderNameStartsNothing)
{
    program.pictures("3", {"x.jpg", "y.jpg"});
    program.settings("1", QString("SaveFolderName=да\r\npathfileGAME=%1\r\n").arg(program.folder("3")));
    auto w = open();
    QTest::qWait(20);
    // The start-up load already stops at the key; the first activation again.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "'да' is not a valid integer value");
    EXPECT_TRUE(w->board().cells.empty());
}

}  // namespace
