// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window run offscreen: start-up, the game start and the deal.
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "folders/ui/FolderStrip.h"
#include "folders/ui/FolderNavigator.h"
#include "memory/BoardGeometry.h"
#include "platform/ui/Gauge.h"
#include "memory/ui/BoardView.h"
#include "platform/Ini.h"
#include "TestProgram.h"

using namespace zk;
using namespace zk::fixture;

namespace {

// A sleeper whose sleep returns at once, so any pause the window asks for costs the tests no time.
class NoWaits : public Sleeper {
public:
    void sleep(int) override {}
};

// Each test gets a fresh program folder and an empty list of boxes; every window built here reads
// its settings from that folder and reports into that list instead of showing anything.
class MainWindowTest : public ::testing::Test {
protected:
    // Builds the window on the folder's real services, with three swapped in: a random source
    // seeded with `seed`, so the same seed deals the same board; boxes recorded into `boxes`; and
    // no waits. It loads the start settings, but the window is neither sized nor shown, so the
    // first activation has not run yet.
    std::unique_ptr<MainWindow> create(int seed = 7)
    {
        MainWindowServices s = MainWindowServices::real(program.path());
        s.random = std::make_unique<SeededRandom>(seed);
        s.messages = std::make_unique<test::ShownBoxes>(&boxes);
        s.sleeper = std::make_unique<NoWaits>();
        auto w = std::make_unique<MainWindow>(std::move(s));
        w->LoadStartSettings();
        return w;
    }
    // As create, then sized to 1292 by 900 and shown. The exposure check is an EXPECT, so a window
    // that never shows still comes back and the test goes on to fail at a later step.
    std::unique_ptr<MainWindow> open(int seed = 7)
    {
        auto w = create(seed);
        w->resize(1292, 900);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // A left click at the centre of the cell's rectangle as the board view lays it out; `cell`
    // must be an index on the dealt board.
    void click(MainWindow& w, int cell)
    {
        QTest::mouseClick(w.boardView(), Qt::LeftButton, {}, w.boardView()->cellRect(cell).center());
    }
    // Opens every pair of the board, one after the other.
    void finish(MainWindow& w)
    {
        // `cells` refers to the board itself, so each click's effect on the covers is seen by the
        // next check. A cell no longer covered, as the second of an opened pair, is skipped; for
        // a,b,a,b the clicks go 0,2 then 1,3.
        const std::vector<Cell>& cells = w.board().cells;
        for (int k = 0; k < int(cells.size()); ++k) {
            if (!cells[k].coverVisible)
                continue;
            click(w, k);
            // The partner is the first later cell still covered with the same name; on boards
            // where a name fills several pairs this takes them in order.
            for (int j = k + 1; j < int(cells.size()); ++j)
                if (cells[j].coverVisible && cells[j].name == cells[k].name) {
                    click(w, j);
                    break;
                }
        }
    }
    // Renders the board view into an image and reads the colour at `p`, in the view's own
    // coordinates.
    QColor colourAt(MainWindow& w, const QPoint& p) { return w.boardView()->grab().toImage().pixelColor(p); }

    // Sets the pending folder to the named folder under the program folder and runs the start
    // action; the tests read the board right after, so the deal happens within this call.
    void play(MainWindow& w, const QString& folderName)
    {
        w.folders().PendingFolder = program.folder(folderName);
        w.ActionRunExecute();
    }

    // `boxes` keeps every box the window would have shown, in order, as the text and caption the
    // tests compare.
    ProgramFolder program;
    std::vector<Box> boxes;
};

// No settings file in folder 1 at all: the window starts with no board, the clock at zero and no
// box.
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
    // button(page, index): the first button of the second page reads "A0" and its twentieth "B9".
    EXPECT_EQ(w->folderStrip()->button(1, 0)->text(), "A0");
    EXPECT_EQ(w->folderStrip()->button(1, 19)->text(), "B9");
    // The twentieth button of the first page keeps a fixed place and size in the 1292 by 900
    // window.
    EXPECT_EQ(w->folderStrip()->button(0, 19)->geometry(), QRect(10, 684, 28, 27));
}

TEST_F(MainWindowTest, DealsACoveredBoardLaidOutByTheGeometry)
{
    // "1.jpg" is the cover and not a picture, leaving nine names for a 4 by 4 board; only eight
    // pairs fit, so eight names are dealt and one is left out.
    program.pictures("5", {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "g.jpg", "h.jpg", "i.bmp", "1.jpg"});
    program.settings("5", "CellTabl=4 X 4\r\n");
    auto w = open();
    play(*w, "5");

    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    const Board& b = w->board();
    ASSERT_EQ(b.cells.size(), 16u);
    EXPECT_EQ(b.Rows, 4);
    // Label 3 counts the guessed cells out of all of them.
    EXPECT_EQ(w->label(3)->text(), "0 из 16");
    EXPECT_EQ(w->statusText(), "");
    QMap<QString, int> counts;
    for (const Cell& c : b.cells) {
        EXPECT_TRUE(c.coverVisible);
        EXPECT_FALSE(c.pictureVisible);
        EXPECT_NE(c.name, "1.jpg");
        ++counts[c.name];
    }
    // Eight names, each on exactly two cells: 8 times 2 makes the 16 cells.
    EXPECT_EQ(counts.size(), 8);
    for (int n : counts)
        EXPECT_EQ(n, 2);

    // The layout computed afresh from the window's width, the strip's height and the 4 by 4 table
    // must match the board view's own.
    GeometryInput in;
    in.W = w->outerWidth();
    in.SH = w->folderStrip()->height();
    in.rows = in.columns = 4;
    in.cells = 16;
    const Geometry g = BoardGeometry(in);
    EXPECT_EQ(w->boardView()->boardGeometry().frame(), g.frame());
    EXPECT_EQ(w->boardView()->cellRect(0), g.cell(0, 0));
    EXPECT_EQ(w->boardView()->cellRect(15), g.cell(3, 3));
    // cell(2, 1) is row 2, column 1; with four columns that is index 2*4+1 = 9, and index 15 is
    // cell(3, 3).
    EXPECT_EQ(w->boardView()->cellAt(g.cell(2, 1).center()), 9);
    // Two pixels right of a cell's bottom-right corner lies between cells, where no cell is found.
    EXPECT_EQ(w->boardView()->cellAt(g.cell(2, 1).bottomRight() + QPoint(2, 0)), -1);  // the gap between cells

    // The folder's "1.jpg" is the cover: a cell shows its colour, not the built-in green.
    const QImage shot = w->boardView()->grab().toImage();
    // Sampled three pixels inside the first cell's corner, clear of its edge.
    const QColor cover = shot.pixelColor(g.cell(0, 0).topLeft() + QPoint(3, 3));
    EXPECT_NE(cover, QColor(Qt::white));
}

TEST_F(MainWindowTest, ShowsAllPicturesFirstThenCoversThem)
{
    program.pictures("6", {"a.jpg", "b.jpg"});
    // The pictures show for one second before the covers go on.
    program.settings("6", "ShowCellFirst=1\r\nShowCellFirstSec=1\r\n");
    auto w = open();
    play(*w, "6");
    ASSERT_EQ(w->board().cells.size(), 4u);
    for (const Cell& c : w->board().cells)
        EXPECT_TRUE(c.pictureVisible && !c.coverVisible);
    // Timer 1 runs the showing, with the one second in milliseconds.
    EXPECT_EQ(w->timer(1)->interval(), 1000);
    // 1300 ms passes the 1000 ms showing with room for the event loop to act on it.
    QTest::qWait(1300);
    for (const Cell& c : w->board().cells)
        EXPECT_TRUE(!c.pictureVisible && c.coverVisible);
    // The showing fires once and then stops.
    EXPECT_FALSE(w->timer(1)->isActive());
    EXPECT_EQ(w->clockLabel()->text(), "00:00:01");  // the clock counts from the deal on
}

TEST_F(MainWindowTest, TheBoardFollowsTheWindowsSize)
{
    program.pictures("5", {"a.jpg", "b.jpg"});
    auto w = open();
    play(*w, "5");
    // Computes the layout for the window's current size, so each call after a resize gives what
    // the board should now show.
    auto expected = [&] {
        GeometryInput in;
        in.W = w->outerWidth();
        in.SH = w->folderStrip()->height();
        return BoardGeometry(in);
    };
    w->resize(1400, 900);
    // Lets the resize be handled before the board view is read.
    QTest::qWait(10);
    EXPECT_EQ(w->boardView()->boardGeometry().frame(), expected().frame());
    EXPECT_EQ(w->boardView()->cellRect(3), expected().cell(1, 1));

    w->resize(1400, 700);  // a lower window: the strip shrinks, the cells too
    QTest::qWait(10);
    EXPECT_EQ(w->boardView()->cellRect(3), expected().cell(1, 1));
    // In the lower window even the first cell is under 300 pixels high.
    EXPECT_LT(w->boardView()->cellRect(0).height(), 300);
}

// Counts the files it decodes.
class CountingDecoder : public PictureDecoder {
public:
    // Passes every decode on to the real decoder and adds one to a counter the test owns; the
    // counter is atomic and must outlive the window.
    explicit CountingDecoder(std::atomic<int>* count) : count_(count) {}
    DecodedPicture decode(const QString& path, QSize atLeast) const override
    {
        ++*count_;
        return real_.decode(path, atLeast);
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
    // Built by hand, not through create, to put the counting decoder in; the random source and the
    // sleeper stay the real ones.
    MainWindowServices s = MainWindowServices::real(program.path());
    s.decoder = std::make_unique<CountingDecoder>(&decoded);
    s.messages = std::make_unique<test::ShownBoxes>(&boxes);
    MainWindow w(std::move(s));
    w.LoadStartSettings();
    w.resize(1292, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    play(w, "5");
    EXPECT_EQ(decoded, 8);  // each file once, though each is dealt twice
    // A second deal of the unchanged folder decodes nothing.
    play(w, "5");
    EXPECT_EQ(decoded, 8);
    program.pictures("5", {"a.jpg"});  // drawn anew: another size or time
    // One extra byte makes the size differ for certain, whatever the redraw gave; only a.jpg is
    // decoded again, so the count goes from 8 to 9.
    QFile::resize(program.folder("5") + "/a.jpg", QFileInfo(program.folder("5") + "/a.jpg").size() + 1);
    play(w, "5");
    EXPECT_EQ(decoded, 9);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, ReportsAFolderWithFewerThanTwoPictures)
{
    // "1.jpg" does not count, so the folder holds a single picture.
    program.pictures("7", {"1.jpg", "кот.jpg"});
    auto w = open();
    play(*w, "7");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ОШИБКА !!!");
    // The folder appears with the platform's separators in the text.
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

TEST_F(MainWindowTest, AnUndecodablePictureIsLeftOutAndNamed)
{
    // Two names: without the bad one the folder has too few for a deal.
    program.pictures("8", {"a.jpg"});
    // A file with a picture's ending whose bytes are text.
    program.file("8/c.jpg", "this is not a picture");
    auto w = open();
    play(*w, "8");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ОШИБКА !!!");
    // The status line names the file and says it is not a picture.
    EXPECT_TRUE(w->statusText().contains("c.jpg")) << w->statusText().toStdString();
    EXPECT_TRUE(w->statusText().contains("не рисунок")) << w->statusText().toStdString();
    EXPECT_TRUE(w->board().cells.empty());

    // The window goes on: the next game in a good folder deals.
    program.pictures("9", {"a.jpg", "b.jpg"});
    play(*w, "9");
    EXPECT_EQ(w->board().cells.size(), 4u);
}

TEST_F(MainWindowTest, ResumesTheLastFolderAndStoresTheExitState)
{
    program.pictures("3", {"x.jpg", "y.jpg"});
    // Folder 1 holds the program-wide settings: resuming is on, the last folder is "3" and two
    // history entries are stored.
    program.settings("1", QString("SaveFolderName=1\r\npathfileGAME=%1\r\nHistory1=3\r\nHistory2=A0\r\n").arg(program.folder("3")));
    {
        auto w = open();
        QTest::qWait(20);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(w->board().cells.size(), 4u);
        // The history buttons show the stored entries in their order.
        EXPECT_EQ(w->folderStrip()->historyButton(0)->text(), "3");
        EXPECT_EQ(w->folderStrip()->historyButton(1)->text(), "A0");
        // The folder stored at the end is whatever the game folder is when EndRun runs.
        w->folders().GameFolder = program.folder("A0");
        w->EndRun();
    }
    const IniFile ini(program.folder("1") + "/sys.ini");
    // The last folder is written back as the bare name "A0", not the path it was set to.
    EXPECT_EQ(ini.read("SETTINGS", "pathfileGAME", "?"), "A0");
    EXPECT_EQ(ini.read("SETTINGS", "History2", "?"), "A0");
    // The default "?" would come back for a missing key; the empty string shows EndRun wrote
    // History20 with no value.
    EXPECT_EQ(ini.read("SETTINGS", "History20", "?"), "");
}

TEST_F(MainWindowTest, FolderButtonsStartGamesAndTheHistorySurvivesARestart)
{
    program.pictures("5", {"a.jpg", "b.jpg"});
    program.pictures("A0", {"c.jpg", "d.jpg"});
    program.settings("1", "History1=7\r\n");
    {
        auto w = open();
        // Page 0, button 4 is folder "5"; a click sets the game folder and deals.
        QTest::mouseClick(w->folderStrip()->button(0, 4), Qt::LeftButton);  // "5"
        EXPECT_EQ(w->folders().GameFolder, program.folder("5"));
        EXPECT_EQ(w->board().cells.size(), 4u);
        // The second page has to be current before its button is clicked.
        w->folderStrip()->pages()->setCurrentIndex(1);
        QTest::mouseClick(w->folderStrip()->button(1, 0), Qt::LeftButton);  // "A0"
        EXPECT_EQ(w->folders().GameFolder, program.folder("A0"));
        // The current folder's caption turns red; the earlier one's goes back to black.
        EXPECT_EQ(w->folderStrip()->button(1, 0)->captionColor(), QColor(Qt::red));
        EXPECT_EQ(w->folderStrip()->button(0, 4)->captionColor(), QColor(Qt::black));
        w->EndRun();
    }
    auto w = open();
    // The newest first: "A0", then "5", then the stored "7", then an empty slot.
    const QStringList expected{"A0", "5", "7", ""};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(w->folderStrip()->historyButton(i)->text(), expected[i]);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, AnUnparsableSaveFolderNameStartsNothing)
{
    program.pictures("3", {"x.jpg", "y.jpg"});
    // "да" is no number.
    program.settings("1", QString("SaveFolderName=да\r\npathfileGAME=%1\r\n").arg(program.folder("3")));
    auto w = open();
    QTest::qWait(20);
    // The value counts as its default, off: no box stands in the way.
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_TRUE(w->board().cells.empty());
}

TEST_F(MainWindowTest, APhoneFolderWithUpperCaseNamesDealsWithItsCardBack)
{
    // Upper- and mixed-case endings are pictures too.
    program.pictures("2", {"IMG_0001.JPG", "IMG_0002.JPG", "photo.Jpg", "Scan.BMP"});
    // The cover in upper case is still the cover.
    program.solid("2/1.JPG", Qt::magenta);
    program.settings("2", "CellTabl=4 X 4\r\n");
    auto w = open();
    play(*w, "2");
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    QSet<QString> names;
    for (const Cell& c : w->board().cells)
        names.insert(c.name);
    EXPECT_EQ(names, (QSet<QString>{"IMG_0001.JPG", "IMG_0002.JPG", "photo.Jpg", "Scan.BMP"}));
    const QColor cover = colourAt(*w, w->boardView()->cellRect(0).center());
    // Magenta: red and blue high, green low.
    EXPECT_GT(cover.red(), 200);
    EXPECT_LT(cover.green(), 60);
    EXPECT_GT(cover.blue(), 200);
}

TEST_F(MainWindowTest, APictureRemovedAfterTheDealShowsTheCardBackWhenEnlarged)
{
    program.pictures("5", {"a.jpg", "b.jpg", "c.jpg"});
    program.solid("5/1.jpg", Qt::magenta);
    // Three names on 30 cells, so each name fills several pairs; ShowCellGuess lets a guessed cell
    // be enlarged.
    program.settings("5", "CellTabl=5 X 6\r\nShowCellGuess=1\r\n");
    auto w = open();
    play(*w, "5");
    ASSERT_EQ(w->board().cells.size(), 30u);
    finish(*w);
    ASSERT_EQ(w->board().GuessedCells, 30);
    int gone = 0;
    // The first cell showing a.jpg, whose file is removed once the board is done.
    while (w->board().cells[gone].name != "a.jpg")
        ++gone;
    ASSERT_TRUE(QFile::remove(program.folder("5") + "/a.jpg"));

    const QPoint centre = w->boardView()->cellRect(gone).center();
    QTest::mouseMove(w->boardView(), centre);
    click(*w, gone);
    // A second move, one pixel off, gives the view a fresh move event after the click.
    QTest::mouseMove(w->boardView(), centre + QPoint(1, 1));
    // image2Target is where the enlarged picture is drawn; an empty rectangle would mean none.
    const QRect big = w->boardView()->image2Target();
    ASSERT_FALSE(big.isEmpty());
    const QColor shown = colourAt(*w, big.center());
    // The missing file is drawn as the magenta cover.
    EXPECT_GT(shown.red(), 200);
    EXPECT_LT(shown.green(), 60);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();

    // The hand over the enlarged picture.
    QTest::mouseMove(w->boardView(), big.center());
    EXPECT_EQ(w->boardView()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(w->boardView(), centre);
    EXPECT_NE(w->boardView()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowTest, AnUnplayableRecordingIsReportedOnceAndTheGameGoesOn)
{
    program.pictures("5", {"a.jpg", "b.jpg"});
    // A recording beside the picture that cannot be played.
    program.file("5/a.mp3", "this is not a sound");
    auto w = open();
    play(*w, "5");
    finish(*w);
    // The game finishes despite it: all four cells guessed.
    EXPECT_EQ(w->board().GuessedCells, 4);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("a.mp3")) << boxes[0].text.toStdString();
    play(*w, "5");  // a new deal reports it again
    finish(*w);
    EXPECT_EQ(boxes.size(), 2u);
}

// A single damaged file must not make a folder unplayable.
TEST_F(MainWindowTest, APictureThatIsNoPictureIsLeftOutOfTheDealAndNamedOnce)
{
    // Three good names and one damaged file on a 3 by 4 board: the deals must go on with the
    // three.
    program.pictures("5", {"a.jpg", "b.jpg", "c.jpg"});
    program.file("5/bad.jpg", "this is a text, not a picture");
    program.settings("5", "CellTabl=3 X 4\r\n");
    auto w = open();
    QStringList statuses;
    for (int game = 0; game < 3; ++game) {
        play(*w, "5");
        ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
        ASSERT_EQ(w->board().cells.size(), 12u);
        for (const Cell& c : w->board().cells)
            EXPECT_NE(c.name, "bad.jpg");
        statuses << w->statusText();
    }
    // Of the three games' status lines only one names the damaged file.
    EXPECT_EQ(statuses.filter("bad.jpg").size(), 1) << statuses.join('\n').toStdString();

    // With fewer than two pictures left, the usual message.
    program.pictures("6", {"a.jpg"});
    program.file("6/bad.jpg", "text");
    play(*w, "6");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ОШИБКА !!!");
    EXPECT_TRUE(w->board().cells.empty());
}

// A picture left out as damaged comes back once the parent put a good one
// in its place (the same name, another size and time).
TEST_F(MainWindowTest, ALeftOutPictureIsDealtAgainOnceItWasReplaced)
{
    program.pictures("8", {"a.jpg", "b.jpg"});
    program.settings("8", "CellTabl=4 X 4\r\n");
    program.file("8/c.jpg", "this is not a picture");
    auto w = open();
    // The set of names on the board as it stands.
    const auto dealt = [&] {
        QSet<QString> names;
        for (const Cell& c : w->board().cells)
            names << c.name;
        return names;
    };
    play(*w, "8");
    EXPECT_FALSE(dealt().contains("c.jpg"));
    // Left out on the first deal and named on the status line.
    EXPECT_TRUE(w->statusText().contains("c.jpg")) << w->statusText().toStdString();
    play(*w, "8");
    EXPECT_FALSE(dealt().contains("c.jpg"));

    QFile::remove(program.folder("8") + "/c.jpg");
    // A good picture under the same name, of another size and time.
    program.solid("8/c.jpg", Qt::red);
    play(*w, "8");
    EXPECT_TRUE(dealt().contains("c.jpg"));
    EXPECT_TRUE(boxes.empty());
}

// What a start has to say stays readable: where the program folder is, a
// value the common folder's settings could not use, and a picture the
// resumed game left out, all on the status line after the first deal.
TEST_F(MainWindowTest, EveryNoteOfTheStartStaysOnTheStatusLine)
{
    // Program-wide settings: resume folder "8", with a value that is no number.
    program.settings("1", "SaveFolderName=1\r\npathfileGAME=8\r\nShowCellFirstSec=abc\r\n");
    program.pictures("8", {"a.jpg", "b.jpg"});
    program.settings("8", "CellTabl=4 X 4\r\n");
    program.file("8/c.jpg", "this is not a picture");
    // Built with create so the note is added before the window shows and the first deal runs.
    auto w = create();
    w->addNote("Папка программы: /где-то");
    w->resize(1292, 900);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The first activation deals the resumed folder, which adds its own notes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->firstActivationDone(); }));
    // One more pass of the event loop before the status line is read.
    QApplication::processEvents();
    ASSERT_EQ(w->board().cells.size(), 16u);
    const QString status = w->statusText();
    for (const char* note : {"Папка программы: /где-то", "ShowCellFirstSec", "c.jpg"})
        EXPECT_TRUE(status.contains(QString::fromUtf8(note))) << note << " in: " << status.toStdString();
}

// The status line starts with the credit line, which names no made-up address.
TEST_F(MainWindowTest, TheCreditLineNamesTheMakersAndNoAddress)
{
    // Not shown: the credit line is there from the start.
    auto w = create();
    EXPECT_TRUE(w->statusText().startsWith("Зорилка ЮН v1.6")) << w->statusText().toStdString();
    EXPECT_FALSE(w->statusText().contains("@")) << w->statusText().toStdString();
}

TEST_F(MainWindowTest, ABadNumberIsNamedInTheStatusLineOnceAndTheGamePlays)
{
    program.pictures("5", {"a.jpg", "b.jpg"});
    // With ShowCellFirstSec unreadable the showing falls back to 10 seconds; LenColorLine's
    // negative value is named as well.
    program.settings("5", "ShowCellFirst=1\r\nShowCellFirstSec=abc\r\nLenColorLine=-5\r\n");
    program.pictures("6", {"a.jpg", "b.jpg"});
    auto w = open();
    play(*w, "5");
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_EQ(w->board().cells.size(), 4u);
    EXPECT_EQ(w->timer(1)->interval(), 10000);
    const QString status = w->statusText();
    EXPECT_TRUE(status.contains("ShowCellFirstSec") && status.contains("LenColorLine") &&
                status.contains(QDir::toNativeSeparators(program.folder("5"))))
        << status.toStdString();
    // A second start in the same folder does not repeat the note.
    play(*w, "5");
    EXPECT_FALSE(w->statusText().contains("ShowCellFirstSec")) << w->statusText().toStdString();
    play(*w, "6");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(w->board().cells.size(), 4u);
}

// A start that fails must not leave the last board to play on: its record
// would go into the new folder's settings.
TEST_F(MainWindowTest, AStartThatFailsLeavesNoPlayableBoard)
{
    program.pictures("5", {"a.jpg", "b.jpg"});
    program.pictures("6", {"a.jpg", "b.jpg"});
    // A settings file too large to read.
    QFile huge(program.folder("6") + "/sys.ini");
    // 65 MiB of settings in folder 6; open and resize must both succeed.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(65ll * 1024 * 1024));
    huge.close();
    auto w = open();
    play(*w, "5");
    // A game in folder 5 stands dealt before the failing start.
    ASSERT_EQ(w->board().cells.size(), 4u);
    play(*w, "6");
    ASSERT_EQ(boxes.size(), 1u);
    // The box's caption here is "error", not the one for too few pictures.
    EXPECT_EQ(boxes[0].caption, "error");
    EXPECT_TRUE(w->board().cells.empty());
    // Unlike the too-few-pictures case, the clock stops as well.
    EXPECT_FALSE(w->timer(2)->isActive());
}

TEST_F(MainWindowTest, TheStoredFolderIsResumedOnlyWhenAskedFor)
{
    program.pictures("3", {"x.jpg", "y.jpg"});
    struct Case {
        const char* what;
        QString settings;  // of folder 1; "-": no file at all
        bool dealt;
        const char* box;   // the caption of a box shown, or ""
    };
    // Only the last case asks for resuming and names a folder that exists.
    const Case cases[] = {
        {"no program settings", "-", false, ""},
        {"SaveFolderName absent", "pathfileGAME=" + program.folder("3") + "\r\n", false, ""},
        {"SaveFolderName 0", "SaveFolderName=0\r\npathfileGAME=" + program.folder("3") + "\r\n", false, ""},
        {"pathfileGAME пусто", "SaveFolderName=1\r\npathfileGAME=пусто\r\n", false, ""},
        {"pathfileGAME absent", "SaveFolderName=1\r\n", false, ""},
        {"a folder that is gone", "SaveFolderName=1\r\npathfileGAME=" + program.folder("gone") + "\r\n", false, ""},
        {"the folder of the last run", "SaveFolderName=1\r\npathfileGAME=" + program.folder("3") + "\r\n", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file from the case before is removed first, so "-" really means no file.
        QFile::remove(program.folder("1") + "/sys.ini");
        if (c.settings != "-")
            program.settings("1", c.settings);
        boxes.clear();
        auto w = open();
        QTest::qWait(20);
        EXPECT_TRUE(w->firstActivationDone());
        EXPECT_EQ(w->board().cells.size(), c.dealt ? 4u : 0u);
        // The first box's caption, or an empty string when none was shown.
        EXPECT_EQ(boxes.empty() ? QString() : boxes[0].caption, QString::fromUtf8(c.box));
        // The window stays usable: a folder button still deals.
        play(*w, "3");
        EXPECT_EQ(w->board().cells.size(), 4u);
    }
}

TEST_F(MainWindowTest, OnlyTheFirstActivationResumes)
{
    program.pictures("3", {"x.jpg", "y.jpg"});
    program.settings("1", "SaveFolderName=1\r\npathfileGAME=" + program.folder("3") + "\r\n");
    auto w = open();
    QTest::qWait(20);
    ASSERT_EQ(w->board().cells.size(), 4u);
    // One click on the resumed board, so a second deal would show as Clicks going back.
    click(*w, 0);
    ASSERT_EQ(w->board().Clicks, 1);
    w->hide();
    w->show();
    w->activateWindow();
    QTest::qWait(20);
    // Even calling the first activation outright does not deal again.
    w->FirstActivation();
    EXPECT_EQ(w->board().Clicks, 1);  // not dealt again
}

TEST_F(MainWindowTest, OpensMaximisedAndRestoresCentred)
{
    auto w = create();
    // Opened maximised; the exposure wait follows since open is not used.
    w->openMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_TRUE(w->isMaximized());
    const QRect desktop = w->screen()->availableGeometry();
    const int menu = w->menuBar()->sizeHint().height();
    const QSize border = w->frameGeometry().size() - w->geometry().size();
    // The minimum is 1292 wide and 859 less the menu bar high, cut down to what the desktop leaves
    // inside the window's frame.
    EXPECT_EQ(w->minimumSize(), QSize(1292, 859 - menu).boundedTo(desktop.size() - border));
    w->showNormal();
    QTest::qWait(20);
    // Centred as far as the window's own frame, which the platform adds, allows.
    const QRect frame = w->frameGeometry();
    // The gaps left and right of the frame may differ by the frame's width plus a pixel; the same
    // holds top and bottom.
    EXPECT_LE(std::abs((frame.left() - desktop.left()) - (desktop.right() - frame.right())), border.width() + 1);
    EXPECT_LE(std::abs((frame.top() - desktop.top()) - (desktop.bottom() - frame.bottom())), border.height() + 1);
    EXPECT_LT(frame.width(), 1292);  // restored, not maximised
}

TEST_F(MainWindowTest, AHiddenProgressLineLeavesItsHeightToTheStripAndBoard)
{
    program.pictures("5", {"a.jpg", "b.jpg"});
    auto w = open();
    const int client = w->centralWidget()->height();
    // The client height is shared by the top bar, the progress line and the strip.
    EXPECT_EQ(w->folderStrip()->height(), client - MainWindow::TopBarHeight - MainWindow::GaugeHeight);
    // Written after the window opened; the folder's settings are read when the game starts.
    program.settings("5", "ShowProgress=0\r\n");
    play(*w, "5");
    EXPECT_TRUE(w->gauge()->isHidden());
    EXPECT_EQ(w->folderStrip()->height(), client - MainWindow::TopBarHeight);
    GeometryInput in;
    in.W = w->outerWidth();
    in.SH = client - MainWindow::TopBarHeight;
    // The board is laid out with the strip's larger height.
    EXPECT_EQ(w->boardView()->boardGeometry().frame(), BoardGeometry(in).frame());
}

}  // namespace
