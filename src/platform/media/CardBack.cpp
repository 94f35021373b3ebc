// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/media/CardBack.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace zk {

namespace {

const QColor kBackGreen(0x2e, 0x9d, 0x3f);
const QColor kMarkGreen(0x14, 0x5a, 0x20);

// A question mark built from strokes, for systems without any usable font.
QPainterPath drawnQuestionMark()
{
    // On a 100 x 140 grid (large enough for smooth curves once stroked):
    // a hook, a short stem and a dot.
    QPainterPath hook;
    hook.moveTo(15, 40);
    hook.arcTo(QRectF(15, 5, 70, 70), 180.0, -230.0);
    hook.quadTo(50, 75, 50, 95);
    QPainterPathStroker stroker;
    stroker.setWidth(22);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath mark = stroker.createStroke(hook);
    mark.addEllipse(QPointF(50, 126), 13, 13);
    return mark.simplified();
}

}  // namespace

QImage BuiltInCardBack(int side)
{
    if (side <= 0)
        return QImage();
    QImage image(side, side, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(kBackGreen);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath mark;
    mark.addText(0, 0, font, QStringLiteral("?"));
    if (mark.boundingRect().height() <= 0)
        mark = drawnQuestionMark();

    // Scale whatever outline we have to the wanted height and centre it.
    const QRectF bounds = mark.boundingRect();
    const double scale = 0.7 * side / bounds.height();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(side / 2.0, side / 2.0);
    painter.scale(scale, scale);
    painter.translate(-bounds.center());
    painter.fillPath(mark, kMarkGreen);
    return image;
}

}  // namespace zk
