// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Picture decoding behind a small interface: the real adapter and test
// doubles. Decoding never throws and never ends the process: a file that
// cannot be decoded comes back as an error text, in Russian, naming the reason.
#include <QImage>
#include <QSize>
#include <QString>

namespace zk {

struct DecodedPicture {
    QImage image;   // null when decoding failed
    QString error;  // empty on success; a short reason otherwise
    bool ok() const { return !image.isNull(); }
};

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // Decodes `path` upright (EXIF orientation applied for JPEG). The file's
    // first bytes decide its format, whatever its name says: JPEG, BMP, PNG or
    // GIF; anything else is an error. When `atLeast` is valid, the decoder may
    // return a smaller image than the file holds, as long as both sides are at
    // least atLeast's (or the full size, when the file is smaller): JPEG uses
    // the smallest DCT scale that still covers it. Safe to call from several
    // threads at once.
    virtual DecodedPicture decode(const QString& path, QSize atLeast) const = 0;
};

// The error text of a picture that could not be opened, naming the file.
QString PictureFailureText(const QString& path, const QString& reason);

// Whether the file at `path` is a JPEG that a look without decoding its
// pixels finds whole: a header libjpeg-turbo reads up to the first scan, a
// size a photo may have, and the end-of-image marker as its last bytes (a
// copy cut short lacks it). Reads the header and the last two bytes only.
// Damaged pixel data in between is not seen; the decoder refuses such a
// picture when it meets the damage, as it does a file damaged after it was
// added.
bool JpegLooksWhole(const QString& path);

// The real decoder: libjpeg-turbo for JPEG (DCT scaling, EXIF thumbnail and
// orientation, CMYK), Qt's readers for the others.
class FilePictureDecoder final : public PictureDecoder {
public:
    DecodedPicture decode(const QString& path, QSize atLeast) const override;
};

}  // namespace zk
