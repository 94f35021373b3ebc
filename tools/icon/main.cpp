// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the program's icon: two playing cards on a round-cornered sky square,
// one face down (the green card back with its question mark), one face up
// with a sun. One drawing, written as SVG and as PNG at the sizes of the
// hicolor icon theme:
//   zorilka-icon OUT_DIR  ->  OUT_DIR/hicolor/{scalable,NxN}/apps/zorilka.{svg,png}
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kDesign = 256;  // the drawing's own units
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// A card of 100 x 130 centred on the painter's origin.
void card(QPainter& p, const QColor& face)
{
    p.setPen(QPen(Qt::white, 7));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(-50, -65, 100, 130), 14, 14);
}

void draw(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x29, 0xb6, 0xf6));
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);

    // Face down: the card back with a darker question mark.
    p.save();
    p.translate(90, 132);
    p.rotate(-10);
    card(p, QColor(0x43, 0xa0, 0x47));
    QPainterPath mark;
    mark.moveTo(-20, -24);
    mark.arcTo(QRectF(-20, -44, 40, 40), 180, -270);
    mark.lineTo(0, 10);
    p.setPen(QPen(QColor(0x1b, 0x5e, 0x20), 13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1b, 0x5e, 0x20));
    p.drawEllipse(QPointF(0, 34), 8, 8);
    p.restore();

    // Face up: a sun.
    p.save();
    p.translate(166, 124);
    p.rotate(10);
    card(p, QColor(0xff, 0xfd, 0xe7));
    p.setPen(QPen(QColor(0xfb, 0x8c, 0x00), 7, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        p.drawLine(QPointF(30 * std::cos(a), 30 * std::sin(a)), QPointF(40 * std::cos(a), 40 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xc1, 0x07));
    p.drawEllipse(QPointF(0, 0), 22, 22);
    p.restore();
}

bool writeSvg(const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kDesign, kDesign));
    svg.setViewBox(QRect(0, 0, kDesign, kDesign));
    svg.setTitle(QStringLiteral("Zorilka"));
    svg.setDescription(QStringLiteral("Two playing cards: one face down, one with a sun"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    draw(p);
    return p.end();
}

bool writePng(const QString& path, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(double(size) / kDesign, double(size) / kDesign);
    draw(p);
    p.end();
    return image.save(path);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: zorilka-icon OUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const auto place = [&](const QString& size, const char* ext) {
        const QString dir = out.filePath(QStringLiteral("hicolor/%1/apps").arg(size));
        QDir().mkpath(dir);
        return dir + QStringLiteral("/zorilka.") + QLatin1String(ext);
    };
    bool ok = writeSvg(place(QStringLiteral("scalable"), "svg"));
    for (int size : kSizes)
        ok = writePng(place(QStringLiteral("%1x%1").arg(size), "png"), size) && ok;
    if (!ok)
        fprintf(stderr, "zorilka-icon: could not write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
