// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The parent's window in the program: opened from the "Файл" menu, a folder
// made from a phone's photos, and then the child plays it in both games.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

#include "TestProgram.h"
#include "WordWindow.h"
#include "memory/ui/BoardView.h"
#include "support/FakeSpeechMaker.h"
#include "support/WordHand.h"
#include "word/TileMoves.h"
#include "workshop/ui/WorkshopWindow.h"

using namespace zk;
using namespace zk::fixture;

namespace {

// Drives the main window through the parent's workshop modal. A stub chooser hands over fixed
// phone files, the workshop copies them into a new folder, and names are typed in it. After the
// modal closes, the tests check what the program plays: memory-game cells, a word built from the
// tiles, a sound when a cell opens, and the game clock. The jpeg, turnedRight and typeName helpers
// feed this path. In each test, `whenModal` gets its callback before the Workshop menu item is
// triggered, and the checks on what the callback captured come after the trigger returns.
QByteArray jpeg(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// `jpeg` with an EXIF block whose only entry is orientation 6 (turn right).
QByteArray turnedRight(const QByteArray& jpeg)
{
    // The explicit length 26 is needed because the literal holds NUL bytes; without it QByteArray
    // would stop at the first `\0`.
    const QByteArray tiff("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 26);
    // The six-byte header is sized explicitly for the same reason, since it ends in two NULs.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The APP1 length is big-endian and counts its own two bytes. The payload is 6 + 26 = 32
    // bytes, so the length is 34, written as 0x00 then 0x22; `char()` keeps only the low byte of
    // each shift.
    segment += char((payload.size() + 2) >> 8);
    segment += char(payload.size() + 2);
    // The segment goes right after the two-byte JPEG start-of-image marker, so it precedes every
    // segment the encoder wrote.
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

// Ignores the parent widget and returns the same fixed list of paths on every call.
class PhoneChooser final : public PictureChooser {
public:
    explicit PhoneChooser(QStringList files) : files_(std::move(files)) {}
    QStringList choose(QWidget*) override { return files_; }

private:
    QStringList files_;
};

// An ASSERT failure here returns only from this helper, and the calling test runs on. `textEdited`
// is emitted by hand because `setText` does not emit it.
void typeName(WorkshopWindow& window, const QString& picture, const QString& name)
{
    ASSERT_TRUE(window.selectPicture(picture));
    auto* edit = window.findChild<QLineEdit*>("nameEdit");
    edit->setText(name);
    emit edit->textEdited(name);
    QTest::mouseClick(window.findChild<QPushButton*>("renameButton"), Qt::LeftButton);
}

TEST(WorkshopProgram, AFolderMadeFromAPhoneIsDealtAndItsNamesAreBuilt)
{
    ProgramFolder program;
    program.settings("1", "MenuOFF=0\r\n");
    QTemporaryDir phone;
    // Both files get identical bytes, so the second is expected in the report as the same picture.
    const QByteArray photo = turnedRight(jpeg({400, 300}, Qt::blue));
    auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(phone.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put("IMG_0001.JPG", photo);
    put("IMG_0001 (2).JPG", photo);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        // A half-transparent PNG. It is later selected as "sun.jpg", and the folder is expected to
        // hold only .jpg files.
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(QColor(255, 0, 0, 128));
        image.save(&b, "PNG");
    }
    put("sun.png", png);
    // Carries a .jpg suffix but is plain text; the report is expected to name it as not a picture.
    put("note.jpg", "a text file, not a photo");

    std::vector<Box> boxes;
    TestServices doubles;
    doubles.messages = std::make_unique<test::ShownBoxes>(&boxes);
    doubles.chooser = std::make_unique<PhoneChooser>(
        QStringList{phone.filePath("IMG_0001.JPG"), phone.filePath("IMG_0001 (2).JPG"), phone.filePath("sun.png"),
                    phone.filePath("note.jpg")});
    auto w = buildWindow(program.path(), std::move(doubles));
    showAtDesignSize(*w);

    QString made, report;
    whenModal([&](QWidget* modal) {
        auto* window = qobject_cast<WorkshopWindow*>(modal);
        ASSERT_TRUE(window);
        made = window->folder();
        QSignalSpy finished(window, &WorkshopWindow::copyFinished);
        QTest::mouseClick(window->findChild<QPushButton*>("addButton"), Qt::LeftButton);
        // The spy runs the event loop for up to 10000 ms until the copy signals its end; only then
        // is the report read.
        EXPECT_TRUE(finished.wait(10000));
        report = window->lastReport();
        typeName(*window, "IMG_0001.jpg", "кот");
        typeName(*window, "sun.jpg", "солнце");
        auto* backs = window->findChild<QComboBox*>("backChoice");
        // Emitted with the index that `findText` returns for the label, as a user's pick in the
        // combo would be.
        emit backs->activated(backs->findText("Картинка: кот"));
        QTest::mouseClick(window->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    });
    w->commands().menu().item(MenuItem::Workshop)->trigger();

    // Folder "1" already exists from the settings written above; the new folder is expected as
    // "2".
    EXPECT_EQ(made, program.folder("2"));
    EXPECT_TRUE(report.contains("Добавлено картинок: 2.")) << report.toStdString();
    EXPECT_TRUE(report.contains("IMG_0001 (2).JPG — та же картинка")) << report.toStdString();
    EXPECT_TRUE(report.contains("note.jpg — это не картинка")) << report.toStdString();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    // Four files were chosen but only the three listed JPGs are expected: the duplicate and the
    // text file add nothing.
    EXPECT_EQ(files::list(made, "*.jpg"), QStringList({"1.jpg", "кот.jpg", "солнце.jpg"}));

    // Closing with changes started the memory game in the new folder.
    EXPECT_EQ(w->folders().GameFolder, made);
    // Four cells means two pairs, one for each named picture.
    ASSERT_EQ(w->board().cells.size(), 4u);
    QStringList dealt;
    for (const Cell& c : w->board().cells)
        dealt << c.name;
    dealt.sort();
    EXPECT_EQ(dealt, QStringList({"кот.jpg", "кот.jpg", "солнце.jpg", "солнце.jpg"}));

    // The same folder as a word game: the child builds one of the names.
    IniFile(made + "/sys.ini").write("SETTINGS", {{"DivineWord", "1"}, {"DivineWordLet", "1"}, {"Click1", "1"},
                                                  {"DivineSoundFirstPicture", "0"}});
    // The rerun reads the rewritten sys.ini. The word may be either name, so both are accepted.
    w->ActionRunExecute();
    WordGame& game = *w->word();
    const QString word = game.task().TaskWord;
    EXPECT_TRUE(word == "КОТ" || word == "СОЛНЦЕ") << word.toStdString();
    for (const QString& part : game.task().WordParts) {
        // Stopping the timer makes each click a single-click move (Click1=1) rather than the
        // second half of a double click.
        game.doubleClickTimer().stop();
        const int n = test::tileOf(game, part);
        // `tileOf` returns 0 when no off-board tile shows the part.
        ASSERT_NE(n, 0) << part.toStdString();
        test::clickTile(game, n);
    }
    EXPECT_TRUE(game.boardDone());
    EXPECT_EQ(BoardWord(game.tray()), word);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
}

TEST(WorkshopProgram, WhileTheParentsWindowIsOpenTheGamesClockStandsStill)
{
    ProgramFolder program;
    program.settings("1", "MenuOFF=0\r\n");
    program.pictures("1", {"a.jpg", "b.jpg"});
    auto w = buildWindow(program.path(), TestServices());
    showAtDesignSize(*w);
    w->folders().PendingFolder = program.folder("1");
    w->ActionRunExecute();
    ASSERT_EQ(w->board().cells.size(), 4u);
    // Waiting just over a second makes sure the clock has ticked at least once before the modal
    // opens.
    QTest::qWait(1100);
    ASSERT_GE(w->board().ElapsedSeconds, 1);

    int before = -1, during = -1;
    whenModal([&](QWidget* modal) {
        before = w->board().ElapsedSeconds;
        // 2100 ms spans two ticks, so an unchanged value shows the clock held while the modal was
        // open.
        QTest::qWait(2100);  // two ticks of the clock
        during = w->board().ElapsedSeconds;
        QTest::mouseClick(modal->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    });
    w->commands().menu().item(MenuItem::Workshop)->trigger();
    EXPECT_EQ(during, before);
    // Back in the game, the clock goes on from where it stood.
    EXPECT_EQ(w->board().ElapsedSeconds, before);
    // After the modal closes, the clock must reach `before + 1` within 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->board().ElapsedSeconds == before + 1; }, 2000));
}

TEST(WorkshopProgram, AParentWithoutAMicrophoneNamesAPictureAndTheMemoryGameSaysIt)
{
    ProgramFolder program;
    program.settings("1", "MenuOFF=0\r\n");
    QTemporaryDir phone;
    // Two different colours, so neither photo is treated as a copy of the other.
    for (const auto& [name, colour] : {std::pair{"IMG_0001.JPG", QColor(Qt::blue)}, {"IMG_0002.JPG", QColor(Qt::red)}}) {
        QFile f(phone.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg({400, 300}, colour));
    }
    std::vector<Box> boxes;
    TestServices doubles;
    doubles.messages = std::make_unique<test::ShownBoxes>(&boxes);
    doubles.chooser = std::make_unique<PhoneChooser>(
        QStringList{phone.filePath("IMG_0001.JPG"), phone.filePath("IMG_0002.JPG")});
    doubles.speech = std::make_unique<test::FakeSpeechMaker>();
    auto log = std::make_unique<test::PlayLog>();
    // The reference is taken before the `unique_ptr` is moved into `doubles`, and stays usable for
    // reading what was played.
    test::PlayLog& played = *log;
    doubles.sound = std::move(log);
    doubles.sleeper = std::make_unique<test::Quiet>();
    auto w = buildWindow(program.path(), std::move(doubles));
    showAtDesignSize(*w);

    whenModal([&](QWidget* modal) {
        auto* window = qobject_cast<WorkshopWindow*>(modal);
        ASSERT_TRUE(window);
        QSignalSpy finished(window, &WorkshopWindow::copyFinished);
        QTest::mouseClick(window->findChild<QPushButton*>("addButton"), Qt::LeftButton);
        EXPECT_TRUE(finished.wait(10000));
        typeName(*window, "IMG_0001.jpg", "кот");
        typeName(*window, "IMG_0002.jpg", "лиса");
        QTest::mouseClick(window->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    });
    w->commands().menu().item(MenuItem::Workshop)->trigger();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();

    // The memory game in the new folder: opening the cat says the made word.
    ASSERT_EQ(w->board().cells.size(), 4u);
    int cat = -1;
    // If both cells hold "кот.jpg", the loop keeps the later index; either one serves the press.
    for (int k = 0; k < int(w->board().cells.size()); ++k)
        if (w->board().cells[std::size_t(k)].name == "кот.jpg")
            cat = k;
    ASSERT_GE(cat, 0);
    // Cleared so the check sees only the sounds of the cell press.
    played.played.clear();
    w->boardView()->pressCell(cat);
    EXPECT_EQ(played.played, QStringList({"кот.wav"}));
}

}  // namespace
