// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A picture's format told by its first bytes, never by its name: phones and
// other programs save PNGs as ".jpg" and JPEGs as ".JPEG" or ".jfif".
#include <QByteArray>
#include <QString>

namespace zk {

enum class PictureFormat { Unknown, Jpeg, Bmp, Png, Gif };

// Bytes enough for SniffPictureFormat.
inline constexpr int kPictureFormatHeadBytes = 8;

PictureFormat SniffPictureFormat(const QByteArray& head);

// The format of the file `path`; Unknown when it cannot be read.
PictureFormat SniffPictureFile(const QString& path);

}  // namespace zk
