// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The thumbnails kept between runs in the desktop's shared folder. Every test
// keeps its store in a temporary folder.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include "platform/media/ThumbnailStore.h"

using namespace zk;

namespace {

// Stands in for the real decoder: a picture of a set size, counting calls.
class CountingDecoder final : public PictureDecoder {
public:
    explicit CountingDecoder(QSize size, std::atomic<int>* calls) : size_(size), calls_(calls) {}
    DecodedPicture decode(const QString&, QSize) const override
    {
        ++*calls_;
        QImage image(size_, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return DecodedPicture{image, QString()};
    }

private:
    QSize size_;
    std::atomic<int>* calls_;
};

const QSize kCell(36, 36);

// A decoder whose decodes of files named with `gated` first wait at a gate
// until it opens; then it reads the file: a picture red when the file says
// "red", else blue. The names it decoded are listed.
class GatedDecoder final : public PictureDecoder {
public:
    explicit GatedDecoder(QString gated) : gated_(std::move(gated)) {}
    DecodedPicture decode(const QString& path, QSize) const override
    {
        {
            const QMutexLocker lock(&mutex_);
            decoded_ << QFileInfo(path).fileName();
        }
        if (QFileInfo(path).fileName().startsWith(gated_)) {
            entered.release();
            gate.acquire();
            gate.release();
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return DecodedPicture{QImage(), QStringLiteral("файл не найден")};
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(f.readAll().contains("red") ? Qt::red : Qt::blue);
        return DecodedPicture{image, QString()};
    }
    void open() const { gate.release(); }
    // How often a file whose name starts with `prefix` was decoded.
    qsizetype decodes(const QString& prefix) const
    {
        const QMutexLocker lock(&mutex_);
        return std::count_if(decoded_.cbegin(), decoded_.cend(), [&](const QString& n) { return n.startsWith(prefix); });
    }

    // Opens the gate when it goes, so that a failed test leaves no decode
    // waiting; made after the decoder that owns `gated`, so gone before it.
    struct OpenAtEnd {
        const GatedDecoder* gated;
        ~OpenAtEnd() { gated->open(); }
    };

    mutable QSemaphore entered, gate;

private:
    QString gated_;
    mutable QMutex mutex_;
    mutable QStringList decoded_;
};

QColor colourOf(const QImage& image) { return image.isNull() ? QColor() : QColor(image.pixel(image.rect().center())); }

// The URI the desktop's file managers give `file`: "file://" and its
// canonical path, every byte but letters, digits, "/" and "-_.!~*'()" and
// ":@&=+$," escaped as %XX.
QByteArray fileUriByDesktopRule(const QString& file)
{
    return "file://" + QFileInfo(file).canonicalFilePath().toUtf8().toPercentEncoding("/!*'():@&=+$,");
}

// The file name they give its thumbnail: the MD5 of that URI.
QString thumbnailNameByDesktopRule(const QString& file)
{
    return QString::fromLatin1(QCryptographicHash::hash(fileUriByDesktopRule(file), QCryptographicHash::Md5).toHex())
         + ".png";
}

class ThumbnailStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pictures.isValid() && cache.isValid());
        photo = picture("Фото 1.jpg");
    }

    QString picture(const QString& name, const QByteArray& bytes = "photo bytes")
    {
        QFile f(pictures.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    QString root() const { return cache.filePath(QStringLiteral("thumbnails")); }

    // A decoder over a store in `root` (another process, as far as the files
    // can tell); decodes give `size` pictures.
    std::unique_ptr<StoredPictureDecoder> decoder(QSize size = {400, 300}, const QString& storeRoot = {})
    {
        return std::make_unique<StoredPictureDecoder>(
            std::make_unique<CountingDecoder>(size, &decodes),
            std::make_unique<ThumbnailStore>(storeRoot.isEmpty() ? root() : storeRoot));
    }

    // Deals `path` once in a fresh store and waits for the write.
    DecodedPicture dealOnce(const QString& path, QSize atLeast = kCell)
    {
        auto d = decoder();
        const DecodedPicture p = d->decode(path, atLeast);
        d->store().flush();
        return p;
    }

    QString normalPath(const QString& path) const
    {
        ThumbnailStore store(root());
        return store.pathOf(ThumbnailSource::of(path), ThumbnailStore::kSizes[0]);
    }

    QTemporaryDir pictures, cache;
    QString photo;
    std::atomic<int> decodes{0};
};

TEST_F(ThumbnailStoreTest, FileNamesAreTheMd5OfTheEscapedUri)
{
    EXPECT_EQ(QCryptographicHash::hash("file:///home/jens/photos/me.png", QCryptographicHash::Md5).toHex(),
              "c6ee772d9e49320e97ec29a7eb5b1697");
    struct Case {
        QString path;
        QString uri;
    };
    const Case cases[] = {
        {QStringLiteral("/home/jens/photos/me.png"), QStringLiteral("file:///home/jens/photos/me.png")},
        {QStringLiteral("/a b/#1;%.jpg"), QStringLiteral("file:///a%20b/%231%3B%25.jpg")},
        {QStringLiteral("/x/!$&'()*+,=:@~_-.jpg"), QStringLiteral("file:///x/!$&'()*+,=:@~_-.jpg")},
        {QStringLiteral("/Кот.jpg"), QStringLiteral("file:///%D0%9A%D0%BE%D1%82.jpg")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThumbnailStore::uriOf(c.path), c.uri) << c.path.toStdString();
}

// Other programs of the desktop find our thumbnails, and we theirs, only when
// both name them the same (thumbnailNameByDesktopRule). The pictures are
// reached through a link to their folder, and one is asked for in other
// letter case, as the program asks for "1.jpg" where a phone wrote "1.JPG";
// the URI is the file's own. A file manager names a copy with parentheses.
TEST_F(ThumbnailStoreTest, AThumbnailIsNamedAsTheDesktopsOtherProgramsNameIt)
{
    const QString copy = picture(QStringLiteral("Фото 1 (копия).jpg"));
    const QString link = cache.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(pictures.path(), link));
    ASSERT_TRUE(dealOnce(link + QStringLiteral("/Фото 1.jpg")).ok());
    ASSERT_TRUE(dealOnce(link + QStringLiteral("/ФОТО 1 (КОПИЯ).JPG")).ok());

    ASSERT_TRUE(QFileInfo(photo).canonicalFilePath().endsWith(QStringLiteral("/Фото 1.jpg")));
    ASSERT_TRUE(ThumbnailSource::of(photo).uri.endsWith(QStringLiteral("/%D0%A4%D0%BE%D1%82%D0%BE%201.jpg")));
    ASSERT_TRUE(ThumbnailSource::of(copy).uri.endsWith(
        QStringLiteral("/%D0%A4%D0%BE%D1%82%D0%BE%201%20(%D0%BA%D0%BE%D0%BF%D0%B8%D1%8F).jpg")));
    QStringList expected{thumbnailNameByDesktopRule(photo), thumbnailNameByDesktopRule(copy)};
    expected.sort();
    EXPECT_EQ(QDir(root() + "/normal").entryList(QDir::Files, QDir::Name).join(u' ').toStdString(),
              expected.join(u' ').toStdString());
}

// What a file manager made serves the game without a decode: its tags may
// give the time with a fraction and leave out the file's size, and it may
// stand in a larger size folder than the game would have chosen.
TEST_F(ThumbnailStoreTest, AThumbnailAFileManagerMadeIsUsedWithoutDecoding)
{
    const qint64 mtime = QFileInfo(photo).lastModified().toSecsSinceEpoch();
    const struct {
        const char* folder;
        QString mtime, size;  // a null size: no such tag
        bool used;
    } cases[] = {
        {"normal", QString::number(mtime), QString(), true},
        {"large", QString::number(mtime) + ".25", QString::number(QFileInfo(photo).size()), true},
        {"normal", QString::number(mtime - 1), QString(), false},  // made before the photo changed
        {"normal", QString::number(mtime), QStringLiteral("1"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folder << " " << c.mtime.toStdString() << " " << c.size.toStdString());
        QDir(root()).removeRecursively();
        const QString stored = root() + "/" + c.folder + "/" + thumbnailNameByDesktopRule(photo);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(stored).absolutePath()));
        QImage made(c.folder == QLatin1String("normal") ? QSize(128, 96) : QSize(256, 192), QImage::Format_ARGB32);
        made.fill(Qt::magenta);
        made.setText("Thumb::URI", QString::fromLatin1(fileUriByDesktopRule(photo)));
        made.setText("Thumb::MTime", c.mtime);
        if (!c.size.isNull())
            made.setText("Thumb::Size", c.size);
        made.setText("Software", "a file manager");
        ASSERT_TRUE(made.save(stored, "PNG"));

        decodes = 0;
        const DecodedPicture p = decoder()->decode(photo, kCell);
        ASSERT_TRUE(p.ok());
        EXPECT_EQ(decodes, c.used ? 0 : 1);
        EXPECT_EQ(p.image.pixel(5, 5) == QColor(Qt::magenta).rgb(), c.used);
    }
}

// A file in a size folder larger than that folder's side is not one of its
// thumbnails, however well its tags match: it is neither decoded nor shown.
TEST_F(ThumbnailStoreTest, AStoredPictureLargerThanItsSizeFolderIsRefused)
{
    const ThumbnailSource source = ThumbnailSource::of(photo);
    QImage huge(2000, 1500, QImage::Format_RGB32);
    huge.fill(Qt::magenta);
    huge.setText("Thumb::URI", source.uri);
    huge.setText("Thumb::MTime", QString::number(source.mtime));
    const QString stored = normalPath(photo);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(stored).absolutePath()));
    ASSERT_TRUE(huge.save(stored, "PNG"));
    ASSERT_EQ(QImageReader(stored).size(), QSize(2000, 1500));

    EXPECT_TRUE(ThumbnailStore(root()).find(source, kCell).isNull());
    const DecodedPicture p = dealOnce(photo);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(p.image.size(), QSize(128, 96));
    EXPECT_EQ(QImageReader(stored).size(), QSize(128, 96));  // replaced by a real thumbnail
}

TEST_F(ThumbnailStoreTest, ADealKeepsAPrivateTaggedThumbnailThatTheNextRunUses)
{
    const DecodedPicture first = dealOnce(photo);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.image.size(), QSize(128, 96));  // what is shown is what is kept
    EXPECT_EQ(decodes, 1);

    const QString stored = normalPath(photo);
    QImageReader reader(stored, "png");
    const QImage png = reader.read();
    ASSERT_FALSE(png.isNull()) << stored.toStdString();
    EXPECT_EQ(png.size(), QSize(128, 96));
    EXPECT_EQ(png.text("Thumb::URI"), ThumbnailStore::uriOf(QFileInfo(photo).canonicalFilePath()));
    EXPECT_EQ(png.text("Thumb::MTime").toLongLong(), QFileInfo(photo).lastModified().toSecsSinceEpoch());
    // Private to the user, like every program's thumbnails.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                    | QFile::WriteOther | QFile::ExeOther;
    for (const QString& path : {stored, root(), root() + "/normal"})
        EXPECT_EQ(QFileInfo(path).permissions() & others, 0) << path.toStdString();
    EXPECT_TRUE(QFileInfo(stored).permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
    // Only the thumbnail: no temporary file left behind, nothing beside the pictures.
    EXPECT_EQ(QDir(root() + "/normal").entryList(QDir::Files).size(), 1);
    EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Фото 1.jpg"});

    auto restarted = decoder();
    const DecodedPicture again = restarted->decode(photo, kCell);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.image.size(), QSize(128, 96));
    EXPECT_EQ(again.image.pixel(5, 5), first.image.pixel(5, 5));
    EXPECT_EQ(decodes, 1);
}

TEST_F(ThumbnailStoreTest, EachRequestIsKeptInTheSmallestSizeFolderThatCoversIt)
{
    struct Case {
        QSize picture, need;
        const char* folder;  // nullptr: nothing kept, the decoded picture is shown
        QSize kept;
    };
    const Case cases[] = {
        {{400, 300}, {36, 36}, "normal", {128, 96}},
        {{400, 300}, {129, 130}, "large", {256, 192}},  // the folder preview
        {{1000, 750}, {280, 280}, "x-large", {512, 384}},
        {{3000, 1000}, {300, 300}, "xx-large", {1024, 341}},
        {{1000, 100}, {36, 36}, "x-large", {512, 51}},  // a panorama
        {{100, 75}, {36, 36}, nullptr, {}},             // never enlarged
        {{1000, 750}, {600, 600}, nullptr, {}},         // 1024 would need more than was decoded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder ? c.folder : "none");
        QDir(root()).removeRecursively();
        auto d = decoder(c.picture);
        const DecodedPicture p = d->decode(photo, c.need);
        d->store().flush();
        ASSERT_TRUE(p.ok());
        EXPECT_EQ(p.image.size(), c.folder ? c.kept : c.picture);
        EXPECT_EQ(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  c.folder ? QStringList{c.folder} : QStringList{});
        if (c.folder) {
            EXPECT_EQ(d->store().find(ThumbnailSource::of(photo), c.need).size(), c.kept);
        }
    }
}

TEST_F(ThumbnailStoreTest, AThumbnailThatNoLongerStandsForTheFileIsDecodedAgainAndRewritten)
{
    const QString other = picture("other.jpg", "other bytes");
    const QString stored = normalPath(photo);
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"the photo was edited", [&] {
             QFile f(photo);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.setFileTime(QFileInfo(photo).lastModified().addSecs(-3600), QFileDevice::FileModificationTime);
         }},
        {"the photo was replaced by one of another length", [&] {
             const QDateTime time = QFileInfo(photo).lastModified();
             picture(QFileInfo(photo).fileName(), "a longer replacement photo");
             QFile f(photo);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.setFileTime(time, QFileDevice::FileModificationTime);
         }},
        {"the thumbnail is cut short", [&] {
             QFile f(stored);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.resize(f.size() / 2);
         }},
        {"the thumbnail is damaged", [&] {
             QFile f(stored);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(f.size() / 2);
             f.write(QByteArray(64, '\x55'));
         }},
        {"the thumbnail is no picture", [&] {
             QFile f(stored);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("not a png");
         }},
        {"the thumbnail is another file's", [&] {
             QFile::remove(stored);
             QDir(root()).removeRecursively();
             dealOnce(other);
             ASSERT_TRUE(QFile::rename(normalPath(other), stored));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root()).removeRecursively();
        dealOnce(photo);
        c.spoil();
        if (::testing::Test::HasFatalFailure())
            return;
        decodes = 0;
        const DecodedPicture p = dealOnce(photo);
        EXPECT_TRUE(p.ok());
        EXPECT_EQ(decodes, 1);
        // The rewritten thumbnail serves the next run.
        decodes = 0;
        EXPECT_TRUE(dealOnce(photo).ok());
        EXPECT_EQ(decodes, 0);
    }
}

TEST_F(ThumbnailStoreTest, NothingIsWrittenWhileAPictureIsBeingDecoded)
{
    ThumbnailStore store(root());
    const ThumbnailSource source = ThumbnailSource::of(photo);
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    {
        const ThumbnailStore::DecodeScope decoding(store);
        ASSERT_FALSE(store.keep(source, picture, kCell).isNull());
        QThread::msleep(700);  // longer than the pause writing waits for
        EXPECT_FALSE(QFileInfo::exists(store.pathOf(source, ThumbnailStore::kSizes[0])));
    }
    store.flush();
    EXPECT_TRUE(QFileInfo::exists(store.pathOf(source, ThumbnailStore::kSizes[0])));
}

TEST_F(ThumbnailStoreTest, AnUnusableCacheFolderLeavesDecodingAsWithoutAStore)
{
    // A file where the cache folder should be: nothing can be made below it,
    // whoever runs the test.
    const QString blocked = cache.filePath(QStringLiteral("blocked"));
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto d = decoder({400, 300}, blocked + QStringLiteral("/thumbnails"));
    for (int round = 0; round < 2; ++round) {
        const DecodedPicture p = d->decode(photo, kCell);
        d->store().flush();
        ASSERT_TRUE(p.ok());
    }
    EXPECT_EQ(decodes, 2);
    // Once it failed, the store stops making thumbnails: the pictures come
    // as decoded.
    EXPECT_EQ(d->decode(photo, kCell).image.size(), QSize(400, 300));
    EXPECT_TRUE(QFileInfo(blocked).isFile());
    EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Фото 1.jpg"});
}

// Pictures given to keepLater() whose decodes wait at the gate until every
// thread the store decodes on is busy: what is given next waits its turn.
void holdStoreThreads(const QTemporaryDir& dir, const StorePictureKeeper& keeper, const GatedDecoder& gated)
{
    const int threads = QThread::idealThreadCount();
    for (int i = 0; i < threads; ++i) {
        QFile f(dir.filePath(QStringLiteral("занят_%1.jpg").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("blue");
        f.close();
        keeper.keepLater(f.fileName());
    }
    ASSERT_TRUE(gated.entered.tryAcquire(threads, 5000));
}

// A picture just added is decoded for the store on the store's threads; a
// deal of it meanwhile takes that decode over when it has not begun, or
// waits for it, and it is decoded once either way.
TEST_F(ThumbnailStoreTest, APictureKeptLaterIsDecodedOnceByWhoeverComesFirst)
{
    auto* gated = new GatedDecoder("занят");
    StoredPictureDecoder stored(std::unique_ptr<PictureDecoder>(gated), std::make_unique<ThumbnailStore>(root()));
    const GatedDecoder::OpenAtEnd opens{gated};
    const StorePictureKeeper keeper(stored);
    holdStoreThreads(pictures, keeper, *gated);
    const QString red = picture("красный.jpg", "red");
    keeper.keepLater(red);
    // Its turn has not come: the deal decodes it at once, not behind the others.
    EXPECT_EQ(colourOf(stored.decode(red, kCell).image), QColor(Qt::red));
    // A picture whose decode has begun is waited for.
    auto busy = std::async(std::launch::async, [&] { return stored.decode(pictures.filePath("занят_0.jpg"), kCell); });
    EXPECT_EQ(busy.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    gated->open();
    EXPECT_EQ(colourOf(busy.get().image), QColor(Qt::blue));
    ASSERT_TRUE(stored.store().awaitAllExpected(5000));
    EXPECT_EQ(gated->decodes("красный"), 1);
    EXPECT_EQ(gated->decodes("занят"), QThread::idealThreadCount());
}

// The parent names or trashes pictures while the store is still being
// filled: a name then shows its own picture, or has nothing kept and is
// decoded when shown, never another picture's thumbnail.
TEST_F(ThumbnailStoreTest, ARenameOrRemovalWhileAPictureIsKeptLaterLeavesNoWrongThumbnail)
{
    enum class Step { RenameBeforeItsDecode, RenameAndReuseTheNameDuringItsDecode, RemoveBeforeItsDecode };
    for (const Step step :
         {Step::RenameBeforeItsDecode, Step::RenameAndReuseTheNameDuringItsDecode, Step::RemoveBeforeItsDecode}) {
        SCOPED_TRACE(int(step));
        QTemporaryDir cacheDir, folder;
        const bool during = step == Step::RenameAndReuseTheNameDuringItsDecode;
        auto* gated = new GatedDecoder(during ? "IMG_1" : "занят");
        StoredPictureDecoder stored(std::unique_ptr<PictureDecoder>(gated),
                                    std::make_unique<ThumbnailStore>(cacheDir.filePath("thumbnails")));
        const GatedDecoder::OpenAtEnd opens{gated};
        const StorePictureKeeper keeper(stored);
        const QString added = folder.filePath("IMG_1.jpg"), named = folder.filePath("кот.jpg");
        const auto put = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        put(added, "red");
        if (!during)
            holdStoreThreads(folder, keeper, *gated);
        keeper.keepLater(added);
        if (during)
            ASSERT_TRUE(gated->entered.tryAcquire(1, 5000));
        else
            ASSERT_FALSE(gated->entered.tryAcquire(1, 100));  // waits its turn
        if (step == Step::RemoveBeforeItsDecode) {
            ASSERT_TRUE(QFile::remove(added));
            keeper.removed(added);
        } else {
            ASSERT_TRUE(QFile::rename(added, named));
            keeper.renamed(added, named);
        }
        if (during)
            put(added, "blue");  // another picture takes the old name
        gated->open();
        ASSERT_TRUE(stored.store().awaitAllExpected(5000));
        const auto kept = [&](const QString& path) {
            return colourOf(stored.store().find(ThumbnailSource::of(path), kCell));
        };
        switch (step) {
        case Step::RenameBeforeItsDecode:
            EXPECT_EQ(kept(named), QColor(Qt::red));
            EXPECT_EQ(gated->decodes("IMG_1"), 0);
            EXPECT_EQ(gated->decodes("кот"), 1);
            break;
        case Step::RenameAndReuseTheNameDuringItsDecode:
            EXPECT_NE(kept(added), QColor(Qt::red));
            EXPECT_NE(kept(named), QColor(Qt::blue));
            EXPECT_EQ(colourOf(stored.decode(added, kCell).image), QColor(Qt::blue));
            EXPECT_EQ(colourOf(stored.decode(named, kCell).image), QColor(Qt::red));
            break;
        case Step::RemoveBeforeItsDecode:
            EXPECT_EQ(gated->decodes("IMG_1"), 0);
            break;
        }
    }
}

// Stands in for a photo damaged in the middle of its picture data: decoded
// at the store's size the damage shows, while a small request is served by
// the small copy a camera puts in the file, which is whole.
class DamagedInTheMiddle final : public PictureDecoder {
public:
    DecodedPicture decode(const QString&, QSize atLeast) const override
    {
        if (!atLeast.isValid() || atLeast.width() > 100)
            return DecodedPicture{QImage(), QStringLiteral("рисунок JPEG повреждён")};
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(Qt::green);
        return DecodedPicture{image, QString()};
    }
};

// What the store's own decode of a picture just added finds damaged is told
// to every reader of that file, by its new name too, so that a deal leaves
// it out rather than show its small copy as if the picture were whole; a
// file put right is read again.
TEST_F(ThumbnailStoreTest, DamageTheStoresDecodeFoundIsToldToTheReadersOfThatFile)
{
    StoredPictureDecoder stored(std::make_unique<DamagedInTheMiddle>(), std::make_unique<ThumbnailStore>(root()));
    const StorePictureKeeper keeper(stored);
    keeper.keepLater(photo);
    ASSERT_TRUE(stored.store().awaitAllExpected(20000));
    const DecodedPicture dealt = stored.decode(photo, kCell);
    EXPECT_FALSE(dealt.ok());
    EXPECT_TRUE(dealt.error.contains("повреждён")) << dealt.error.toStdString();

    const QString renamed = pictures.filePath("Фото 2.jpg");
    ASSERT_TRUE(QFile::rename(photo, renamed));
    keeper.renamed(photo, renamed);
    EXPECT_FALSE(stored.decode(renamed, kCell).ok());

    QFile rewritten(renamed);
    ASSERT_TRUE(rewritten.open(QIODevice::Append));
    rewritten.write(" put right");
    rewritten.close();
    EXPECT_TRUE(stored.decode(renamed, kCell).ok());
}

TEST_F(ThumbnailStoreTest, FullSizeRequestsAndMissingFilesBypassTheStore)
{
    auto d = decoder();
    EXPECT_EQ(d->decode(photo, QSize()).image.size(), QSize(400, 300));
    EXPECT_TRUE(d->decode(pictures.filePath("missing.jpg"), kCell).ok());
    d->store().flush();
    EXPECT_EQ(decodes, 2);
    EXPECT_FALSE(QFileInfo::exists(root()));
}

}  // namespace
