// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The JPEG header walk: any bytes; offsets it reports stay inside the data.
#include "Targets.h"

#include "platform/media/Exif.h"

namespace zk::fuzz {

int ExifEntry(const uint8_t* data, size_t size)
{
    const QByteArray jpeg = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const JpegHeaderInfo info = scanJpegHeader(jpeg);
    if (info.thumbnailLength < 0 || info.thumbnailOffset < 0
        || info.thumbnailOffset + info.thumbnailLength > jpeg.size())
        fail("thumbnail range outside the data");
    const int orientation = jpegExifOrientation(jpeg);
    if (orientation < 1 || orientation > 8)
        fail("orientation outside 1..8");
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QImage turned = applyExifOrientation(image, orientation);
    if (turned.size() != (orientationSwapsSides(orientation) ? QSize(2, 3) : QSize(3, 2)))
        fail("turned picture has the wrong size");
    return 0;
}

}  // namespace zk::fuzz
