#pragma once
// Picture decoding behind a small interface: the real adapter (libjpeg-turbo
// for JPEG, QImageReader for BMP) and test doubles. Decoding never throws and
// never ends the process: a file that cannot be decoded comes back as an
// error text naming the reason.
#include <QImage>
#include <QSize>
#include <QString>

namespace zk {

struct DecodedPicture {
    QImage image;   // null when decoding failed
    QString error;  // empty on success; a short reason otherwise
    bool ok() const { return !image.isNull(); }
};

enum class PictureFormat { Jpeg, Bmp };

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // Decodes `path` upright (EXIF orientation applied for JPEG). When `atLeast`
    // is valid, the decoder may return a smaller image than the file holds, as
    // long as both sides are at least atLeast's (or the full size, when the
    // file is smaller): JPEG uses the smallest DCT scale that still covers it.
    // Safe to call from several threads at once.
    virtual DecodedPicture decode(const QString& path, PictureFormat format, QSize atLeast) const = 0;
};

// The error text of a picture that could not be opened, naming the file.
QString PictureFailureText(const QString& path, const QString& reason);

// The real decoder.
class FilePictureDecoder final : public PictureDecoder {
public:
    DecodedPicture decode(const QString& path, PictureFormat format, QSize atLeast) const override;
};

}  // namespace zk
