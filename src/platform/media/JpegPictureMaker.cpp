// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/media/JpegPictureMaker.h"

#include "platform/media/PictureDecoder.h"

#include <QPainter>
#include <QPainterPath>
#include <turbojpeg.h>

#include <cmath>
#include <memory>

namespace zk {

namespace {

// Drawn card backs are written as 600 by 600 pixel JPEGs.
constexpr int kDrawnBackSide = 600;

// Lets unique_ptr destroy the turbojpeg compressor handle on every return path of EncodeJpeg.
struct TjCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// Ten corners alternate between `outer` and 0.45 of it, 36 degrees apart, starting straight above
// the centre (angle -pi/2), so five outer points make a star standing on two legs.
QPainterPath star(QPointF centre, double outer)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : outer * 0.45;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

}  // namespace

QByteArray EncodeJpeg(const QImage& image, int quality)
{
    if (image.isNull())
        return {};
    // RGB888 matches TJPF_RGB; bytesPerLine is passed as the row pitch because Qt may pad rows.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::unique_ptr<void, TjCloser> handle(tjInitCompress());
    if (!handle)
        return {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and zero size, tjCompress2 allocates the output itself; the buffer is
    // freed with tjFree whether or not compression succeeded, after its bytes are copied.
    const int rc = tjCompress2(handle.get(), rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(),
                               TJPF_RGB, &buffer, &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
    QByteArray bytes;
    if (rc == 0 && buffer)
        bytes = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    tjFree(buffer);
    return bytes;
}

QString JpegPictureMaker::writeJpeg(const QString& source, QIODevice& out) const
{
    const DecodedPicture decoded = FilePictureDecoder().decode(source, QSize());
    if (!decoded.ok())
        return decoded.error;
    QImage image = decoded.image;
    // Only larger pictures shrink, with the ratio kept, so the longer side becomes kMaxStoredSide:
    // a 6000 by 4000 photo comes out 4096 wide, its height reduced in the same ratio.
    if (std::max(image.width(), image.height()) > kMaxStoredSide)
        image = image.scaled(kMaxStoredSide, kMaxStoredSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG stores no alpha, so transparent pixels would otherwise get whatever colour the
    // conversion leaves.
    if (image.hasAlphaChannel()) {
        // A transparent PNG shows on white, as a picture viewer shows it.
        QImage flat(image.size(), QImage::Format_RGB888);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    const QByteArray bytes = EncodeJpeg(image, kStoredJpegQuality);
    if (bytes.isEmpty())
        return QStringLiteral("не удалось сохранить рисунок как JPEG");
    // A short write is reported as a full disk.
    if (out.write(bytes) != bytes.size())
        return QStringLiteral("на диске не хватает места");
    return {};
}

QStringList JpegPictureMaker::drawnBackNames()
{
    return {QStringLiteral("Звёзды"), QStringLiteral("Полоски"), QStringLiteral("Горошек")};
}

// The count follows the names list, so each name is one valid index for drawnBack.
int JpegPictureMaker::drawnBackCount() const { return int(drawnBackNames().size()); }

QImage JpegPictureMaker::drawnBack(int index, int side)
{
    // An unknown index or non-positive side gives a null image, which EncodeJpeg turns into empty
    // bytes and writeDrawnBack reports as no such back.
    if (index < 0 || index >= drawnBackNames().size() || side <= 0)
        return {};
    QImage image(side, side, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Each pattern is laid out on a 12 by 12 grid of units; at the 600-pixel side one unit is 50
    // pixels.
    const double u = side / 12.0;
    switch (index) {
    case 0:  // yellow stars on a night blue
        image.fill(QColor(0x1d, 0x2f, 0x6f));
        p.setBrush(QColor(0xff, 0xd5, 0x3d));
        // A 4 by 4 grid of stars, 3 units apart, with odd rows shifted right by 0.75 unit.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawPath(star(QPointF((c * 3 + 1.5 + (r % 2) * 0.75) * u, (r * 3 + 1.5) * u), u * 1.1));
        break;
    case 1:  // orange and yellow diagonal stripes
        image.fill(QColor(0xff, 0xb3, 0x2e));
        p.setBrush(QColor(0xf0, 0x6a, 0x1a));
        // Each band is a parallelogram one unit wide, slanting 12 units left from top to bottom;
        // starting at k = -12 lets bands that begin past the right edge cover the bottom right,
        // and the step of 2 leaves a background stripe between bands.
        for (int k = -12; k < 24; k += 2) {
            QPainterPath band;
            band.moveTo(k * u, 0);
            band.lineTo((k + 1) * u, 0);
            band.lineTo((k + 1 - 12) * u, side);
            band.lineTo((k - 12) * u, side);
            band.closeSubpath();
            p.drawPath(band);
        }
        break;
    default:  // white dots on red
        image.fill(QColor(0xd3, 0x2f, 0x2f));
        p.setBrush(Qt::white);
        // A 6 by 6 grid of dots 2 units apart, odd rows shifted half a unit, each 0.55 unit in
        // radius.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                p.drawEllipse(QPointF((c * 2 + 1 + (r % 2) * 0.5) * u, (r * 2 + 1) * u), u * 0.55, u * 0.55);
        break;
    }
    // The frame's pen is side/40 wide and the rectangle is inset by half of that, so the whole
    // stroke stays inside the image: at 600 pixels, a 15-pixel pen inset 7.5.
    p.setPen(QPen(Qt::white, side / 40.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(side / 80.0, side / 80.0, side - side / 40.0, side - side / 40.0));
    return image;
}

QString JpegPictureMaker::writeDrawnBack(int index, QIODevice& out) const
{
    const QByteArray bytes = EncodeJpeg(drawnBack(index, kDrawnBackSide), kStoredJpegQuality);
    if (bytes.isEmpty())
        return QStringLiteral("нет такой рубашки");
    if (out.write(bytes) != bytes.size())
        return QStringLiteral("на диске не хватает места");
    return {};
}

}  // namespace zk
