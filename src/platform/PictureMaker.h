// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Pictures the program writes: a picture turned into the JPEG the games play,
// and the card backs it draws. The pixel work needs the media libraries, so
// the rules that store pictures see only this interface; the real one is
// JpegPictureMaker in platform/media, tests use a double.
#include <QIODevice>
#include <QString>

namespace zk {

class PictureMaker {
public:
    virtual ~PictureMaker() = default;
    // Writes `source` as a JPEG (quality 92, upright, longest side at most
    // 4096) into `out`. Returns an error text in Russian; empty on success.
    virtual QString writeJpeg(const QString& source, QIODevice& out) const = 0;
    // How many card backs the program draws, and one of them as a JPEG.
    virtual int drawnBackCount() const = 0;
    virtual QString writeDrawnBack(int index, QIODevice& out) const = 0;
};

}  // namespace zk
