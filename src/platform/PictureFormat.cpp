// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/PictureFormat.h"

#include <QFile>

namespace zk {

// Compares the leading bytes with each format's fixed signature; a head shorter than a signature
// never matches it, so an empty head gives Unknown.
PictureFormat SniffPictureFormat(const QByteArray& head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return PictureFormat::Jpeg;
    // Only two bytes are checked, so any data starting with them counts as Bmp.
    if (head.startsWith("BM"))
        return PictureFormat::Bmp;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return PictureFormat::Png;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return PictureFormat::Gif;
    return PictureFormat::Unknown;
}

PictureFormat SniffPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PictureFormat::Unknown;
    // A file shorter than kPictureFormatHeadBytes gives a shorter head, not a failure.
    return SniffPictureFormat(file.read(kPictureFormatHeadBytes));
}

}  // namespace zk
