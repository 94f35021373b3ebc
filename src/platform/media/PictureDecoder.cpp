#include "platform/media/PictureDecoder.h"

#include "platform/media/Exif.h"

#include <QFile>
#include <QImageReader>
#include <QSysInfo>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zk {

namespace {

// Anything beyond these is a damaged header or a hostile file, not a photo;
// refusing it early keeps one picture from taking all memory.
constexpr int kMaxSide = 30000;
constexpr qint64 kMaxPixels = 300'000'000;
constexpr qint64 kMaxFileBytes = 256ll * 1024 * 1024;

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
    return QStringLiteral("%1x%2").arg(width).arg(height);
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

DecodedPicture decodeJpeg(const QString& path, QSize atLeast)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("файл не открывается: %1").arg(file.errorString()));
    const qint64 fileSize = file.size();
    if (fileSize == 0)
        return failed(QStringLiteral("файл пуст"));
    if (fileSize > kMaxFileBytes)
        return failed(QStringLiteral("файл слишком велик для рисунка"));
    QByteArray data = file.readAll();
    if (data.isEmpty())
        return failed(QStringLiteral("файл не читается: %1").arg(file.errorString()));
    // A file that lost only its end marker still holds the whole picture.
    // With the marker restored, a file cut inside the picture data is told
    // apart by the decoder's "premature end" warning below.
    if (!data.endsWith("\xFF\xD9"))
        data.append("\xFF\xD9", 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto byteCount = static_cast<unsigned long>(data.size());

    const TjHandle handle(tjInitDecompress());
    if (!handle)
        return failed(QStringLiteral("не удалось запустить декодер JPEG"));
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    // Stray bytes between header segments only raise a warning here.
    if (tjDecompressHeader3(handle.get(), bytes, byteCount, &width, &height, &subsampling, &colorspace) != 0
        && (tjGetErrorCode(handle.get()) != TJERR_WARNING || width <= 0 || height <= 0))
        return failed(QStringLiteral("это не рисунок JPEG (%1)")
                          .arg(QString::fromLocal8Bit(tjGetErrorStr2(handle.get()))));
    if (absurdSize(width, height))
        return failed(QStringLiteral("недопустимый размер рисунка %1").arg(sizeText(width, height)));

    const int orientation = jpegExifOrientation(data);
    const tjscalingfactor scale = chooseScale(width, height, orientationSwapsSides(orientation), atLeast);
    const int outWidth = TJSCALED(width, scale);
    const int outHeight = TJSCALED(height, scale);
    QImage image(outWidth, outHeight, QImage::Format_RGB32);
    if (image.isNull())
        return failed(QStringLiteral("не хватает памяти для рисунка %1").arg(sizeText(outWidth, outHeight)));

    // Format_RGB32 is 0xffRRGGBB in native order; the alpha formats are the
    // ones whose fourth byte the decoder promises to set to 0xff.
    const int pixelFormat = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRA : TJPF_ARGB;
    if (tjDecompress2(handle.get(), bytes, byteCount, image.bits(), outWidth, int(image.bytesPerLine()),
                      outHeight, pixelFormat, 0)
        != 0) {
        const QString message = QString::fromLocal8Bit(tjGetErrorStr2(handle.get()));
        if (tjGetErrorCode(handle.get()) != TJERR_WARNING)
            return failed(QStringLiteral("рисунок JPEG повреждён (%1)").arg(message));
        // Warnings about stray bytes leave a fine picture and are common in
        // camera files. A file cut short decodes too, with everything after
        // the cut painted grey: that is a broken file, not a picture.
        if (message.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
            return failed(QStringLiteral("файл JPEG обрезан"));
    }
    return DecodedPicture{applyExifOrientation(std::move(image), orientation), QString()};
}

DecodedPicture decodeBmp(const QString& path, QSize atLeast)
{
    if (!QFile::exists(path))
        return failed(QStringLiteral("файл не найден"));
    QImageReader reader(path, "bmp");
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid())
        return failed(QStringLiteral("это не рисунок BMP (%1)").arg(reader.errorString()));
    if (absurdSize(size.width(), size.height()))
        return failed(QStringLiteral("недопустимый размер рисунка %1").arg(sizeText(size.width(), size.height())));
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
        return failed(QStringLiteral("рисунок BMP повреждён (%1)").arg(reader.errorString()));
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return DecodedPicture{std::move(image), QString()};
}

}  // namespace

DecodedPicture FilePictureDecoder::decode(const QString& path, PictureFormat format, QSize atLeast) const
{
    // Neither Qt nor the decoders should throw, but a failed allocation
    // inside them may; it must cost one picture, not the program.
    try {
        return format == PictureFormat::Bmp ? decodeBmp(path, atLeast) : decodeJpeg(path, atLeast);
    } catch (const std::bad_alloc&) {
        return failed(QStringLiteral("не хватает памяти для рисунка"));
    }
}

}  // namespace zk
