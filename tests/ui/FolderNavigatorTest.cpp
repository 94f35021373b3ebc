// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The folder strip's rules on a plain widget: marks, preview, clicks.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "folders/ui/FolderNavigator.h"
#include "folders/ui/FolderPreviewPanel.h"
#include "folders/ui/FolderStrip.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/media/CardBack.h"
#include "platform/media/PictureDecoder.h"

using namespace zk;

namespace {

// The strip sits 41 pixels down in a 1274 x 799 root. The preview tests place the panel from these
// numbers: a button's panel top is kStripTop plus the button's y, and a low button's panel ends at
// the strip's bottom, 41 + 748 - 208 = 581.
constexpr int kStripTop = 41;
constexpr int kStripHeight = 748;

// Runs a real FolderNavigator over a FolderStrip in a bare root widget, with its own temporary
// program folder, folder state, history and file decoder, so that each rule can be driven by
// direct calls or by mouse events.
class FolderNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before any of the widgets below exist.
        ASSERT_TRUE(program_.isValid());
        folders_ = FolderState::startingIn(program_.path());
        root_.resize(1274, 799);
        strip_ = new FolderStrip(&root_);
        strip_->setGeometry(0, kStripTop, FolderStrip::Width, kStripHeight);
        // The strip must exist before the navigator is built, which is handed the strip and
        // references to the fixture's folder state, history and decoder.
        nav_ = std::make_unique<FolderNavigator>(strip_, &root_, folders_, history_, decoder_);
        // The panel belongs to the navigator; the fixture only keeps the pointer.
        panel_ = nav_->previewPanel();
    }

    // Plain joining with "/"; a test that wants a folder outside the program folder passes its own
    // absolute path to play instead.
    QString path(const QString& rel) const { return program_.path() + "/" + rel; }

    // Pictures drawn on the spot; other names get the given bytes.
    void pictures(const QString& folder, const QStringList& names, const QByteArray& bytes = {})
    {
        // With bytes given, every name gets those bytes whatever its extension, which makes files
        // that cannot be decoded.
        QDir().mkpath(path(folder));
        for (const QString& n : names) {
            const QString file = path(folder) + "/" + n;
            if (!bytes.isEmpty()) {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
                continue;
            }
            // A 40 x 30 picture, red when the name starts with 'a', otherwise blue; it is written
            // as BMP only for names ending in "bmp", so "c.png" and "1.JPG" hold JPG data.
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(n.startsWith('a') ? Qt::red : Qt::blue);
            ASSERT_TRUE(img.save(file, n.endsWith("bmp") ? "BMP" : "JPG"));
        }
    }
    void settings(const QString& folder, const QString& lines)
    {
        QDir().mkpath(path(folder));
        // Opening WriteOnly truncates, so a second call replaces the folder's settings rather than
        // adding to them.
        QFile f(path(folder) + "/sys.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp1251::encode("[SETTINGS]\r\n" + lines));
    }

    // The game start as far as the strip sees it.
    void play(const QString& gameFolder)
    {
        // Hiding first matters: as MoveOutsideHidesFirstAndReleasesSecond shows, a preview hidden
        // this way does not reappear on the next hover of the same folder.
        nav_->hidePreview();
        folders_.GameFolder = gameFolder;
        nav_->markCurrentFolder();
    }

    FolderButton* folderButton(const QString& caption) const
    {
        // The last page is not searched, and the first button with the caption wins; history
        // buttons are reached through historyButton instead.
        for (int p = 0; p < FolderStrip::PageCount - 1; ++p)
            for (int i = 0; i < FolderStrip::ButtonsPerPage; ++i)
                if (strip_->button(p, i)->text() == caption)
                    return strip_->button(p, i);
        return nullptr;
    }

    // "red_" for red underlined, "black", "white" or "white_".
    static std::string look(const FolderButton* b)
    {
        // Any colour other than red, white or black reads "other"; an underline adds "_", so a red
        // underlined caption gives "red_".
        std::string s = b->captionColor() == QColor(Qt::red)     ? "red"
                        : b->captionColor() == QColor(Qt::white) ? "white"
                        : b->captionColor() == QColor(Qt::black) ? "black"
                                                                 : "other";
        return b->underlined() ? s + "_" : s;
    }

    int markedCount() const
    {
        int n = 0;
        // A button both red and underlined counts once; history buttons are counted too, so one
        // played folder gives 2, its page button and its history entry.
        for (FolderButton* b : strip_->allButtons())
            n += b->underlined() || b->captionColor() == QColor(Qt::red);
        return n;
    }

    // isHidden rather than isVisible, because most tests never show root_ and isVisible would then
    // be false for any panel.
    bool shown() const { return !panel_->isHidden(); }

    QTemporaryDir program_;
    FolderState folders_;
    HistoryList history_;
    FilePictureDecoder decoder_;
    QWidget root_;
    FolderStrip* strip_ = nullptr;
    // Declared after the state it refers to, so it is destroyed before that state; root_ goes
    // after it and takes the strip, a child, with it.
    std::unique_ptr<FolderNavigator> nav_;
    FolderPreviewPanel* panel_ = nullptr;
};

// The style caches a button's bevel per palette, so a palette changed at
// each game start would fill that cache game after game.
TEST_F(FolderNavigatorTest, MarkingFoldersGameAfterGameKeepsEveryButtonsPaletteAndStillDrawsTheMarkRed)
{
    std::vector<qint64> keys;
    // A palette's cache key changes whenever the palette is changed, so equal keys afterwards mean
    // no game start touched any button's palette.
    for (FolderButton* b : strip_->allButtons())
        keys.push_back(b->palette().cacheKey());
    for (int game = 0; game < 6; ++game)
        play(path(game % 2 ? "A0" : "3"));
    std::vector<qint64> after;
    for (FolderButton* b : strip_->allButtons())
        after.push_back(b->palette().cacheKey());
    EXPECT_EQ(after, keys);

    const auto redPixels = [](FolderButton* b) {
        // Counts exactly pure red pixels of a 60 x 30 grab; an unmarked caption is drawn without
        // them.
        b->resize(60, 30);
        const QImage img = b->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == QColor(Qt::red);
        return n;
    };
    EXPECT_GT(redPixels(folderButton("A0")), 10);
    EXPECT_EQ(redPixels(folderButton("3")), 0);
}

TEST_F(FolderNavigatorTest, MarksThePlayedFolderOnItsPageAndInTheHistory)
{
    play(path("5"));
    EXPECT_EQ(look(folderButton("5")), "red_");
    EXPECT_EQ(strip_->historyButton(0)->text(), "5");
    EXPECT_EQ(look(strip_->historyButton(0)), "red_");
    EXPECT_EQ(markedCount(), 2);

    // Hand-set looks: a white button that is not marked stays white, and a white underlined one
    // loses only its underline when another folder is played.
    folderButton("A5")->setLook(Qt::white, false);
    folderButton("7")->setLook(Qt::white, true);
    play(path("A3"));
    EXPECT_EQ(look(folderButton("5")), "black");
    EXPECT_EQ(look(folderButton("A3")), "red_");
    EXPECT_EQ(look(folderButton("A5")), "white");
    EXPECT_EQ(look(folderButton("7")), "white");
    EXPECT_EQ(strip_->historyButton(0)->text(), "A3");
    EXPECT_EQ(look(strip_->historyButton(0)), "red_");
    EXPECT_EQ(strip_->historyButton(1)->text(), "5");
    EXPECT_EQ(look(strip_->historyButton(1)), "black");
    EXPECT_EQ(markedCount(), 2);

    // A white folder played turns red; the next game leaves it black.
    play(path("A5"));
    EXPECT_EQ(look(folderButton("A5")), "red_");
    play(path("5"));
    EXPECT_EQ(look(folderButton("A5")), "black");
    // The history holds the most recent first; the fourth slot is still free.
    EXPECT_EQ((QStringList{history_.at(0), history_.at(1), history_.at(2), history_.at(3)}),
              (QStringList{"5", "A5", "A3", ""}));

    // A folder outside the program folder is neither marked nor kept.
    play("/somewhere/else/5");
    EXPECT_EQ(markedCount(), 0);
    EXPECT_EQ(history_.at(0), "5");
    EXPECT_EQ(history_.at(3), "");
}

TEST_F(FolderNavigatorTest, HistoryEntryWithBackslashesStartsItsFolder)
{
    QDir().mkpath(path("A0/Звери"));
    history_.set(0, "3");
    // The stored entry keeps its backslashes and the button shows it that way; after the game the
    // entry is stored again with "/", once, in slot 0.
    history_.set(1, "A0\\Звери");
    nav_->refreshHistory();
    ASSERT_EQ(strip_->historyButton(1)->text(), "A0\\Звери");

    nav_->buttonClicked(strip_->historyButton(1));
    EXPECT_TRUE(files::dirExists(folders_.PendingFolder)) << folders_.PendingFolder.toStdString();
    play(folders_.PendingFolder);

    EXPECT_EQ(history_.at(0), "A0/Звери");
    EXPECT_EQ(history_.at(1), "3");
    EXPECT_EQ(history_.at(2), "");
    EXPECT_EQ(look(strip_->historyButton(0)), "red_");
    // Playing a subfolder marks only its history entry, not the button of the folder it lies in.
    EXPECT_EQ(look(folderButton("A0")), "black");
    EXPECT_EQ(markedCount(), 1);
}

TEST_F(FolderNavigatorTest, HoverShowsThePreviewOfTheFolder)
{
    pictures("7", {"1.jpg", "a.jpg", "b.bmp", "c.png"});
    settings("7", "CellTabl=4 X 5\r\nDescription=Звери леса\r\n");
    FolderButton* seven = folderButton("7");

    // Of the four files, two are counted; the first and last previews come from a.jpg and b.bmp,
    // while "1.jpg" and "c.png" are not counted.
    nav_->buttonHovered(seven);
    ASSERT_TRUE(shown());
    EXPECT_EQ(nav_->previewFolder(), path("7"));
    EXPECT_EQ(panel_->geometry(), QRect(89, kStripTop + seven->y(), 286, 208));
    EXPECT_EQ(panel_->folderLabel()->text(), "Папка: \"7\"");
    EXPECT_EQ(panel_->gameLabel()->text(), "Игра: 4 X 5");
    EXPECT_EQ(panel_->countLabel()->text(), "Файлов: 2");
    EXPECT_EQ(panel_->descriptionLabel()->text(), "Звери леса");
    const QImage first = panel_->firstImage()->image();
    const QImage last = panel_->lastImage()->image();
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(last.isNull());
    EXPECT_GT(qRed(first.pixel(first.width() / 2, first.height() / 2)), 200);  // a.jpg is red
    EXPECT_GT(qBlue(last.pixel(last.width() / 2, last.height() / 2)), 200);    // b.bmp is blue
    EXPECT_EQ(look(seven), "black");
    // seven's y is 217 here, so the panel's top is 41 + 217.
    EXPECT_EQ(panel_->geometry().y(), kStripTop + 217);

    // A folder that does not exist: default game, the card back twice, and
    // its button turns white. Low buttons keep the panel within the strip.
    nav_->backgroundHovered();
    nav_->backgroundHovered();
    FolderButton* twenty = folderButton("20");
    nav_->buttonHovered(twenty);
    ASSERT_TRUE(shown());
    EXPECT_EQ(panel_->geometry().y(), kStripTop + kStripHeight - 208);
    EXPECT_EQ(panel_->gameLabel()->text(), "Игра: 2 X 2");
    EXPECT_EQ(panel_->countLabel()->text(), "Файлов: 0");
    EXPECT_EQ(panel_->descriptionLabel()->text(), "");
    EXPECT_EQ(panel_->firstImage()->image(), BuiltInCardBack(160));
    EXPECT_EQ(panel_->lastImage()->image(), BuiltInCardBack(160));
    EXPECT_EQ(look(twenty), "white");

    // The word game's kind wins over the grid.
    nav_->backgroundHovered();
    nav_->backgroundHovered();
    // With DivineWord=1 the word game's label replaces "4 X 5".
    settings("B2", "CellTabl=4 X 5\r\nDivineWord=1\r\n");
    nav_->buttonHovered(folderButton("B2"));
    EXPECT_EQ(panel_->gameLabel()->text(), "Игра: Зорилка слово");
}

TEST_F(FolderNavigatorTest, OnlyCardBackCountsNothing)
{
    // Only "1.jpg"-named files, so nothing is counted; the hover turns the played, underlined
    // button white, and the next game removes the underline but keeps the white.
    pictures("9", {"1.jpg", "1.JPG"});
    play(path("9"));
    nav_->buttonHovered(folderButton("9"));
    EXPECT_EQ(panel_->countLabel()->text(), "Файлов: 0");
    EXPECT_EQ(look(folderButton("9")), "white_");
    play(path("5"));
    EXPECT_EQ(look(folderButton("9")), "white");
}

TEST_F(FolderNavigatorTest, PhonePhotosInUpperCaseAreCountedAndShown)
{
    // Upper- and mixed-case extensions count like lower case; "1.JPG" is still left out.
    pictures("9", {"1.JPG", "IMG_0001.JPG", "IMG_0002.Jpg"});
    nav_->buttonHovered(folderButton("9"));
    EXPECT_EQ(panel_->countLabel()->text(), "Файлов: 2");
    EXPECT_NE(panel_->firstImage()->image(), BuiltInCardBack(160));
    EXPECT_NE(panel_->lastImage()->image(), BuiltInCardBack(160));
    EXPECT_EQ(look(folderButton("9")), "black");
}

TEST_F(FolderNavigatorTest, UndecodablePictureShowsTheCardBack)
{
    // Undecodable files are still counted by name and show the card back, and the button stays
    // black: white is kept for folders with nothing counted.
    pictures("4", {"a.jpg", "b.bmp"}, "not a picture");
    nav_->buttonHovered(folderButton("4"));
    ASSERT_TRUE(shown());
    EXPECT_EQ(panel_->countLabel()->text(), "Файлов: 2");
    EXPECT_EQ(panel_->firstImage()->image(), BuiltInCardBack(160));
    EXPECT_EQ(panel_->lastImage()->image(), BuiltInCardBack(160));
    EXPECT_EQ(look(folderButton("4")), "black");
}

TEST_F(FolderNavigatorTest, MoveOutsideHidesFirstAndReleasesSecond)
{
    FolderButton* three = folderButton("3");
    nav_->buttonHovered(three);
    ASSERT_TRUE(shown());

    // The folder stays held after one move off the buttons, so hovering the same button again
    // shows nothing.
    nav_->backgroundHovered();
    EXPECT_FALSE(shown());
    EXPECT_EQ(nav_->previewFolder(), path("3"));
    nav_->buttonHovered(three);
    EXPECT_FALSE(shown());

    nav_->backgroundHovered();
    EXPECT_EQ(nav_->previewFolder(), "???");
    nav_->buttonHovered(three);
    EXPECT_TRUE(shown());

    // The panel's own moves and a game start hide it the same way.
    emit panel_->hovered();
    EXPECT_FALSE(shown());
    // A different folder shows at once, even though "3" was never released.
    nav_->buttonHovered(folderButton("4"));
    EXPECT_TRUE(shown());
    nav_->hidePreview();
    EXPECT_FALSE(shown());
    nav_->buttonHovered(folderButton("4"));
    EXPECT_FALSE(shown());

    // An empty history entry hides it without releasing.
    nav_->backgroundHovered();
    nav_->buttonHovered(three);
    ASSERT_TRUE(shown());
    // An empty history entry hides the panel but keeps "3" held.
    nav_->buttonHovered(strip_->historyButton(5));
    EXPECT_FALSE(shown());
    EXPECT_EQ(nav_->previewFolder(), path("3"));
}

TEST_F(FolderNavigatorTest, ClickChoosesTheFolderAndStartsAGame)
{
    std::vector<std::string> events;
    QObject::connect(nav_.get(), &FolderNavigator::progressRestart, [&] {
        events.push_back("restart " + folders_.PendingFolder.toStdString());
    });
    QObject::connect(nav_.get(), &FolderNavigator::startGame, [&] {
        events.push_back("start " + folders_.PendingFolder.toStdString());
    });

    nav_->buttonClicked(folderButton("C7"));
    EXPECT_EQ(folders_.PendingFolder, path("C7"));
    // progressRestart fires before PendingFolder is set, so it sees it empty; startGame fires
    // after and sees the chosen folder.
    EXPECT_EQ(events, (std::vector<std::string>{"restart ", "start " + path("C7").toStdString()}));

    // A free history entry only hides the preview.
    events.clear();
    folders_.PendingFolder.clear();
    nav_->buttonHovered(folderButton("C7"));
    ASSERT_TRUE(shown());
    // history_ is untouched here, so slot 0 is free: the click hides the preview and emits
    // nothing.
    nav_->buttonClicked(strip_->historyButton(0));
    EXPECT_FALSE(shown());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(folders_.PendingFolder.isEmpty());
}

TEST_F(FolderNavigatorTest, MouseEventsReachTheRules)
{
    // Real mouse events need a shown, exposed window, unlike the direct calls of the tests above.
    root_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root_));
    QSignalSpy starts(nav_.get(), &FolderNavigator::startGame);
    FolderButton* two = folderButton("2");

    QTest::mouseMove(two, QPoint(14, 14));
    EXPECT_TRUE(shown());
    EXPECT_EQ(nav_->previewFolder(), path("2"));

    // Beside the buttons, on the page.
    QWidget* page = strip_->pages()->currentWidget();
    // A point 34 pixels right of the button's left edge, on the page beside the button rather than
    // on it.
    QTest::mouseMove(page, QPoint(two->x() + 34, two->y() + 14));
    EXPECT_FALSE(shown());
    EXPECT_EQ(nav_->previewFolder(), path("2"));  // one move hides, it does not release
    QTest::mouseMove(two, QPoint(10, 10));
    EXPECT_FALSE(shown());
    QTest::mouseMove(page, QPoint(two->x() + 36, two->y() + 4));
    QTest::mouseMove(two, QPoint(14, 14));
    EXPECT_TRUE(shown());

    // Over one of the panel's controls.
    QTest::mouseMove(panel_->countLabel(), QPoint(3, 3));
    EXPECT_FALSE(shown());
    EXPECT_EQ(nav_->previewFolder(), path("2"));

    QTest::mouseClick(two, Qt::LeftButton);
    EXPECT_EQ(starts.count(), 1);
    EXPECT_EQ(folders_.PendingFolder, path("2"));
}

}  // namespace

namespace {

// On a low screen the buttons get lower, and once they are, their captions
// smaller, on every page the child turns to, marked buttons included.
TEST_F(FolderNavigatorTest, SqueezedButtonsOnALowPageGetTheSmallerCaption)
{
    root_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root_));
    // The strip grows or shrinks by the page's shortfall to bring the current page to exactly 400
    // pixels; processEvents lets the layout apply it before the check.
    auto pageHeight = [&] { return strip_->pages()->currentWidget()->height(); };
    strip_->resize(FolderStrip::Width, strip_->height() + 400 - pageHeight());
    QCoreApplication::processEvents();
    ASSERT_EQ(pageHeight(), 400);
    pictures("3", {"a.jpg"});
    play(path("3"));  // "3" red and underlined
    // The first, a middle and the last page are each shown in turn, since every page's buttons
    // must be squeezed once it is shown.
    for (int page : {0, 2, FolderStrip::PageCount - 1}) {
        strip_->pages()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        ASSERT_EQ(pageHeight(), 400) << page;
        for (int i = 0; i < FolderStrip::ButtonsPerPage; ++i) {
            const FolderButton* b = strip_->button(page, i);
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_EQ(b->height(), 17);
            EXPECT_EQ(b->font().pixelSize(), 9);
        }
    }
    // The smaller caption does not undo the played folder's mark.
    EXPECT_EQ(look(folderButton("3")), "red_");
}

}  // namespace
