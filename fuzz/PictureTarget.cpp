// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture decoder on any file (its first bytes choose JPEG, BMP, PNG or
// GIF), at the sizes a board cell, the folder preview and the enlarged picture
// ask for.
#include "Targets.h"

#include "platform/media/PictureDecoder.h"

#include <QFile>
#include <QTemporaryDir>

namespace zk::fuzz {

int PictureEntry(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const FilePictureDecoder decoder;
    for (const QSize atLeast : {QSize(64, 48), QSize(200, 150), QSize()}) {
        const DecodedPicture picture = decoder.decode(path, atLeast);
        if (picture.ok() == !picture.error.isEmpty())
            fail("a decode must give a picture or a reason, not both or neither");
        if (picture.ok() && (picture.image.width() <= 0 || picture.image.height() <= 0))
            fail("an empty picture counts as decoded");
    }
    return 0;
}

}  // namespace zk::fuzz
