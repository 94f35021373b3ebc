// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/ui/EnlargedPicture.h"

#include "platform/Files.h"
#include "platform/media/PictureCache.h"
#include "platform/media/PictureDecoder.h"

namespace zk {

QImage EnlargedPicture(const QImage& held, const QString& path, QSize box, PictureCache& cache,
                       const PictureDecoder& decoder, const QImage& cardBack)
{
    // Fitted into the box keeping its proportions, a picture is only scaled
    // down when one of its sides reaches the box's.
    if (!held.isNull() && (held.width() >= box.width() || held.height() >= box.height()))
        return held;
    const QString file = files::resolveFile(path);
    if (!file.isEmpty())
        if (std::optional<QImage> cached = cache.find(file, box))
            return *cached;
    DecodedPicture picture = decoder.decode(path, box);
    return picture.ok() ? picture.image : cardBack;
}

}  // namespace zk
