// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The parent's window, scripted: a folder made from a phone's photos,
// pictures renamed, a card back chosen, the window closed.
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "memory/Deal.h"
#include "platform/Ini.h"
#include "platform/PictureFormat.h"
#include "platform/PictureNames.h"
#include "platform/media/JpegPictureMaker.h"
#include "platform/media/PictureDecoder.h"
#include "platform/media/ThumbnailStore.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserMessages.h"
#include "workshop/ImportJob.h"
#include "workshop/ui/WorkshopWindow.h"
#include "support/PictureBytes.h"
#include "support/SlowMaker.h"
#include "support/ShownBoxes.h"

#include <thread>

using namespace zk;

namespace {

// Writes only the low two bytes of `v`, low byte first, and drops the rest. For 0x0112 it appends
// 0x12 and then 0x01. The TIFF block below declares little-endian order ("II"), so every value
// goes through here, and a 32-bit field takes two calls, low half first.
void put16(QByteArray& bytes, quint32 v)
{
    bytes += char(v);
    bytes += char(v >> 8);
}

// `jpeg` with an EXIF block whose only entry is the orientation.
QByteArray withOrientation(const QByteArray& jpeg, int orientation)
{
    // The TIFF header is the byte-order mark, the 42 marker and a 32-bit offset of 8 to the first
    // directory, which is where the next bytes start. The directory holds one entry: tag 0x0112,
    // type 3 (one 16-bit value), count 1, and the value padded to four bytes. A zero offset then
    // means no further directory. That makes 26 bytes in all.
    QByteArray tiff("II");
    put16(tiff, 42);
    put16(tiff, 8);
    put16(tiff, 0);
    put16(tiff, 1);
    put16(tiff, 0x0112);
    put16(tiff, 3);
    put16(tiff, 1);
    put16(tiff, 0);
    put16(tiff, quint32(orientation));
    put16(tiff, 0);
    put16(tiff, 0);
    put16(tiff, 0);
    // The APP1 payload is the six-byte "Exif" header followed by the TIFF block, 6 + 26 = 32
    // bytes.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // A JPEG segment length is big-endian and counts its own two bytes, so 32 + 2 = 34 is written
    // as 0x00, 0x22.
    segment += char((payload.size() + 2) >> 8);
    segment += char(payload.size() + 2);
    // The segment goes right after the two-byte start-of-image marker, ahead of everything the
    // encoder wrote.
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

using test::picture;

// Creates the missing parent folders first, so a path such as "2/1.jpg" under a fresh temporary
// folder can be written. A file that cannot be opened fails the running test.
void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns an empty array when the file cannot be opened, so a comparison with real bytes then
// fails instead of stopping the test.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Types `text` key by key as a keyboard with a Russian layout would; QTest's
// own keyClicks knows ASCII only.
void type(QWidget* widget, const QString& text)
{
    // Each character goes out as a press and a release that carry it as the event text with no key
    // code, and a line edit inserts that text. No modifiers are set.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Stands in for the file dialog. It hands back whatever the test put in `files` and counts each
// time the window asked, so a test can prove the dialog was never used.
class ScriptedChooser final : public PictureChooser {
public:
    QStringList choose(QWidget*) override
    {
        ++asked;
        return files;
    }
    QStringList files;
    int asked = 0;
};

// Reads the middle pixel. A null image gives 0, so a colour check then reads zero channels and
// fails instead of reading outside the image.
QRgb centreOf(const QImage& image) { return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2); }

// Keeps every URL the window asks to open instead of launching anything, so the tests can compare
// the list.
class RecordedOpener final : public UrlOpener {
public:
    void open(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;
};

class WorkshopWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.isValid() && phone_.isValid() && home_.isValid());
        oldData_ = qgetenv("XDG_DATA_HOME");
        // The freedesktop trash lives in $XDG_DATA_HOME/Trash, so pointing the variable at `home_`
        // makes trashed files countable under home_/Trash/files. The old value is kept in oldData_
        // and put back in TearDown.
        qputenv("XDG_DATA_HOME", home_.path().toUtf8());  // the trash
        // Folder 1 gets a settings file as the common folder. The first test checks later that its
        // MenuOFF value was left alone.
        put(path("1/sys.ini"), "[SETTINGS]\r\nMenuOFF=0\r\n");
        put(path("2/1.jpg"), picture({8, 8}, Qt::green, "JPG"));  // a card back alone: still free
        // Folder 3 starts with one picture, a.jpg, which the drop test and the Enter test build
        // on.
        put(path("3/a.jpg"), picture({8, 8}, Qt::red, "JPG"));
        services_.programFolder = program_.path();
        // Starting on folder 1 is what makes the first test's window offer a free folder instead.
        services_.currentFolder = path("1");
        services_.thumbnails = &decoder_;
        services_.maker = &maker_;
        services_.keeper = &keeper_;
        services_.chooser = &chooser_;
        services_.opener = &opener_;
    }
    void TearDown() override
    {
        // Waits up to ten seconds for background import jobs before the environment is restored
        // and the members, the temporary folders among them, are destroyed.
        EXPECT_TRUE(ImportJob::waitForAll(10000));
        qputenv("XDG_DATA_HOME", oldData_);
    }

    // Drops `paths` on the window and waits for the copy's end.
    static void dropAndWait(WorkshopWindow& window, const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        // A drop reaches the widget that took the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The spy exists before the drop is sent, so a copyFinished emitted while the drop is
        // still being handled is counted too. The wait fails the test after ten seconds.
        QSignalSpy finished(&window, &WorkshopWindow::copyFinished);
        QApplication::sendEvent(&window, &drop);
        ASSERT_TRUE(finished.wait(10000));
    }

    // Joins `rel` to the program folder with a forward slash, which Qt accepts as a separator on
    // every platform.
    QString path(const QString& rel) const { return program_.path() + "/" + rel; }

    template <typename T>
    static T* child(QWidget& window, const char* name)
    {
        // Looks the widget up by object name. A missing one is reported with its name, and the
        // null pointer is still returned to the caller.
        T* w = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Renames through the UI as a parent would: select the picture, clear the field with
    // select-all and Delete, type the new name, then press the rename button. A failed selection
    // returns from this helper only, since an ASSERT leaves just the function it is in.
    void rename(WorkshopWindow& window, const QString& from, const QString& to)
    {
        ASSERT_TRUE(window.selectPicture(from));
        auto* edit = child<QLineEdit>(window, "nameEdit");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        type(edit, to);
        QTest::mouseClick(child<QPushButton>(window, "renameButton"), Qt::LeftButton);
    }

    // Members are built in declaration order. decoder_ reads home_ in its initializer, keeper_
    // takes decoder_, and services_ takes messages_, so each must stay below what it uses.
    QTemporaryDir program_, phone_, home_;
    QByteArray oldData_;
    // The thumbnail store lives under home_, so each test starts with an empty store the
    // assertions can look into.
    StoredPictureDecoder decoder_{std::make_unique<FilePictureDecoder>(),
                                  std::make_unique<ThumbnailStore>(home_.path() + "/thumbnails")};
    StorePictureKeeper keeper_{decoder_};
    JpegPictureMaker maker_;
    test::ShownBoxes messages_;
    ScriptedChooser chooser_;
    RecordedOpener opener_;
    WorkshopServices services_{messages_};
};

TEST_F(WorkshopWindowTest, AParentMakesAFolderFromPhonePhotos)
{
    const QString s = phone_.path();
    // EXIF orientation 6 means the stored image must be turned a quarter, so this 800 x 600 photo
    // shows as 600 x 800. The thumbnail check below relies on that.
    const QByteArray photo = withOrientation(picture({800, 600}, Qt::blue, "JPG"), 6);  // portrait once turned
    put(s + "/IMG_0001.JPG", photo);
    put(s + "/IMG_0001(1).JPG", photo);  // the same photo again
    put(s + "/Screenshot.png", picture({50, 20}, Qt::yellow, "PNG"));
    put(s + "/notes.jpg", "not a picture at all");
    // All four files arrive in one batch: a photo, its duplicate, a PNG and a text file named like
    // a JPEG.
    chooser_.files = {s + "/IMG_0001.JPG", s + "/IMG_0001(1).JPG", s + "/Screenshot.png", s + "/notes.jpg"};

    WorkshopWindow window(services_);
    window.show();
    // Coming from the common folder, the window offers the first free folder;
    // a card back alone leaves a folder free.
    EXPECT_EQ(window.folder(), path("2"));
    // With no pictures in the folder yet, the play note says so.
    EXPECT_TRUE(child<QLabel>(window, "playNote")->text().contains("нет картинок"));

    QSignalSpy finished(&window, &WorkshopWindow::copyFinished);
    // The add button asks the scripted chooser, then the copy runs in the background until
    // copyFinished.
    QTest::mouseClick(child<QPushButton>(window, "addButton"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(10000));
    // The duplicate and the non-picture are left out, the PNG arrives as a .jpg, and the
    // upper-case JPG ending is lowered.
    EXPECT_EQ(window.pictureNames(), QStringList({"IMG_0001.jpg", "Screenshot.jpg"}));
    // The copied JPEG is the phone's file byte for byte, the inserted EXIF block included.
    EXPECT_EQ(bytesOf(path("2/IMG_0001.jpg")), photo);  // a JPEG keeps its bytes, orientation included
    EXPECT_EQ(SniffPictureFile(path("2/Screenshot.jpg")), PictureFormat::Jpeg);
    const QString report = window.lastReport();
    EXPECT_TRUE(report.contains("Добавлено картинок: 2.")) << report.toStdString();
    EXPECT_TRUE(report.contains("IMG_0001(1).JPG — та же картинка")) << report.toStdString();
    EXPECT_TRUE(report.contains("notes.jpg — это не картинка")) << report.toStdString();
    // Copying leaves all four source files where they were.
    EXPECT_EQ(QDir(s).entryList(QDir::Files).size(), 4);  // nothing moved off the phone

    // The thumbnails come from the persistent store, upright.
    QImage thumb;
    // The loop header starts the timer on its first pass. isValid() is false, so the comma
    // expression runs start() and yields true. After that it polls every 20 ms, flushing the store
    // each time, for up to five seconds or until the thumbnail appears.
    for (QElapsedTimer t; thumb.isNull() && (t.isValid() || (t.start(), true)) && t.elapsed() < 5000;) {
        QTest::qWait(20);
        decoder_.store().flush();
        thumb = decoder_.store().find(ThumbnailSource::of(path("2/IMG_0001.jpg")), {64, 64});
    }
    ASSERT_FALSE(thumb.isNull());
    // Taller than wide proves the orientation was applied, since the source is 800 x 600.
    EXPECT_GT(thumb.height(), thumb.width());

    // The name as typed tells what the child will build, before it is given.
    ASSERT_TRUE(window.selectPicture("IMG_0001.jpg"));
    auto* edit = child<QLineEdit>(window, "nameEdit");
    auto* note = child<QLabel>(window, "nameNote");
    // The field shows the name without its extension.
    EXPECT_EQ(edit->text(), "IMG_0001");
    EXPECT_TRUE(note->text().contains("«IMG»")) << note->text().toStdString();
    // The typed text replaces the selected whole name.
    edit->selectAll();
    // A slash cannot be in a file name, so the note warns while typing, before any button is
    // pressed.
    type(edit, "кот/пёс");
    EXPECT_TRUE(note->text().contains("нельзя")) << note->text().toStdString();
    QTest::mouseClick(child<QPushButton>(window, "renameButton"), Qt::LeftButton);
    // Pressing rename with the bad name shows exactly one message box and leaves both names as
    // they were.
    ASSERT_EQ(messages_.shown.size(), 1);
    EXPECT_EQ(window.pictureNames(), QStringList({"IMG_0001.jpg", "Screenshot.jpg"}));

    rename(window, "IMG_0001.jpg", "кот");
    // A name already taken yields the next free one with a _2 suffix and no message box, as the
    // unchanged count of 1 shows.
    rename(window, "Screenshot.jpg", "кот");
    EXPECT_EQ(messages_.shown.size(), 1);
    EXPECT_EQ(window.pictureNames(), QStringList({"кот.jpg", "кот_2.jpg"}));
    // The note follows the picture still selected, now named кот_2.
    EXPECT_TRUE(note->text().contains("кот_2")) << note->text().toStdString();

    auto* backs = child<QComboBox>(window, "backChoice");
    const int stars = backs->findText("Рисунок: Звёзды");
    ASSERT_GE(stars, 0);
    backs->setCurrentIndex(stars);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it to run the window's handler.
    emit backs->activated(stars);
    // The chosen back is written over 2/1.jpg as a JPEG that differs from the green square SetUp
    // put there.
    EXPECT_EQ(SniffPictureFile(path("2/1.jpg")), PictureFormat::Jpeg);
    EXPECT_NE(bytesOf(path("2/1.jpg")), picture({8, 8}, Qt::green, "JPG"));

    auto* description = child<QLineEdit>(window, "EditDescription");
    // Focus first, so the typed keys reach the description field.
    description->setFocus();
    type(description, "Наши фото");
    QTest::mouseClick(child<QPushButton>(window, "openButton"), Qt::LeftButton);
    // The open button asks the opener for the folder's own file URL and nothing else.
    EXPECT_EQ(opener_.opened, QList<QUrl>({QUrl::fromLocalFile(path("2"))}));

    QTest::mouseClick(child<QPushButton>(window, "closeButton"), Qt::LeftButton);
    // Closing accepts the dialog, and changed() reports that the folder was altered.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.changed());
    // On close the description is saved into the new folder's sys.ini under SETTINGS.
    EXPECT_EQ(IniFile(path("2/sys.ini")).read("SETTINGS", "Description", ""), "Наши фото");
    // Working on folder 2 leaves the common folder's settings untouched.
    EXPECT_EQ(IniFile(path("1/sys.ini")).read("SETTINGS", "MenuOFF", ""), "0");
    EXPECT_EQ(ListPictures(path("2")), QStringList({"кот.jpg", "кот_2.jpg"}));
    // Exactly one file went to the trash, the replaced card back. The renames and the refused name
    // trashed nothing.
    EXPECT_EQ(QDir(home_.path() + "/Trash/files").entryList(QDir::Files).size(), 1);  // the old back
}

TEST_F(WorkshopWindowTest, AFolderDroppedOnTheWindowIsAddedAndAPictureCanBeTrashed)
{
    const QString s = phone_.path();
    // The pictures sit two levels down, so the drop must walk subfolders.
    put(s + "/DCIM/Camera/a.jpg", picture({20, 20}, Qt::red, "JPG"));
    // Qt reads GIF but does not write it: a red 1 x 1 GIF by hand.
    put(s + "/DCIM/Camera/b.gif", QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                             ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35));
    // A picture in a hidden .thumbnails folder, which must not be added.
    put(s + "/DCIM/.thumbnails/x.jpg", picture({4, 4}, Qt::blue, "JPG"));
    // A sound beside a.jpg in folder 3 that shares its base name.
    put(path("3/a.mp3"), "ID3");
    services_.currentFolder = path("3");
    WorkshopWindow window(services_);
    window.show();
    EXPECT_EQ(window.folder(), path("3"));
    EXPECT_FALSE(window.changed());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(s + "/DCIM")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // The window has to accept the drag entry for the drop to reach it.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QSignalSpy finished(&window, &WorkshopWindow::copyFinished);
    QApplication::sendEvent(&window, &drop);
    ASSERT_TRUE(finished.wait(10000));
    // The phone's a.jpg meets the a.jpg already in folder 3 and becomes a_2.jpg, the GIF becomes
    // b.jpg, and x.jpg from the hidden folder is not among the names.
    EXPECT_EQ(window.pictureNames(), QStringList({"a.jpg", "a_2.jpg", "b.jpg"}));

    ASSERT_TRUE(window.selectPicture("a.jpg"));
    QTest::mouseClick(child<QPushButton>(window, "trashButton"), Qt::LeftButton);
    EXPECT_EQ(window.pictureNames(), QStringList({"a_2.jpg", "b.jpg"}));
    // Trashing a.jpg takes the sound with the same base name along, so two files reach the trash.
    EXPECT_FALSE(QFile::exists(path("3/a.mp3")));
    EXPECT_EQ(QDir(home_.path() + "/Trash/files").entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(window.changed());
    // The drop and the trash showed no message box; any that appeared are printed.
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('\n').toStdString();

    auto* voice = new QLabel("запись");
    // addPage returns the new tab's index, 1, after the window's own first page.
    EXPECT_EQ(window.addPage(voice, "Голос"), 1);
    EXPECT_EQ(window.pages()->tabText(1), "Голос");
}

TEST_F(WorkshopWindowTest, EnterInTheNameFieldRenamesAndDoesNothingElse)
{
    services_.currentFolder = path("3");
    WorkshopWindow window(services_);
    window.show();
    ASSERT_TRUE(window.selectPicture("a.jpg"));
    auto* edit = child<QLineEdit>(window, "nameEdit");
    edit->setFocus();
    edit->selectAll();
    type(edit, "кот");
    // In a dialog, Return normally presses the default button. The checks show it only renamed:
    // the chooser was never asked, the window is still open and nothing was opened.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(window.pictureNames(), QStringList({"кот.jpg"}));
    EXPECT_EQ(chooser_.asked, 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(opener_.opened.isEmpty());
}

TEST_F(WorkshopWindowTest, TheCommonFolderAndTheSoundFoldersAreNeverOffered)
{
    // Folders 12 and 18 hold only sounds.
    put(path("12/Буква_А.wav"), "RIFF");
    put(path("18/МА.wav"), "RIFF");
    WorkshopWindow window(services_);
    auto* choice = child<QComboBox>(window, "folderChoice");
    QStringList offered;
    for (int i = 0; i < choice->count(); ++i)
        offered << choice->itemText(i);
    // Folder 2, holding just a card back, is offered. The common folder 1 and the two sound
    // folders are not.
    EXPECT_TRUE(offered.contains("Свободная папка 2"));
    for (const char* never : {"Свободная папка 1", "Свободная папка 12", "Свободная папка 18"})
        EXPECT_FALSE(offered.contains(never)) << never;
}

// The first deal of a folder made here reads the store: both sizes a deal
// asks for are there once the decodes the copy started end, from one decode
// each (a deal waits for them).
TEST_F(WorkshopWindowTest, APictureAddedIsKeptInTheStoreAndADamagedOneIsRefusedWithTheReason)
{
    const QString s = phone_.path();
    put(s + "/фото.jpg", picture({800, 600}, Qt::blue, "JPG"));
    const QByteArray whole = picture({800, 600}, Qt::red, "JPG");
    // The first third of a JPEG: the header is there but the picture data stops short.
    put(s + "/обрезок.jpg", whole.left(whole.size() / 3));
    WorkshopWindow window(services_);
    window.show();
    dropAndWait(window, {s});
    EXPECT_EQ(window.pictureNames(), QStringList({"фото.jpg"}));
    EXPECT_EQ(ListPictures(path("2")), QStringList({"фото.jpg"}));
    // The cut file is refused with its reason in the report, while the whole photo is added.
    EXPECT_TRUE(window.lastReport().contains("обрезок.jpg — рисунок не открывается")) << window.lastReport().toStdString();
    EXPECT_TRUE(window.lastReport().contains("Добавлено картинок: 1.")) << window.lastReport().toStdString();
    // Waits until every decode the copy queued has ended before looking sizes up.
    ASSERT_TRUE(decoder_.store().awaitAllExpected(5000));
    const ThumbnailSource added = ThumbnailSource::of(path("2/фото.jpg"));
    // Both cell sizes come back from the store with a centre whose blue is above 200, matching the
    // blue photo.
    for (const QSize cell : {QSize(48, 48), QSize(180, 180)}) {
        const QImage stored = decoder_.store().find(added, cell);
        ASSERT_FALSE(stored.isNull()) << cell.width();
        EXPECT_EQ(QColor(centreOf(stored)).blue() > 200, true);
    }
    // flush writes the kept thumbnails to disk. Afterwards a file exists at the store's path for
    // each of its first two sizes.
    decoder_.store().flush();
    EXPECT_TRUE(QFile::exists(decoder_.store().pathOf(added, ThumbnailStore::kSizes[0])));
    EXPECT_TRUE(QFile::exists(decoder_.store().pathOf(added, ThumbnailStore::kSizes[1])));
}

// A photo whose picture data is damaged in the middle, its header and end
// marker whole, passes the look that lets a copy be added at once; the
// store's decode afterwards finds the damage, the grid says so, and the
// game leaves the picture out rather than show it half grey.
TEST_F(WorkshopWindowTest, APhotoDamagedInTheMiddleIsAddedAndTheGridThenSaysItDoesNotOpen)
{
    QImage noisy(800, 600, QImage::Format_RGB32);
    // A fixed seed and a linear congruential step give the same noise on every run. Noise
    // compresses poorly, so the picture data is long and a third of the way in lies well inside
    // it.
    quint32 x = 7;
    for (int y = 0; y < noisy.height(); ++y)
        for (int i = 0; i < noisy.width(); ++i) {
            x = x * 1664525u + 1013904223u;
            noisy.setPixel(i, y, x >> 8);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(noisy.save(&buffer, "JPG"));
    // Overwrites 64 bytes from a third of the file onward with more of the same sequence, leaving
    // the header and the end marker whole.
    for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes[i] = char(x >> 24);
    }
    put(phone_.path() + "/сломано.jpg", bytes);
    WorkshopWindow window(services_);
    window.show();
    dropAndWait(window, {phone_.path()});
    EXPECT_EQ(window.pictureNames(), QStringList({"сломано.jpg"}));
    auto* grid = child<QListWidget>(window, "pictureGrid");
    ASSERT_EQ(grid->count(), 1);
    // The grid lists the picture first and changes its text only once the store's decode fails.
    // The wait allows up to 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->item(0)->text().contains("не открывается"); }, 20000))
        << grid->item(0)->text().toStdString();
    EXPECT_TRUE(grid->item(0)->toolTip().contains("повреждён")) << grid->item(0)->toolTip().toStdString();
    // Decoding the copied file directly fails too, so the grid's text matches the file itself.
    EXPECT_FALSE(decoder_.decode(path("2/сломано.jpg"), QSize(48, 48)).ok());
}

TEST_F(WorkshopWindowTest, ClosingDuringACopyStopsItAndTheWindowClosesAtOnce)
{
    // Each conversion now takes 300 ms, so 40 PNGs take many seconds and the copy is still running
    // when the window closes.
    test::SlowMaker slow(std::chrono::milliseconds(300));
    services_.maker = &slow;
    // Far more than the conversions that run ahead of the copy on the pool.
    constexpr int kSources = 40;
    QStringList sources;
    for (int i = 0; i < kSources; ++i) {
        sources << phone_.path() + QString("/%1.png").arg(i);
        // Every PNG goes through the slow maker. Red steps of 6, from 0 to 234, make each picture
        // differ from the others.
        put(sources.last(), picture({16, 16}, QColor(i * 6, 0, 0), "PNG"));
    }
    WorkshopWindow window(services_);
    window.show();
    window.addFiles(sources);
    auto* bar = child<QProgressBar>(window, "copyProgress");
    // Waits until at least one picture is done, so the close comes in the middle of the copy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() >= 1; }, 30000));  // however busy the machine
    QElapsedTimer closing;
    closing.start();
    QTest::mouseClick(child<QPushButton>(window, "closeButton"), Qt::LeftButton);
    // Closing must not wait for the running conversions: under 100 ms, against 300 ms for one
    // conversion.
    EXPECT_LT(closing.elapsed(), 100);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.copying());
    // Waits for the background jobs to end before counting what reached the folder.
    ASSERT_TRUE(ImportJob::waitForAll(5000));
    const qsizetype added = ListPictures(path("2")).size();
    EXPECT_GE(added, 1);
    // Some but not all pictures were added: at least the one counted before the close, and fewer
    // than the 40 sources.
    EXPECT_LT(added, kSources);
    // No file whose name contains ".zorilka", hidden ones included, is left in the folder after
    // the stopped copy.
    EXPECT_EQ(QDir(path("2")).entryList(QDir::Files | QDir::Hidden).filter(".zorilka").size(), 0);
}

// Two pictures of one size and time, as two BMPs of a camera: after one is
// trashed and the other takes its name, the name shows the picture it holds.
TEST_F(WorkshopWindowTest, ARenamedOrTrashedPictureLeavesNoWrongThumbnailForAName)
{
    // Both files get the same modification time, a minute back, and are 400 x 300 BMPs of equal
    // size, so size and time alone cannot tell them apart.
    const QDateTime when = QDateTime::currentDateTime().addSecs(-60);
    for (const auto& [name, colour] : {std::pair{"красный.bmp", Qt::red}, std::pair{"синий.bmp", Qt::blue}}) {
        put(path("4/") + name, picture({400, 300}, colour, "BMP"));
        QFile f(path("4/") + name);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(when, QFileDevice::FileModificationTime);
    }
    services_.currentFolder = path("4");
    WorkshopWindow window(services_);
    window.show();
    const auto thumbOf = [&](const QString& name) {
        return decoder_.store().find(ThumbnailSource::of(path("4/") + name), {64, 64});
    };
    // Waits until both pictures have stored thumbnails, then flushes them to disk, so an entry
    // under the old name exists before the trash and rename.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !thumbOf("красный.bmp").isNull() && !thumbOf("синий.bmp").isNull(); }, 5000));
    decoder_.store().flush();

    ASSERT_TRUE(window.selectPicture("синий.bmp"));
    QTest::mouseClick(child<QPushButton>(window, "trashButton"), Qt::LeftButton);
    // After синий.bmp is trashed, красный.bmp takes its name.
    rename(window, "красный.bmp", "синий");
    ASSERT_EQ(window.pictureNames(), QStringList({"синий.bmp"}));
    // The thumbnail under that name must be red, the picture the file now holds, not the blue one
    // kept for the name before.
    EXPECT_EQ(QColor(centreOf(thumbOf("синий.bmp"))).red(), 255);
    EXPECT_EQ(QColor(centreOf(thumbOf("синий.bmp"))).blue(), 0);
}

}  // namespace
