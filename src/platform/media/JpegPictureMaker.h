// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pixel work of the workshop: a PNG or GIF (or any picture the decoder
// reads) stored as the JPEG the games play, and the card backs the program
// draws for a folder.
#include <QImage>
#include <QStringList>

#include "platform/PictureMaker.h"

namespace zk {

// The longest side of a picture the workshop stores; phones' largest photos
// stay below it, and a deal of many cells decodes it in reasonable time.
inline constexpr int kMaxStoredSide = 4096;
inline constexpr int kStoredJpegQuality = 92;

class JpegPictureMaker final : public PictureMaker {
public:
    QString writeJpeg(const QString& source, QIODevice& out) const override;
    int drawnBackCount() const override;
    QString writeDrawnBack(int index, QIODevice& out) const override;

    // The names shown for the drawn backs, in their order.
    static QStringList drawnBackNames();
    // Drawn back `index` as a side x side image; a null image for an unknown index.
    static QImage drawnBack(int index, int side);
};

// `image` as JPEG bytes at `quality`; empty when it cannot be encoded.
QByteArray EncodeJpeg(const QImage& image, int quality);

}  // namespace zk
