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
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "memory/Deal.h"
#include "platform/Ini.h"
#include "platform/PictureFormat.h"
#include "platform/media/JpegPictureMaker.h"
#include "platform/media/PictureDecoder.h"
#include "platform/media/ThumbnailStore.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserMessages.h"
#include "workshop/ui/WorkshopWindow.h"
#include "support/ShownBoxes.h"

using namespace zk;

namespace {

void put16(QByteArray& bytes, quint32 v)
{
    bytes += char(v);
    bytes += char(v >> 8);
}

// `jpeg` with an EXIF block whose only entry is the orientation.
QByteArray withOrientation(const QByteArray& jpeg, int orientation)
{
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
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    segment += char((payload.size() + 2) >> 8);
    segment += char(payload.size() + 2);
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

QByteArray picture(QSize size, QColor colour, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Types `text` key by key as a keyboard with a Russian layout would; QTest's
// own keyClicks knows ASCII only.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

class ScriptedChooser final : public PictureChooser {
public:
    QStringList choose(QWidget*) override { return files; }
    QStringList files;
};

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
        qputenv("XDG_DATA_HOME", home_.path().toUtf8());  // the trash
        put(path("1/sys.ini"), "[SETTINGS]\r\nMenuOFF=0\r\n");
        put(path("2/1.jpg"), picture({8, 8}, Qt::green, "JPG"));  // a card back alone: still free
        put(path("3/a.jpg"), picture({8, 8}, Qt::red, "JPG"));
        services_.programFolder = program_.path();
        services_.currentFolder = path("1");
        services_.thumbnails = &decoder_;
        services_.maker = &maker_;
        services_.messages = &messages_;
        services_.chooser = &chooser_;
        services_.opener = &opener_;
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", oldData_); }

    QString path(const QString& rel) const { return program_.path() + "/" + rel; }

    template <typename T>
    static T* child(QWidget& window, const char* name)
    {
        T* w = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void rename(WorkshopWindow& window, const QString& from, const QString& to)
    {
        ASSERT_TRUE(window.selectPicture(from));
        auto* edit = child<QLineEdit>(window, "nameEdit");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        type(edit, to);
        QTest::mouseClick(child<QPushButton>(window, "renameButton"), Qt::LeftButton);
    }

    QTemporaryDir program_, phone_, home_;
    QByteArray oldData_;
    StoredPictureDecoder decoder_{std::make_unique<FilePictureDecoder>(),
                                  std::make_unique<ThumbnailStore>(home_.path() + "/thumbnails")};
    JpegPictureMaker maker_;
    test::ShownBoxes messages_;
    ScriptedChooser chooser_;
    RecordedOpener opener_;
    WorkshopServices services_;
};

TEST_F(WorkshopWindowTest, AParentMakesAFolderFromPhonePhotos)
{
    const QString s = phone_.path();
    const QByteArray photo = withOrientation(picture({800, 600}, Qt::blue, "JPG"), 6);  // portrait once turned
    put(s + "/IMG_0001.JPG", photo);
    put(s + "/IMG_0001(1).JPG", photo);  // the same photo again
    put(s + "/Screenshot.png", picture({50, 20}, Qt::yellow, "PNG"));
    put(s + "/notes.jpg", "not a picture at all");
    chooser_.files = {s + "/IMG_0001.JPG", s + "/IMG_0001(1).JPG", s + "/Screenshot.png", s + "/notes.jpg"};

    WorkshopWindow window(services_);
    window.show();
    // Coming from the common folder, the window offers the first free folder;
    // a card back alone leaves a folder free.
    EXPECT_EQ(window.folder(), path("2"));
    EXPECT_TRUE(child<QLabel>(window, "playNote")->text().contains("нет картинок"));

    QSignalSpy finished(&window, &WorkshopWindow::copyFinished);
    QTest::mouseClick(child<QPushButton>(window, "addButton"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(window.pictureNames(), QStringList({"IMG_0001.jpg", "Screenshot.jpg"}));
    EXPECT_EQ(bytesOf(path("2/IMG_0001.jpg")), photo);  // a JPEG keeps its bytes, orientation included
    EXPECT_EQ(SniffPictureFile(path("2/Screenshot.jpg")), PictureFormat::Jpeg);
    const QString report = window.lastReport();
    EXPECT_TRUE(report.contains("Добавлено картинок: 2.")) << report.toStdString();
    EXPECT_TRUE(report.contains("IMG_0001(1).JPG — та же картинка")) << report.toStdString();
    EXPECT_TRUE(report.contains("notes.jpg — это не картинка")) << report.toStdString();
    EXPECT_EQ(QDir(s).entryList(QDir::Files).size(), 4);  // nothing moved off the phone

    // The thumbnails come from the persistent store, upright.
    QImage thumb;
    for (QElapsedTimer t; thumb.isNull() && (t.isValid() || (t.start(), true)) && t.elapsed() < 5000;) {
        QTest::qWait(20);
        decoder_.store().flush();
        thumb = decoder_.store().find(ThumbnailSource::of(path("2/IMG_0001.jpg")), {64, 64});
    }
    ASSERT_FALSE(thumb.isNull());
    EXPECT_GT(thumb.height(), thumb.width());

    // The name as typed tells what the child will build, before it is given.
    ASSERT_TRUE(window.selectPicture("IMG_0001.jpg"));
    auto* edit = child<QLineEdit>(window, "nameEdit");
    auto* note = child<QLabel>(window, "nameNote");
    EXPECT_EQ(edit->text(), "IMG_0001");
    EXPECT_TRUE(note->text().contains("«IMG»")) << note->text().toStdString();
    edit->selectAll();
    type(edit, "кот/пёс");
    EXPECT_TRUE(note->text().contains("нельзя")) << note->text().toStdString();
    QTest::mouseClick(child<QPushButton>(window, "renameButton"), Qt::LeftButton);
    ASSERT_EQ(messages_.shown.size(), 1);
    EXPECT_EQ(window.pictureNames(), QStringList({"IMG_0001.jpg", "Screenshot.jpg"}));

    rename(window, "IMG_0001.jpg", "кот");
    rename(window, "Screenshot.jpg", "кот");
    EXPECT_EQ(messages_.shown.size(), 1);
    EXPECT_EQ(window.pictureNames(), QStringList({"кот.jpg", "кот_2.jpg"}));
    EXPECT_TRUE(note->text().contains("кот_2")) << note->text().toStdString();

    auto* backs = child<QComboBox>(window, "backChoice");
    const int stars = backs->findText("Рисунок: Звёзды");
    ASSERT_GE(stars, 0);
    backs->setCurrentIndex(stars);
    emit backs->activated(stars);
    EXPECT_EQ(SniffPictureFile(path("2/1.jpg")), PictureFormat::Jpeg);
    EXPECT_NE(bytesOf(path("2/1.jpg")), picture({8, 8}, Qt::green, "JPG"));

    auto* description = child<QLineEdit>(window, "EditDescription");
    description->setFocus();
    type(description, "Наши фото");
    QTest::mouseClick(child<QPushButton>(window, "openButton"), Qt::LeftButton);
    EXPECT_EQ(opener_.opened, QList<QUrl>({QUrl::fromLocalFile(path("2"))}));

    QTest::mouseClick(child<QPushButton>(window, "closeButton"), Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.changed());
    EXPECT_EQ(IniFile(path("2/sys.ini")).read("SETTINGS", "Description", ""), "Наши фото");
    EXPECT_EQ(IniFile(path("1/sys.ini")).read("SETTINGS", "MenuOFF", ""), "0");
    EXPECT_EQ(ListPictures(path("2")), QStringList({"кот.jpg", "кот_2.jpg"}));
    EXPECT_EQ(QDir(home_.path() + "/Trash/files").entryList(QDir::Files).size(), 1);  // the old back
}

TEST_F(WorkshopWindowTest, AFolderDroppedOnTheWindowIsAddedAndAPictureCanBeTrashed)
{
    const QString s = phone_.path();
    put(s + "/DCIM/Camera/a.jpg", picture({20, 20}, Qt::red, "JPG"));
    // Qt reads GIF but does not write it: a red 1 x 1 GIF by hand.
    put(s + "/DCIM/Camera/b.gif", QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                             ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35));
    put(s + "/DCIM/.thumbnails/x.jpg", picture({4, 4}, Qt::blue, "JPG"));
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
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QSignalSpy finished(&window, &WorkshopWindow::copyFinished);
    QApplication::sendEvent(&window, &drop);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(window.pictureNames(), QStringList({"a.jpg", "a_2.jpg", "b.jpg"}));

    ASSERT_TRUE(window.selectPicture("a.jpg"));
    QTest::mouseClick(child<QPushButton>(window, "trashButton"), Qt::LeftButton);
    EXPECT_EQ(window.pictureNames(), QStringList({"a_2.jpg", "b.jpg"}));
    EXPECT_FALSE(QFile::exists(path("3/a.mp3")));
    EXPECT_EQ(QDir(home_.path() + "/Trash/files").entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(window.changed());
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('\n').toStdString();

    auto* voice = new QLabel("запись");
    EXPECT_EQ(window.addPage(voice, "Голос"), 1);
    EXPECT_EQ(window.pages()->tabText(1), "Голос");
}

}  // namespace
