// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Picture files with hostile headers, spelled out byte by byte; shared by the
// hostile-file tests and bench-hostile.
#include <QByteArray>

namespace zk::hostile {

inline void le16(QByteArray& b, quint32 v)
{
    b += char(v);
    b += char(v >> 8);
}

inline void le32(QByteArray& b, quint32 v)
{
    le16(b, v & 0xffff);
    le16(b, v >> 16);
}

// A BMP file header and BITMAPINFOHEADER with the given fields, then `pixels`.
inline QByteArray bmpHeader(qint32 width, qint32 height, quint16 bits, quint32 imageSize, const QByteArray& pixels = {})
{
    QByteArray b = "BM";
    le32(b, quint32(54 + pixels.size()));
    le32(b, 0);
    le32(b, 54);
    le32(b, 40);
    le32(b, quint32(width));
    le32(b, quint32(height));
    le16(b, 1);
    le16(b, bits);
    le32(b, 0);  // no compression
    le32(b, imageSize);
    le32(b, 2835);
    le32(b, 2835);
    le32(b, 0);
    le32(b, 0);
    return b + pixels;
}

// The start of a baseline JPEG whose frame claims `width` x `height`.
inline QByteArray jpegClaiming(quint16 width, quint16 height)
{
    QByteArray b("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
    b += char(height >> 8);
    b += char(height);
    b += char(width >> 8);
    b += char(width);
    b += QByteArray("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return b + QByteArray(64, '\0') + "\xFF\xD9";
}

}  // namespace zk::hostile
