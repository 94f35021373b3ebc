// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/media/CardBack.h"
#include "platform/media/PictureDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace zk;

namespace {

QByteArray encodeJpeg(const QImage& source, int quality = 95)
{
    const QImage image = source.convertToFormat(QImage::Format_RGBX8888);
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(handle, image.constBits(), image.width(), int(image.bytesPerLine()), image.height(),
                               TJPF_RGBX, &out, &size, TJSAMP_444, quality, 0);
    QByteArray bytes = rc == 0 ? QByteArray(reinterpret_cast<const char*>(out), qsizetype(size)) : QByteArray();
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

// A 400 x 300 picture of fine noise: as a JPEG, its scan is most of the file.
QImage noisyPicture()
{
    QImage noisy(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x + y * 3) % 256));
    return noisy;
}

// `source` as a CMYK JPEG the way print software stores one: inverted, 255
// meaning no ink. With the black channel at 255 (no black ink), the other
// three inverted channels are red, green and blue.
QByteArray encodeCmykJpeg(const QImage& source)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QByteArray cmyk;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            cmyk += char(qRed(p));
            cmyk += char(qGreen(p));
            cmyk += char(qBlue(p));
            cmyk += char(255);
        }
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(handle, reinterpret_cast<const unsigned char*>(cmyk.constData()), rgb.width(),
                               rgb.width() * 4, rgb.height(), TJPF_CMYK, &out, &size, TJSAMP_444, 95, 0);
    QByteArray bytes = rc == 0 ? QByteArray(reinterpret_cast<const char*>(out), qsizetype(size)) : QByteArray();
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

QByteArray encodeWithQt(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 1 x 1 red GIF (Qt reads GIF but does not write it).
const QByteArray kRedGif("GIF89a\x01\0\x01\0\x80\0\0\xFF\0\0\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 35);

// True when a reason is written for a Russian reader: no word of the
// libraries' English (format names are capitals).
bool russianReason(const QString& reason)
{
    static const QRegularExpression latinWord(QStringLiteral("[a-z]{2,}"));
    return !reason.isEmpty() && !reason.contains(latinWord);
}

void put16(QByteArray& bytes, quint32 v, bool big)
{
    bytes += big ? char(v >> 8) : char(v);
    bytes += big ? char(v) : char(v >> 8);
}

void put32(QByteArray& bytes, quint32 v, bool big)
{
    put16(bytes, big ? v >> 16 : v & 0xffff, big);
    put16(bytes, big ? v & 0xffff : v >> 16, big);
}

// A TIFF block whose IFD0 holds one entry: the orientation.
QByteArray orientationTiff(int orientation, bool big = false)
{
    QByteArray tiff = big ? "MM" : "II";
    put16(tiff, 42, big);
    put32(tiff, 8, big);  // IFD0 right after the header
    put16(tiff, 1, big);
    put16(tiff, 0x0112, big);
    put16(tiff, 3, big);  // SHORT
    put32(tiff, 1, big);
    put16(tiff, quint32(orientation), big);
    put16(tiff, 0, big);
    put32(tiff, 0, big);  // no next IFD
    return tiff;
}

// `jpeg` with an APP1 Exif segment carrying `tiff` placed right after SOI.
QByteArray withExif(const QByteArray& jpeg, const QByteArray& tiff)
{
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    put16(segment, quint32(payload.size() + 2), true);
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

// 40x20: left half red, right half blue, with an 8x8 green mark in the
// top-left corner so that every one of the eight orientations looks different.
QImage markedPicture()
{
    QImage image(40, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 20, 20, Qt::red);
    painter.fillRect(20, 0, 20, 20, Qt::blue);
    painter.fillRect(0, 0, 8, 8, Qt::green);
    return image;
}

char colourAt(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    if (c.red() > 160 && c.green() < 90 && c.blue() < 90)
        return 'R';
    if (c.green() > 160 && c.red() < 90 && c.blue() < 90)
        return 'G';
    if (c.blue() > 160 && c.red() < 90 && c.green() < 90)
        return 'B';
    return '?';
}

// Colours two pixels in from the corners: top-left, top-right, bottom-left, bottom-right.
QString corners(const QImage& image)
{
    const int r = image.width() - 3, b = image.height() - 3;
    const char text[] = {colourAt(image, 2, 2), colourAt(image, r, 2), colourAt(image, 2, b), colourAt(image, r, b), 0};
    return QString::fromLatin1(text);
}

// A TIFF block whose IFD0 holds the orientation and whose IFD1 points at
// `thumbnail`, stored after it. The fields below `thumbnail` damage it.
struct ExifWithThumbnail {
    int orientation = 1;
    QByteArray thumbnail = QByteArray();  // null: the blue one
    bool big = false;
    qint64 offset = -1;  // the thumbnail's offset as recorded; -1: the true one
    qint64 length = -1;  // its length as recorded; -1: the true one
    quint32 ifd1 = 26;   // where IFD0 says IFD1 is; it is always written at 26
    int padding = 0;     // bytes between IFD1 and the thumbnail
};

QByteArray thumbnailTiff(const ExifWithThumbnail& e)
{
    const bool big = e.big;
    QByteArray tiff = big ? "MM" : "II";
    put16(tiff, 42, big);
    put32(tiff, 8, big);
    put16(tiff, 1, big);  // IFD0: orientation
    put16(tiff, 0x0112, big);
    put16(tiff, 3, big);
    put32(tiff, 1, big);
    put16(tiff, quint32(e.orientation), big);
    put16(tiff, 0, big);
    put32(tiff, e.ifd1, big);
    const quint32 at = 26 + 30 + quint32(e.padding);
    put16(tiff, 2, big);  // IFD1: where the thumbnail lies
    put16(tiff, 0x0201, big);
    put16(tiff, 4, big);  // LONG
    put32(tiff, 1, big);
    put32(tiff, e.offset >= 0 ? quint32(e.offset) : at, big);
    put16(tiff, 0x0202, big);
    put16(tiff, 4, big);
    put32(tiff, 1, big);
    put32(tiff, e.length >= 0 ? quint32(e.length) : quint32(e.thumbnail.size()), big);
    put32(tiff, 0, big);
    return tiff + QByteArray(e.padding, '\0') + e.thumbnail;
}

QImage solid(QSize size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The main picture is red and its thumbnail blue, so that the colour tells
// which of the two was decoded.
const QByteArray& blueThumbnail()
{
    static const QByteArray bytes = encodeJpeg(solid({160, 120}, Qt::blue), 80);
    return bytes;
}

QByteArray redPhoto(QSize size, ExifWithThumbnail exif)
{
    if (exif.thumbnail.isNull())
        exif.thumbnail = blueThumbnail();
    return withExif(encodeJpeg(solid(size, Qt::red), 80), thumbnailTiff(exif));
}

class PictureDecoderTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    FilePictureDecoder decoder;
};

TEST_F(PictureDecoderTest, DecodesJpegAtFullSizeWithItsColours)
{
    const QString path = write("a.jpg", encodeJpeg(markedPicture()));
    for (const QSize atLeast : {QSize(), QSize(100, 100), QSize(40, 20)}) {
        const DecodedPicture picture = decoder.decode(path, atLeast);
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_TRUE(picture.error.isEmpty());
        EXPECT_EQ(picture.image.size(), QSize(40, 20));
        EXPECT_EQ(corners(picture.image), "GBRB");
        EXPECT_EQ(qAlpha(picture.image.pixel(30, 10)), 255);
    }
}

TEST_F(PictureDecoderTest, AppliesEveryExifOrientation)
{
    const QByteArray plain = encodeJpeg(markedPicture());
    struct Case {
        int orientation;
        QSize size;
        const char* corners;
    };
    const Case cases[] = {
        {1, {40, 20}, "GBRB"}, {2, {40, 20}, "BGBR"}, {3, {40, 20}, "BRBG"}, {4, {40, 20}, "RBGB"},
        {5, {20, 40}, "GRBB"}, {6, {20, 40}, "RGBB"}, {7, {20, 40}, "BBRG"}, {8, {20, 40}, "BBGR"},
    };
    for (const Case& c : cases) {
        for (bool big : {false, true}) {
            SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (big ? " MM" : " II"));
            const QString path = write("o.jpg", withExif(plain, orientationTiff(c.orientation, big)));
            const DecodedPicture picture = decoder.decode(path, QSize());
            ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
            EXPECT_EQ(picture.image.size(), c.size);
            EXPECT_EQ(corners(picture.image), c.corners);
        }
    }
}

TEST_F(PictureDecoderTest, DamagedExifIsIgnored)
{
    const QByteArray plain = encodeJpeg(markedPicture());
    QByteArray farIfd = orientationTiff(6);
    farIfd[4] = '\xF0';  // IFD0 offset far beyond the segment
    farIfd[7] = '\x7F';
    QByteArray manyEntries = orientationTiff(6);
    manyEntries[8] = '\xFF';  // 65535 entries, only one present
    manyEntries[9] = '\xFF';
    manyEntries[10] = '\x00';  // ...and the one present is not the orientation
    QByteArray wrongType = orientationTiff(6);
    wrongType[12] = 7;  // UNDEFINED instead of SHORT
    const QByteArray tiffs[] = {
        farIfd,           manyEntries,       wrongType,           orientationTiff(0),  orientationTiff(9),
        QByteArray("XX*\0\x08\0\0\0", 8), orientationTiff(6).left(12), QByteArray(),
    };
    for (const QByteArray& tiff : tiffs) {
        SCOPED_TRACE(tiff.toHex().toStdString());
        const QString path = write("bad-exif.jpg", withExif(plain, tiff));
        const DecodedPicture picture = decoder.decode(path, QSize());
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), QSize(40, 20));
        EXPECT_EQ(corners(picture.image), "GBRB");
    }

    // An APP1 whose length runs past the end of the file.
    QByteArray runaway = withExif(plain, orientationTiff(6));
    runaway[4] = '\xFF';
    runaway[5] = '\xF0';
    const DecodedPicture picture = decoder.decode(write("runaway.jpg", runaway), QSize());
    EXPECT_FALSE(picture.ok());
    EXPECT_FALSE(picture.error.isEmpty());
}

TEST_F(PictureDecoderTest, PicksTheSmallestDctScaleThatCoversTheTarget)
{
    QImage big(4000, 3000, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    const QByteArray plain = encodeJpeg(big, 50);
    const QString upright = write("big.jpg", plain);
    const QString turned = write("turned.jpg", withExif(plain, orientationTiff(6)));
    const QString transposed = write("transposed.jpg", withExif(plain, orientationTiff(5)));
    struct Case {
        const QString* path;
        QSize atLeast;
        QSize expected;
    };
    const Case cases[] = {
        {&upright, {300, 300}, {500, 375}},     // 1/8
        {&upright, {400, 400}, {1000, 750}},    // 1/8 would be 375 high
        {&upright, {600, 200}, {1000, 750}},    // 1/8 would be 500 wide
        {&upright, {1001, 10}, {1500, 1125}},   // 3/8
        {&upright, {3999, 2999}, {4000, 3000}}, // nothing smaller covers it
        {&upright, {5000, 5000}, {4000, 3000}}, // the file is smaller than the target
        {&upright, {}, {4000, 3000}},
        // Upright the file is 3000x4000: the 1/8 scale gives 375x500, too narrow.
        {&turned, {450, 300}, {750, 1000}},
        {&turned, {300, 450}, {375, 500}},
        // Transposed (a turn and a mirror) swaps the sides as a turn does.
        {&transposed, {450, 300}, {750, 1000}},
        {&transposed, {300, 450}, {375, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path->section(u'/', -1).toStdString() << " " << c.atLeast.width() << "x"
                                        << c.atLeast.height());
        const DecodedPicture picture = decoder.decode(*c.path, c.atLeast);
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), c.expected);
    }
}

// Every orientation, for the EXIF thumbnail and for the picture itself: a
// picture stored turned by a quarter (5..8) needs its stored height to cover
// the target's width, so the scale (and whether the thumbnail serves at all)
// is chosen on the upright sides, for square and oblong targets alike.
TEST_F(PictureDecoderTest, EachOrientationIsDecodedAtTheSizeItsUprightSidesNeed)
{
    // 800x600: left half red, right half blue, a green mark top left.
    QImage big(800, 600, QImage::Format_RGB32);
    {
        QPainter painter(&big);
        painter.fillRect(0, 0, 400, 600, Qt::red);
        painter.fillRect(400, 0, 400, 600, Qt::blue);
        painter.fillRect(0, 0, 160, 160, Qt::green);
    }
    const QByteArray plain = encodeJpeg(big, 50);
    const char* const uprightCorners[] = {"GBRB", "BGBR", "BRBG", "RBGB", "GRBB", "RGBB", "BBRG", "BBGR"};
    struct Case {
        bool thumbnail;  // a 640x480 red photo with a 160x120 blue EXIF thumbnail
        QSize atLeast;
        QSize upright, turned;  // the decoded size at orientations 1..4 and 5..8
        char colourUpright, colourTurned;
    };
    const Case cases[] = {
        {false, {90, 60}, {100, 75}, {150, 200}, 0, 0},  // turned, 1/8 is too narrow
        {false, {60, 60}, {100, 75}, {75, 100}, 0, 0},
        {true, {150, 110}, {160, 120}, {180, 240}, 'B', 'R'},  // the turned thumbnail is too narrow
        {true, {35, 35}, {60, 45}, {45, 60}, 'B', 'B'},
    };
    for (const Case& c : cases) {
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(testing::Message() << (c.thumbnail ? "thumbnail " : "picture ") << c.atLeast.width() << "x"
                                            << c.atLeast.height() << " orientation " << orientation);
            const bool turned = orientation >= 5;
            const QString path =
                write("o.jpg", c.thumbnail ? redPhoto({640, 480}, {.orientation = orientation})
                                           : withExif(plain, orientationTiff(orientation)));
            const DecodedPicture picture = decoder.decode(path, c.atLeast);
            ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
            const QSize size = turned ? c.turned : c.upright;
            EXPECT_EQ(picture.image.size(), size);
            if (c.thumbnail) {
                EXPECT_EQ(colourAt(picture.image, size.width() / 2, size.height() / 2),
                          turned ? c.colourTurned : c.colourUpright);
            } else {
                EXPECT_EQ(corners(picture.image), uprightCorners[orientation - 1]);
            }
        }
    }
}

TEST_F(PictureDecoderTest, UndecodableFilesComeBackAsErrors)
{
    const QImage noisy = noisyPicture();
    const QByteArray good = encodeJpeg(noisy);

    // SOF0 follows the JFIF APP0 in tjCompress2's output; its height and
    // width sit 5 and 7 bytes after the marker.
    const qsizetype sof = good.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    auto withSize = [&](quint16 w, quint16 h) {
        QByteArray bytes = good;
        bytes[sof + 5] = char(h >> 8);
        bytes[sof + 6] = char(h);
        bytes[sof + 7] = char(w >> 8);
        bytes[sof + 8] = char(w);
        return bytes;
    };

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* errorMentions;
    };
    const Case cases[] = {
        {"truncated-scan.jpg", good.left(good.size() / 2), "обрезан"},
        {"truncated-near-end.jpg", good.chopped(40), "обрезан"},
        {"truncated-scan-with-end.jpg", good.left(good.size() / 2) + "\xFF\xD9", "обрезан"},
        {"truncated-header.jpg", good.left(sof + 4), ""},
        {"text.jpg", "this is not a picture\n", "не рисунок"},
        {"text-starting-like-a-jpeg.jpg", "\xFF\xD8\xFF but no more", "повреждён"},
        {"empty.jpg", "", "пуст"},
        {"text.bmp", "BM but not really", "BMP повреждён"},
        {"cut.png", encodeWithQt(noisy, "PNG").left(60), "PNG повреждён"},
        {"too-wide.jpg", withSize(40000, 10), "40000 на 10"},
        {"too-many-pixels.jpg", withSize(20000, 20000), "20000 на 20000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture picture = decoder.decode(write(c.name, c.bytes), QSize(50, 50));
        EXPECT_FALSE(picture.ok());
        EXPECT_TRUE(picture.image.isNull());
        EXPECT_FALSE(picture.error.isEmpty());
        EXPECT_TRUE(picture.error.contains(QString::fromUtf8(c.errorMentions))) << picture.error.toStdString();
        EXPECT_TRUE(russianReason(picture.error)) << picture.error.toStdString();
    }
    const DecodedPicture missing = decoder.decode(dir.filePath("missing.jpg"), QSize());
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(russianReason(missing.error)) << missing.error.toStdString();
}

// The import adds a JPEG on this look and decodes it afterwards; anything it
// does not vouch for is decoded before it is added.
TEST_F(PictureDecoderTest, ALookAtTheHeaderAndTheEndVouchesOnlyForWholeJpegs)
{
    const QImage noisy = noisyPicture();
    const QByteArray good = encodeJpeg(noisy);
    const qsizetype sof = good.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    QByteArray tooWide = good;
    tooWide[sof + 7] = char(40000 >> 8);
    tooWide[sof + 8] = char(40000 & 0xff);
    const struct {
        const char* name;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"whole.jpg", good, true},
        {"phone.jpg", redPhoto({800, 600}, {}), true},
        {"cut-in-the-scan.jpg", good.left(good.size() / 2), false},
        {"cut-near-the-end.jpg", good.chopped(40), false},
        {"cut-in-the-header.jpg", good.left(sof + 4), false},
        {"lost-its-end-marker.jpg", good.chopped(2), false},  // left to the decoder, which shows it
        {"too-wide.jpg", tooWide, false},
        {"only-the-start.jpg", "\xFF\xD8\xFF but no more", false},
        {"a-png.jpg", encodeWithQt(markedPicture(), "PNG"), false},
        {"empty.jpg", "", false},
        // What a look cannot see: damaged pixel data before an end marker.
        // The decoder refuses it when it is shown, and the deal leaves it out.
        {"cut-with-an-end-marker-added.jpg", good.left(good.size() / 2) + "\xFF\xD9", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JpegLooksWhole(write(c.name, c.bytes)), c.whole) << c.name;
    EXPECT_FALSE(JpegLooksWhole(dir.filePath("missing.jpg")));
}

// Phones write "IMG_0001.JPG", and a picture saved from the web may be a PNG
// under a ".jpg" name: every name takes every content.
TEST_F(PictureDecoderTest, TheContentDecidesTheFormatNotTheName)
{
    const QImage marked = markedPicture();
    struct Content {
        const char* kind;
        QByteArray bytes;
        const char* corners;  // nullptr: not a picture
    };
    const Content contents[] = {
        {"JPEG", encodeJpeg(marked), "GBRB"},
        {"BMP", encodeWithQt(marked, "BMP"), "GBRB"},
        {"PNG", encodeWithQt(marked, "PNG"), "GBRB"},
        {"GIF", kRedGif, "RRRR"},
        {"text", "Это не рисунок, а письмо.", nullptr},
    };
    for (const char* name : {"a.jpg", "IMG_0001.JPG", "photo.Jpg", "a.bmp", "A.BMP"}) {
        for (const Content& c : contents) {
            SCOPED_TRACE(testing::Message() << name << " holding " << c.kind);
            const DecodedPicture picture = decoder.decode(write(name, c.bytes), QSize(20, 10));
            if (!c.corners) {
                EXPECT_FALSE(picture.ok());
                EXPECT_TRUE(picture.error.contains(QStringLiteral("не рисунок"))) << picture.error.toStdString();
                continue;
            }
            ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
            EXPECT_EQ(corners(picture.image.scaled(40, 20)), c.corners);
        }
    }
}

// Pictures saved for print are CMYK; they show in their colours, at full size
// and at a DCT scale.
TEST_F(PictureDecoderTest, ShowsCmykJpegInItsColours)
{
    const QImage source = markedPicture().scaled(160, 80);
    const QString path = write("print.jpg", encodeCmykJpeg(source));
    for (const auto& [atLeast, expected] : {std::pair{QSize(), QSize(160, 80)}, std::pair{QSize(40, 20), QSize(40, 20)}}) {
        SCOPED_TRACE(atLeast.width());
        const DecodedPicture picture = decoder.decode(path, atLeast);
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), expected);
        EXPECT_EQ(corners(picture.image), "GBRB");
    }
}

TEST_F(PictureDecoderTest, AcceptsJpegWithRecoverableDamage)
{
    const QByteArray good = encodeJpeg(markedPicture());
    ASSERT_TRUE(good.endsWith("\xFF\xD9"));
    const qsizetype dqt = good.indexOf(QByteArray("\xFF\xDB", 2));
    ASSERT_GT(dqt, 0);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        // The decoder warns about stray bytes between segments but decodes.
        {"junk-before-marker.jpg", good.left(dqt) + "junk" + good.mid(dqt)},
        {"no-end-marker.jpg", good.chopped(2)},
        {"padded.jpg", good + QByteArray(100, '\0')},
        {"junk-before-the-end-marker.jpg", good.chopped(2) + "junk\xFF\xD9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture picture = decoder.decode(write(c.name, c.bytes), QSize());
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(corners(picture.image), "GBRB");
    }
}

// Bytes changed in the middle of the picture data, the header and the end
// marker whole: the look before adding vouches for the file, and the decoder
// would paint the rest of the picture grey from the damage on. It refuses the
// picture at every size instead, so that the deal leaves it out.
TEST_F(PictureDecoderTest, AJpegDamagedInTheMiddleIsRefusedAtEverySize)
{
    const QByteArray good = encodeJpeg(noisyPicture());
    QByteArray damagedBytes = good;
    quint32 x = 2024;
    for (qsizetype i = good.size() / 3; i < good.size() / 3 + 64; ++i) {
        x = x * 1103515245u + 12345u;
        damagedBytes[i] = char(x >> 24);
    }
    const QString path = write("damaged-in-the-middle.jpg", damagedBytes);
    ASSERT_TRUE(JpegLooksWhole(path));
    for (const QSize atLeast : {QSize(), QSize(50, 50), QSize(200, 150)}) {
        const DecodedPicture picture = decoder.decode(path, atLeast);
        EXPECT_FALSE(picture.ok()) << atLeast.width();
        EXPECT_TRUE(picture.error.contains(QStringLiteral("JPEG"))) << picture.error.toStdString();
        EXPECT_TRUE(russianReason(picture.error)) << picture.error.toStdString();
    }
}

TEST_F(PictureDecoderTest, SmallTargetsUseTheExifThumbnail)
{
    // The thumbnail is 160x120 and, like the picture, stored unturned.
    struct Case {
        const char* name;
        QSize main;
        int orientation;
        QSize atLeast;
        char colour;
        QSize size;
    };
    const Case cases[] = {
        {"small target: 3/8 of the thumbnail", {640, 480}, 1, {35, 35}, 'B', {60, 45}},
        {"target just under the thumbnail", {640, 480}, 1, {150, 110}, 'B', {160, 120}},
        {"target wider than the thumbnail", {640, 480}, 1, {161, 100}, 'R', {240, 180}},
        {"turned thumbnail", {640, 480}, 6, {35, 35}, 'B', {45, 60}},
        {"turned thumbnail too narrow", {640, 480}, 6, {130, 100}, 'R', {180, 240}},
        {"proportions 1.3% apart", {648, 480}, 1, {35, 35}, 'B', {60, 45}},
        {"16:9 picture, 4:3 thumbnail", {640, 360}, 1, {35, 35}, 'R', {80, 45}},
        {"no target", {640, 480}, 1, {}, 'R', {640, 480}},
    };
    for (const Case& c : cases) {
        for (bool big : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (big ? " MM" : " II"));
            const QString path = write("t.jpg", redPhoto(c.main, {.orientation = c.orientation, .big = big}));
            const DecodedPicture picture = decoder.decode(path, c.atLeast);
            ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
            EXPECT_EQ(picture.image.size(), c.size);
            EXPECT_EQ(colourAt(picture.image, c.size.width() / 2, c.size.height() / 2), c.colour);
        }
    }

    // A header longer than the first piece read: the thumbnail ends a 60 KB
    // EXIF segment, and a 60 KB APP2 stands before the frame header.
    QByteArray app2("\xFF\xE2", 2);
    put16(app2, 60000, true);
    app2 += QByteArray(60000 - 2, 'x');
    QByteArray large = redPhoto({640, 480}, {.padding = 60000});
    large.insert(4 + (uchar(large[4]) << 8 | uchar(large[5])), app2);
    const DecodedPicture picture = decoder.decode(write("large.jpg", large), QSize(35, 35));
    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.image.size(), QSize(60, 45));
    EXPECT_EQ(colourAt(picture.image, 30, 22), 'B');
}

TEST_F(PictureDecoderTest, DamagedThumbnailFallsBackToThePicture)
{
    const QByteArray& thumb = blueThumbnail();
    const qint64 trueOffset = 56;
    struct Case {
        const char* name;
        ExifWithThumbnail exif;
    };
    const Case cases[] = {
        {"offset past the segment", {.offset = 0x7FFFFFF0}},
        {"length past the segment", {.length = thumb.size() + 1}},
        {"length wrapping around", {.offset = trueOffset, .length = 0xFFFFFFFF}},
        {"zero length", {.length = 0}},
        {"garbage bytes", {.thumbnail = QByteArray("this is no thumbnail at all")}},
        {"garbage after a JPEG start", {.thumbnail = QByteArray("\xFF\xD8") + QByteArray(300, 'x')}},
        {"thumbnail cut in half", {.thumbnail = thumb.left(thumb.size() / 2)}},
        {"offset into the IFDs", {.offset = 8}},
        {"IFD1 out of range", {.ifd1 = 0xFFFFFFF0}},
        {"IFD1 is IFD0", {.ifd1 = 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write("damaged.jpg", redPhoto({640, 480}, c.exif));
        const DecodedPicture picture = decoder.decode(path, QSize(35, 35));
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), QSize(80, 60));
        EXPECT_EQ(colourAt(picture.image, 40, 30), 'R');
    }
}

// Only a file that ends with its end marker may be served by its thumbnail;
// any other is left to the full decode, which tells a file that lost just the
// marker from one cut inside the picture. So a cut file fails at every size,
// not only when shown large. The exception is a cut file that happens to end
// with the marker: its thumbnail is shown, as the rest is never read.
TEST_F(PictureDecoderTest, ThumbnailNeverHidesAFileCutShort)
{
    const QByteArray good = redPhoto({640, 480}, {});
    const qsizetype afterExif = 4 + (uchar(good[4]) << 8 | uchar(good[5]));
    struct Case {
        const char* name;
        QByteArray bytes;
        char colour;  // 0: an error
    };
    const Case cases[] = {
        {"cut after the EXIF segment", good.left(afterExif), 0},
        {"cut inside the picture data", good.chopped(40), 0},
        {"lost only its end marker", good.chopped(2), 'R'},
        {"padded after the end marker", good + QByteArray(100, '\0'), 'R'},
        {"cut, but ending with the marker", good.chopped(40) + "\xFF\xD9", 'B'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture picture = decoder.decode(write("cut.jpg", c.bytes), QSize(35, 35));
        if (c.colour == 0) {
            EXPECT_FALSE(picture.ok());
            EXPECT_FALSE(picture.error.isEmpty());
        } else {
            ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
            EXPECT_EQ(colourAt(picture.image, 20, 20), c.colour);
        }
    }
    EXPECT_FALSE(decoder.decode(write("cut.jpg", good.chopped(40) + "\xFF\xD9"), QSize()).ok());
}

TEST_F(PictureDecoderTest, DecodesBmpScaledDownKeepingProportions)
{
    const QImage source = markedPicture().scaled(400, 200);
    const QString path = dir.filePath("a.bmp");
    ASSERT_TRUE(source.save(path, "BMP"));
    struct Case {
        QSize atLeast;
        QSize expected;
    };
    const Case cases[] = {
        {{}, {400, 200}},
        {{50, 50}, {100, 50}},
        {{30, 60}, {120, 60}},
        {{200, 100}, {200, 100}},  // exactly half: scaled down
        {{201, 100}, {400, 200}},  // less than twice the target: left alone
        {{300, 150}, {400, 200}},  // close to the full size: left alone
        {{800, 800}, {400, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.atLeast.width() << "x" << c.atLeast.height());
        const DecodedPicture picture = decoder.decode(path, c.atLeast);
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), c.expected);
        EXPECT_EQ(corners(picture.image), "GBRB");
    }
}

TEST_F(PictureDecoderTest, DecodesConcurrently)
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    const QString path = write("shared.jpg", withExif(encodeJpeg(image), orientationTiff(8)));
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 8; ++i) {
                const DecodedPicture picture = decoder.decode(path, QSize(150, 150));
                if (picture.ok() && picture.image.size() == QSize(150, 200))
                    ++good;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(good.load(), 32);
}

TEST(CardBackTest, IsAGreenSquareWithADarkerMark)
{
    for (int side : {16, 120, 333}) {
        SCOPED_TRACE(side);
        const QImage back = BuiltInCardBack(side);
        ASSERT_EQ(back.size(), QSize(side, side));
        int green = 0, darker = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QColor c = back.pixelColor(x, y);
                if (c.green() > c.red() + 30 && c.green() > c.blue() + 30) {
                    ++green;
                    if (c.green() < 110)
                        ++darker;
                }
            }
        EXPECT_GT(green, side * side * 9 / 10);
        EXPECT_GT(darker, side * side / 20);  // the question mark is there
        EXPECT_LT(darker, side * side / 2);
        // Centred: the mark stays off the edges.
        EXPECT_EQ(back.pixel(0, 0), back.pixel(side - 1, side - 1));
    }
    EXPECT_TRUE(BuiltInCardBack(0).isNull());
}

}  // namespace
