// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The picture shown large beside a board of small cells.
#include <QImage>
#include <QSize>
#include <QString>

namespace zk {

class PictureCache;
class PictureDecoder;

// The picture of the file `path` to fit into `box`: `held` (the copy the
// board already holds) when it is large enough, else the cached or newly
// decoded picture, else `cardBack` when the file cannot be decoded any more
// (removed or changed since the deal, or damaged beyond the part the cell
// needed). Never throws, never shows a box: it runs on a mere hover.
QImage EnlargedPicture(const QImage& held, const QString& path, QSize box, PictureCache& cache,
                       const PictureDecoder& decoder, const QImage& cardBack);

}  // namespace zk
