// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/media/PictureDecoder.h"

#include "platform/media/Exif.h"
#include "platform/Files.h"
#include "platform/PictureFormat.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSysInfo>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace zk {

namespace {

// Anything beyond these is a damaged header or a hostile file, not a photo
// (the largest phone cameras take 48 million pixels); refusing it before any
// allocation keeps one picture below 300 MB: 50 million pixels are 200 MB
// decoded, the file itself at most 64 MB.
constexpr int kMaxSide = 30000;
constexpr qint64 kMaxPixels = 50'000'000;
constexpr qint64 kMaxFileBytes = 64ll * 1024 * 1024;

// The start of a JPEG file read first when a small picture may do: enough
// for the header of most photos, the EXIF segment with its thumbnail
// included (a segment is at most 64 KB).
constexpr qint64 kHeaderBytes = 64 * 1024;

DecodedPicture failed(const QString& reason)
{
    return DecodedPicture{QImage(), reason};
}

bool absurdSize(qint64 width, qint64 height)
{
    return width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels;
}

QString sizeText(qint64 width, qint64 height)
{
    return QStringLiteral("%1 на %2 точек").arg(width).arg(height);
}

// What a parent reads when the decoder gives up on a file that starts as a
// picture; the libraries' own texts are English and mean nothing to them.
QString damaged(const char* format)
{
    return QStringLiteral("рисунок %1 повреждён").arg(QLatin1String(format));
}

QString openFailure(const QFile& file)
{
    return file.error() == QFileDevice::PermissionsError ? QStringLiteral("нет права читать файл")
                                                         : QStringLiteral("файл не открывается");
}

struct TjHandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjHandleCloser>;

// The smallest downscale (never an enlargement) whose result, once turned
// upright, covers `atLeast` on both sides; 1/1 when none does or `atLeast`
// is not a valid size.
tjscalingfactor chooseScale(int width, int height, bool swapSides, QSize atLeast)
{
    tjscalingfactor best{1, 1};
    if (!atLeast.isValid())
        return best;
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    qint64 bestPixels = qint64(width) * height;
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num <= 0 || f.denom <= 0 || f.num > f.denom)
            continue;
        int w = TJSCALED(width, f), h = TJSCALED(height, f);
        if (swapSides)
            std::swap(w, h);
        if (w >= atLeast.width() && h >= atLeast.height() && qint64(w) * h < bestPixels) {
            best = f;
            bestPixels = qint64(w) * h;
        }
    }
    return best;
}

// What the header of a JPEG tells before its pixels are decoded.
struct JpegFrame {
    int width = 0, height = 0;  // as stored, not turned
    bool cmyk = false;          // stored as CMYK or YCCK (pictures saved for print)
};

// Turns pixels decoded as CMYK into RGB, in place. Print software stores CMYK
// JPEGs inverted (255 is no ink), so each channel times the black one gives
// the light that remains.
void cmykToRgb(QImage* image)
{
    for (int y = 0; y < image->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        const auto* cmyk = reinterpret_cast<const uchar*>(line);
        for (int x = 0; x < image->width(); ++x, cmyk += 4) {
            const int k = cmyk[3];
            line[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
        }
    }
}

// Whether the decoder's (first) warning `text` tells of stray bytes between
// two segments only, which leave the picture whole and are common in camera
// files. Any other warning means damaged picture data: a cut, or bytes
// changed in the middle, which the decoder paints grey or garbles from there
// on. Stray bytes before a restart marker are such damage too.
bool strayBytesOnly(const QString& text)
{
    static const QRegularExpression stray(QStringLiteral("extraneous bytes before marker 0x([0-9a-f]{2})"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = stray.match(text);
    if (!m.hasMatch())
        return false;
    const int marker = m.captured(1).toInt(nullptr, 16);
    return marker < 0xd0 || marker > 0xd7;
}

// Decodes the JPEG in `bytes` (its header read into `frame`) into `*image`
// at `scale`, as stored, not turned. Returns an empty text on success;
// otherwise the reason, and `*image` may hold anything.
QString decodePixels(tjhandle handle, const unsigned char* bytes, unsigned long count, const JpegFrame& frame,
                     tjscalingfactor scale, QImage* image)
{
    const int width = frame.width, height = frame.height;
    const int outWidth = TJSCALED(width, scale);
    const int outHeight = TJSCALED(height, scale);
    *image = QImage(outWidth, outHeight, QImage::Format_RGB32);
    if (image->isNull())
        return QStringLiteral("не хватает памяти для рисунка %1").arg(sizeText(outWidth, outHeight));

    // Format_RGB32 is 0xffRRGGBB in native order; the alpha formats are the
    // ones whose fourth byte the decoder promises to set to 0xff. CMYK has
    // four bytes a pixel too and is turned into RGB afterwards.
    const int pixelFormat = frame.cmyk                                   ? TJPF_CMYK
                            : QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRA
                                                                           : TJPF_ARGB;
    if (tjDecompress2(handle, bytes, count, image->bits(), outWidth, int(image->bytesPerLine()), outHeight,
                      pixelFormat, 0)
        != 0) {
        if (tjGetErrorCode(handle) != TJERR_WARNING)
            return damaged("JPEG");
        // A file cut short decodes too, with everything after the cut
        // painted grey: that is a broken file, not a picture. So is one whose
        // data breaks off in the middle, where bytes were changed.
        const QString warning = QString::fromLocal8Bit(tjGetErrorStr2(handle));
        if (warning.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
            return QStringLiteral("файл JPEG обрезан или повреждён");
        if (!strayBytesOnly(warning))
            return damaged("JPEG");
    }
    if (frame.cmyk)
        cmykToRgb(image);
    return QString();
}

// Reads the header of the JPEG in `bytes`; false when it cannot be read.
// Stray bytes between header segments only raise a warning here.
bool readJpegFrame(tjhandle handle, const unsigned char* bytes, unsigned long count, JpegFrame* frame)
{
    int subsampling = 0, colorspace = -1;
    const bool read = tjDecompressHeader3(handle, bytes, count, &frame->width, &frame->height, &subsampling,
                                          &colorspace) == 0
        || (tjGetErrorCode(handle) == TJERR_WARNING && frame->width > 0 && frame->height > 0);
    frame->cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    return read;
}

// The EXIF thumbnail of the JPEG held (at least its header) in `data`,
// upright at the smallest scale whose sides cover `atLeast`. A null image
// when the thumbnail does not serve: absent, damaged, too small, or with
// other proportions than the picture, which means black bars or another
// crop that the picture itself does not show.
QImage decodeThumbnail(const QByteArray& data, const JpegHeaderInfo& header, QSize atLeast)
{
    if (header.thumbnailLength <= 0 || !header.frame.isValid() || !atLeast.isValid())
        return QImage();
    // A handle of its own: one that failed on a damaged thumbnail may then
    // misread the main picture's header.
    const TjHandle ownHandle(tjInitDecompress());
    tjhandle handle = ownHandle.get();
    if (!handle)
        return QImage();
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData()) + header.thumbnailOffset;
    const auto count = static_cast<unsigned long>(header.thumbnailLength);
    JpegFrame thumb;
    if (!readJpegFrame(handle, bytes, count, &thumb) || absurdSize(thumb.width, thumb.height))
        return QImage();
    const qint64 width = thumb.width, height = thumb.height;
    const qint64 frameWidth = header.frame.width(), frameHeight = header.frame.height();
    if (width > frameWidth || height > frameHeight)
        return QImage();
    // Proportions equal within 3%: width/height against frameWidth/frameHeight.
    if (100 * std::abs(width * frameHeight - height * frameWidth) > 3 * height * frameWidth)
        return QImage();
    const bool swapSides = orientationSwapsSides(header.orientation);
    const QSize upright = swapSides ? QSize(thumb.height, thumb.width) : QSize(thumb.width, thumb.height);
    if (upright.width() < atLeast.width() || upright.height() < atLeast.height())
        return QImage();
    QImage image;
    if (!decodePixels(handle, bytes, count, thumb, chooseScale(thumb.width, thumb.height, swapSides, atLeast), &image)
             .isEmpty())
        return QImage();
    return applyExifOrientation(std::move(image), header.orientation);
}

// Appends up to `count` bytes read from `file` to `data`; false when none
// could be read (the end of the file, or an error).
bool readMore(QFile& file, QByteArray& data, qint64 count)
{
    const qsizetype had = data.size();
    data.resize(had + count);
    qint64 got = 0;
    while (got < count) {
        const qint64 piece = file.read(data.data() + had + got, count - got);
        if (piece <= 0)
            break;
        got += piece;
    }
    data.resize(had + got);
    return got > 0;
}

// Whether the last two bytes of the file are the end-of-image marker. Reads
// them from `file` unless `data` already holds the whole file; leaves the
// read position undefined.
bool endsWithEndMarker(QFile& file, qint64 fileSize, const QByteArray& data)
{
    const QByteArray endMarker("\xFF\xD9", 2);
    if (data.size() >= fileSize)
        return data.endsWith(endMarker);
    return fileSize >= 2 && file.seek(fileSize - 2) && file.read(2) == endMarker;
}

DecodedPicture decodeJpeg(const QString& path, QSize atLeast)
{
    QFile file(path);
    // Unbuffered: the pieces go straight into `data`. (A buffered readAll()
    // after a first piece crawls through the file in small steps.)
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failed(openFailure(file));
    const qint64 fileSize = file.size();
    if (fileSize > kMaxFileBytes)
        return failed(QStringLiteral("файл слишком велик для рисунка"));
    QByteArray data;
    if (atLeast.isValid()) {
        // A small target is often covered by the EXIF thumbnail, which sits
        // near the start: read the header first, growing it only until the
        // picture's size is known, and the rest of the file only when the
        // thumbnail does not serve.
        readMore(file, data, std::min(fileSize, kHeaderBytes));
        JpegHeaderInfo header = scanJpegHeader(data);
        while (!header.frame.isValid() && header.cutShort && data.size() < fileSize
               && readMore(file, data, std::min<qint64>(data.size(), fileSize - data.size())))
            header = scanJpegHeader(data);
        // The thumbnail would hide a file cut short, which the full decode
        // rejects; a file that does not end with the end marker is left to
        // the full decode to judge, so that a picture never shows small and
        // then fails when shown large.
        if (header.thumbnailLength > 0 && header.frame.isValid() && endsWithEndMarker(file, fileSize, data)) {
            QImage thumbnail = decodeThumbnail(data, header, atLeast);
            if (!thumbnail.isNull())
                return DecodedPicture{std::move(thumbnail), QString()};
        }
        if (data.size() < fileSize && file.seek(data.size()))
            readMore(file, data, fileSize - data.size());
    } else {
        readMore(file, data, fileSize);
    }
    if (data.isEmpty())
        return failed(QStringLiteral("файл не читается"));
    // A file that lost only its end marker still holds the whole picture.
    // With the marker restored, a file cut inside the picture data is told
    // apart by the decoder's warning below.
    if (!data.endsWith("\xFF\xD9"))
        data.append("\xFF\xD9", 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto byteCount = static_cast<unsigned long>(data.size());

    const TjHandle handle(tjInitDecompress());
    if (!handle)
        return failed(QStringLiteral("не удалось запустить декодер JPEG"));
    JpegFrame frame;
    if (!readJpegFrame(handle.get(), bytes, byteCount, &frame))
        return failed(damaged("JPEG"));
    if (absurdSize(frame.width, frame.height))
        return failed(QStringLiteral("недопустимый размер рисунка: %1").arg(sizeText(frame.width, frame.height)));

    const int orientation = jpegExifOrientation(data);
    QImage image;
    const QString error =
        decodePixels(handle.get(), bytes, byteCount, frame,
                     chooseScale(frame.width, frame.height, orientationSwapsSides(orientation), atLeast), &image);
    if (!error.isEmpty())
        return failed(error);
    return DecodedPicture{applyExifOrientation(std::move(image), orientation), QString()};
}

// Whether an uncompressed BMP holds fewer pixel bytes than its header
// promises. The reader fills what it finds and leaves the rest of the picture
// as the allocation had it, so a file cut short must be caught here.
bool bmpCutShort(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = file.read(54);
    if (h.size() < 54 || !h.startsWith("BM"))
        return false;
    auto u32 = [&](int at) {
        return quint32(quint8(h[at])) | quint32(quint8(h[at + 1])) << 8 | quint32(quint8(h[at + 2])) << 16
            | quint32(quint8(h[at + 3])) << 24;
    };
    const quint32 compression = u32(30);
    if (u32(14) < 40 || (compression != 0 && compression != 3))  // BI_RGB, BI_BITFIELDS
        return false;
    const qint64 width = qint32(u32(18)), height = std::abs(qint64(qint32(u32(22))));
    const qint64 bits = quint16(u32(28) & 0xffff);
    const qint64 stride = (width * bits + 31) / 32 * 4;
    return width > 0 && qint64(u32(10)) + stride * height > file.size();
}

// BMP, PNG and GIF (its first frame) through Qt's readers; `format` is the
// reader's name of it ("bmp", "png", "gif").
DecodedPicture decodeWithQt(const QString& path, const char* format, QSize atLeast)
{
    const QByteArray upper = QByteArray(format).toUpper();
    QImageReader reader(path, format);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid())
        return failed(damaged(upper.constData()));
    if (absurdSize(size.width(), size.height()))
        return failed(QStringLiteral("недопустимый размер рисунка: %1").arg(sizeText(size.width(), size.height())));
    if (upper == "BMP" && bmpCutShort(path))
        return failed(QStringLiteral("файл BMP обрезан"));
    if (atLeast.isValid() && !atLeast.isEmpty()) {
        // Keep the proportions; the factor is the larger of the two ratios so
        // that neither side drops below the target. A picture less than twice
        // the target keeps its pixels: resampling it would gain little.
        const double factor = std::max(double(atLeast.width()) / size.width(),
                                       double(atLeast.height()) / size.height());
        if (factor <= 0.5)
            reader.setScaledSize(QSize(std::max(atLeast.width(), int(std::ceil(size.width() * factor))),
                                       std::max(atLeast.height(), int(std::ceil(size.height() * factor)))));
    }
    QImage image = reader.read();
    if (image.isNull())
        return failed(damaged(upper.constData()));
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return DecodedPicture{std::move(image), QString()};
}

}  // namespace

bool JpegLooksWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const qint64 fileSize = file.size();
    if (fileSize > kMaxFileBytes || fileSize < 4)
        return false;
    QByteArray data;
    readMore(file, data, std::min(fileSize, kHeaderBytes));
    if (SniffPictureFormat(data.left(8)) != PictureFormat::Jpeg)
        return false;
    JpegHeaderInfo header = scanJpegHeader(data);
    while (!header.reachedScan && header.cutShort && data.size() < fileSize
           && readMore(file, data, std::min<qint64>(data.size(), fileSize - data.size())))
        header = scanJpegHeader(data);
    if (!header.reachedScan || !header.frame.isValid() || absurdSize(header.frame.width(), header.frame.height()))
        return false;
    const TjHandle handle(tjInitDecompress());
    JpegFrame frame;
    if (!handle
        || !readJpegFrame(handle.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                          static_cast<unsigned long>(data.size()), &frame)
        || QSize(frame.width, frame.height) != header.frame)
        return false;
    return endsWithEndMarker(file, fileSize, data);
}

QString PictureFailureText(const QString& path, const QString& reason)
{
    return QStringLiteral("Не удалось открыть рисунок \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

DecodedPicture FilePictureDecoder::decode(const QString& path, QSize atLeast) const
{
    // The folder and file names of a parent's folders may differ in letter
    // case from the names the program asks for.
    const QString found = files::resolveFile(path);
    if (found.isEmpty())
        return failed(QStringLiteral("файл не найден"));
    // Neither Qt nor the decoders should throw, but a failed allocation
    // inside them may; it must cost one picture, not the program.
    try {
        // Phones and cameras name their photos "IMG_0001.JPG", and a picture
        // saved from the web may be a PNG called ".jpg": the name says little,
        // so the first bytes decide.
        QFile file(found);
        if (!file.open(QIODevice::ReadOnly))
            return failed(openFailure(file));
        const QByteArray head = file.read(8);
        file.close();
        if (head.isEmpty())
            return failed(QStringLiteral("файл пуст"));
        switch (SniffPictureFormat(head)) {
        case PictureFormat::Jpeg: return decodeJpeg(found, atLeast);
        case PictureFormat::Bmp: return decodeWithQt(found, "bmp", atLeast);
        case PictureFormat::Png: return decodeWithQt(found, "png", atLeast);
        case PictureFormat::Gif: return decodeWithQt(found, "gif", atLeast);
        case PictureFormat::Unknown: break;
        }
        return failed(QStringLiteral("это не рисунок: в файле нет рисунка JPEG, BMP, PNG или GIF"));
    } catch (const std::bad_alloc&) {
        return failed(QStringLiteral("не хватает памяти для рисунка"));
    }
}

}  // namespace zk
