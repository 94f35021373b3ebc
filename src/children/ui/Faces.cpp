// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/ui/Faces.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "platform/System.h"

namespace zk {

namespace {

// Ear shapes that paintEars draws; Horns draws horns together with small sideways ears, and None
// draws nothing.
enum class Ears { Round, Pointed, Long, Floppy, Small, None, Tufts, Horns };
// Lower-face shapes that paintMouth draws; Cat and Dog share one nose and the same pair of mouth
// arcs.
enum class Mouth { Cat, Dog, Snout, Beak, Wide, Muzzle };

// Everything that differs from face to face, apart from the cases PaintFace picks by face number:
// the mane, the frog's head, the marks and the owl's bigger eyes.
struct FaceLook {
    QColor fur;
    QColor inner;    // inside the ears, the muzzle
    Ears ears;
    Mouth mouth;
    // PaintFace paints with this colour only for faces 0, 8, 9, 11, 12 and 13; the other faces
    // never read it.
    QColor mark;     // stripes, spots, eye patches, mane; transparent for none
};

// Fur, inner colour, ears, mouth and marks of each face, in FaceNames() order.
FaceLook lookOf(int face)
{
    // A transparent colour, so a mark brush set from it leaves nothing visible.
    const QColor none(Qt::transparent);
    switch (face) {
    // Only numbers 1 to 15 are listed; face 0 comes from the default branch, and PaintFace turns
    // any out-of-range number into 0 before calling here.
    case 1: return {QColor(196, 144, 92), QColor(236, 208, 170), Ears::Floppy, Mouth::Dog, none};
    case 2: return {QColor(226, 226, 232), QColor(248, 190, 200), Ears::Long, Mouth::Cat, none};
    case 3: return {QColor(150, 100, 60), QColor(214, 176, 130), Ears::Round, Mouth::Muzzle, none};
    case 4: return {QColor(236, 120, 40), QColor(255, 245, 235), Ears::Pointed, Mouth::Muzzle, none};
    case 5: return {QColor(150, 115, 80), QColor(245, 225, 190), Ears::Tufts, Mouth::Beak, none};
    case 6: return {QColor(100, 190, 80), QColor(190, 235, 160), Ears::None, Mouth::Wide, none};
    case 7: return {QColor(250, 180, 190), QColor(240, 140, 160), Ears::Pointed, Mouth::Snout, none};
    // The panda's inner colour is the dark shade that paintMouth tests for, so its muzzle is drawn
    // white and not black.
    case 8: return {QColor(250, 250, 250), QColor(40, 40, 40), Ears::Round, Mouth::Muzzle, QColor(40, 40, 40)};
    case 9: return {QColor(240, 190, 80), QColor(255, 230, 170), Ears::Small, Mouth::Muzzle, QColor(200, 110, 40)};
    case 10: return {QColor(170, 170, 180), QColor(250, 190, 200), Ears::Round, Mouth::Cat, none};
    case 11: return {QColor(250, 250, 245), QColor(250, 190, 190), Ears::Horns, Mouth::Snout, QColor(60, 50, 45)};
    case 12: return {QColor(245, 150, 40), QColor(255, 250, 240), Ears::Small, Mouth::Cat, QColor(40, 30, 30)};
    case 13: return {QColor(45, 50, 65), QColor(250, 250, 250), Ears::None, Mouth::Beak, QColor(250, 250, 250)};
    case 14: return {QColor(140, 90, 55), QColor(240, 205, 165), Ears::Small, Mouth::Wide, none};
    case 15: return {QColor(255, 220, 60), QColor(255, 240, 150), Ears::Tufts, Mouth::Beak, none};
    // Face 0, the grey striped cat.
    default: return {QColor(150, 150, 160), QColor(250, 190, 200), Ears::Pointed, Mouth::Cat, QColor(110, 110, 120)};
    }
}

// Sets the brush to the colour and the outline to a darker shade of it. The pen width of 0.02 is
// in the unit square that PaintFace sets up, so it scales with the box: 2 pixels for a 100-pixel
// box.
void fill(QPainter& p, const QColor& c)
{
    p.setBrush(c);
    p.setPen(QPen(c.darker(150), 0.02));
}

// Drawn before the head, so the head covers the lower part of each ear. All coordinates are
// fractions of the face box.
void paintEars(QPainter& p, const FaceLook& f)
{
    switch (f.ears) {
    case Ears::Round:
        // Two circles of radius 0.13 centred at x 0.22 and 0.78, each with an inner-colour circle
        // of radius 0.07.
        for (double x : {0.22, 0.78}) {
            fill(p, f.fur);
            p.drawEllipse(QPointF(x, 0.24), 0.13, 0.13);
            fill(p, f.inner);
            p.drawEllipse(QPointF(x, 0.24), 0.07, 0.07);
        }
        break;
    case Ears::Small:
        for (double x : {0.22, 0.78}) {
            fill(p, f.fur);
            p.drawEllipse(QPointF(x, 0.26), 0.09, 0.09);
        }
        break;
    case Ears::Pointed:
        for (int side : {-1, 1}) {
            // c is the ear's centre, 0.23 on the left and 0.77 on the right. The tip is moved
            // outward by side * 0.03, so both ears lean away from the middle.
            const double c = 0.5 + side * 0.27;
            fill(p, f.fur);
            p.drawPolygon(QPolygonF({QPointF(c - 0.13, 0.36), QPointF(c + side * 0.03, 0.06), QPointF(c + 0.13, 0.36)}));
            fill(p, f.inner);
            p.drawPolygon(QPolygonF({QPointF(c - 0.07, 0.32), QPointF(c + side * 0.025, 0.14), QPointF(c + 0.07, 0.32)}));
        }
        break;
    case Ears::Long:
        for (double x : {0.36, 0.64}) {
            fill(p, f.fur);
            p.drawEllipse(QPointF(x, 0.18), 0.08, 0.2);
            fill(p, f.inner);
            p.drawEllipse(QPointF(x, 0.19), 0.04, 0.14);
        }
        break;
    case Ears::Floppy:
        for (int side : {-1, 1}) {
            // Hanging ears at x 0.14 and 0.86, in a darker shade of the fur so they stand out
            // against the head drawn over them.
            fill(p, f.fur.darker(130));
            p.drawEllipse(QPointF(0.5 + side * 0.36, 0.5), 0.1, 0.22);
        }
        break;
    case Ears::Tufts:
        for (int side : {-1, 1}) {
            fill(p, f.fur);
            const double c = 0.5 + side * 0.2;
            // The tip leans outward by 0.1, further than on pointed ears, which gives the tufted
            // look.
            p.drawPolygon(QPolygonF({QPointF(c - 0.08, 0.3), QPointF(c + side * 0.1, 0.1), QPointF(c + 0.08, 0.3)}));
        }
        break;
    case Ears::Horns:
        for (int side : {-1, 1}) {
            // Horns have a fixed colour whatever the face. The fur-coloured ellipses that follow
            // are the ears sticking out sideways at x 0.1 and 0.9.
            fill(p, QColor(230, 215, 170));
            p.drawPolygon(QPolygonF({QPointF(0.5 + side * 0.2, 0.27), QPointF(0.5 + side * 0.36, 0.08),
                                     QPointF(0.5 + side * 0.3, 0.3)}));
            fill(p, f.fur);
            p.drawEllipse(QPointF(0.5 + side * 0.4, 0.36), 0.11, 0.06);
        }
        break;
    // Faces without ears, the frog and the penguin, draw only the head.
    case Ears::None: break;
    }
}

// Draws a white ball with a dark outline, a pupil of 0.6 r lowered by 0.15 r, and a white glint of
// 0.2 r up and to the left. r is in unit-square coordinates.
void paintEye(QPainter& p, QPointF at, double r)
{
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(40, 40, 40), 0.015));
    p.drawEllipse(at, r, r);
    p.setBrush(QColor(30, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(at + QPointF(0, r * 0.15), r * 0.6, r * 0.6);
    p.setBrush(Qt::white);
    p.drawEllipse(at + QPointF(-r * 0.2, -r * 0.1), r * 0.2, r * 0.2);
}

// Called last by PaintFace, so the nose and mouth lie over the cheeks and marks.
void paintMouth(QPainter& p, const FaceLook& f)
{
    // The round cap keeps the ends of the short mouth strokes and whiskers soft.
    const QPen line(QColor(50, 35, 30), 0.02, Qt::SolidLine, Qt::RoundCap);
    switch (f.mouth) {
    case Mouth::Cat:
    case Mouth::Dog: {
        // Only the dog gets an inner-colour muzzle behind its nose.
        if (f.mouth == Mouth::Dog) {
            fill(p, f.inner);
            p.drawEllipse(QPointF(0.5, 0.7), 0.17, 0.13);
        }
        // The nose is dark for the dog and pink for the cat.
        p.setBrush(f.mouth == Mouth::Dog ? QColor(40, 30, 30) : QColor(240, 120, 140));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(0.5, 0.63), 0.045, 0.035);
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree: starting at 180° and spanning 180° gives
        // the lower half of a 0.09 circle. The two halves meet at x 0.5 and form the "w" under the
        // nose.
        p.drawArc(QRectF(0.41, 0.62, 0.09, 0.09), 180 * 16, 180 * 16);
        p.drawArc(QRectF(0.5, 0.62, 0.09, 0.09), 180 * 16, 180 * 16);
        if (f.mouth == Mouth::Cat) {
            // Whiskers are drawn only for the cat: two per side, running from 0.12 to 0.34 away
            // from the middle.
            for (int side : {-1, 1}) {
                p.drawLine(QPointF(0.5 + side * 0.12, 0.64), QPointF(0.5 + side * 0.34, 0.6));
                p.drawLine(QPointF(0.5 + side * 0.12, 0.67), QPointF(0.5 + side * 0.34, 0.7));
            }
        }
        break;
    }
    case Mouth::Muzzle:
        // The panda's inner colour is dark, which would give a black muzzle, so white is used for
        // it.
        fill(p, f.inner == QColor(40, 40, 40) ? QColor(250, 250, 250) : f.inner);
        p.drawEllipse(QPointF(0.5, 0.68), 0.15, 0.12);
        p.setBrush(QColor(40, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(0.5, 0.63), 0.05, 0.035);
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        // An arc from 200° spanning 140° (200° to 340°) is the lower part of the ellipse, a small
        // smile under the nose.
        p.drawArc(QRectF(0.43, 0.63, 0.14, 0.1), 200 * 16, 140 * 16);
        break;
    case Mouth::Snout:
        fill(p, f.inner);
        p.drawEllipse(QPointF(0.5, 0.68), 0.14, 0.1);
        // The nostrils are a darker shade of the snout.
        p.setBrush(f.inner.darker(160));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(0.45, 0.68), 0.025, 0.04);
        p.drawEllipse(QPointF(0.55, 0.68), 0.025, 0.04);
        break;
    case Mouth::Beak:
        fill(p, QColor(250, 160, 30));
        p.drawPolygon(QPolygonF({QPointF(0.42, 0.6), QPointF(0.58, 0.6), QPointF(0.5, 0.74)}));
        break;
    case Mouth::Wide:
        // The mouth patch is drawn only when it differs from the fur, so it never shows up as an
        // outlined ellipse of the same colour.
        if (f.inner != f.fur) {
            fill(p, f.inner);
            p.drawEllipse(QPointF(0.5, 0.66), 0.24, 0.17);
        }
        p.setPen(QPen(QColor(60, 30, 30), 0.025, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The same lower arc as the muzzle smile, but wider and with a thicker pen.
        p.drawArc(QRectF(0.34, 0.56, 0.32, 0.18), 200 * 16, 140 * 16);
        break;
    }
}

}  // namespace

// Maps the unit square onto box, so every coordinate below is a fraction of the box, and a box
// that is not square stretches the face. Layers go mane, ears, head, marks, eyes, cheeks, mouth,
// each covering the ones before. save/restore leaves the caller's painter state as it was.
void PaintFace(QPainter& p, const QRectF& box, int face)
{
    // For example, face 16 or -1 draws face 0.
    if (face < 0 || face >= FaceCount())
        face = 0;
    const FaceLook f = lookOf(face);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    // After the scale, pen widths given in unit coordinates scale along with the shapes.
    p.scale(box.width(), box.height());

    // The mane goes first and nearly fills the box (radius 0.47), so the ears and head drawn later
    // cover its middle.
    if (face == 9) {  // the lion's mane around the head
        fill(p, f.mark);
        p.drawEllipse(QPointF(0.5, 0.54), 0.47, 0.44);
    }
    paintEars(p, f);
    fill(p, f.fur);
    // The frog's head is lower and wider than the common one, leaving room above it for the eye
    // bumps.
    if (face == 6)  // the frog: a wide head with its eyes on top
        p.drawEllipse(QRectF(0.08, 0.3, 0.84, 0.6));
    else
        p.drawEllipse(QRectF(0.14, 0.2, 0.72, 0.7));

    // Marks over the fur.
    p.setPen(Qt::NoPen);
    // Each mark below uses this brush; faces with no branch here draw nothing with it.
    p.setBrush(f.mark);
    // Three short bars on the forehead at x 0.44, 0.5 and 0.56, plus two whisker-like bars on each
    // cheek.
    if (face == 0 || face == 12) {  // stripes of the cat and the tiger
        for (double x : {0.44, 0.5, 0.56})
            p.drawRect(QRectF(x - 0.015, 0.22, 0.03, 0.12));
        for (int side : {-1, 1})
            for (double y : {0.5, 0.58})
                p.drawRect(QRectF(side < 0 ? 0.15 : 0.77, y, 0.08, 0.025));
    } else if (face == 8) {  // the panda's eye patches
        p.drawEllipse(QPointF(0.37, 0.48), 0.1, 0.12);
        p.drawEllipse(QPointF(0.63, 0.48), 0.1, 0.12);
    } else if (face == 11) {  // the cow's spots
        p.drawEllipse(QPointF(0.3, 0.34), 0.09, 0.07);
        p.drawEllipse(QPointF(0.72, 0.42), 0.07, 0.09);
    } else if (face == 13) {  // the penguin's white face
        p.drawEllipse(QRectF(0.24, 0.36, 0.52, 0.5));
    } else if (face == 14 || face == 5) {  // the monkey's and the owl's face disc
        p.setBrush(f.inner);
        p.drawEllipse(QRectF(0.25, 0.34, 0.5, 0.5));
    }

    // The frog's eyes sit on fur-coloured bumps that rise above the top of its head.
    if (face == 6) {
        fill(p, f.fur);
        p.drawEllipse(QPointF(0.32, 0.32), 0.13, 0.13);
        p.drawEllipse(QPointF(0.68, 0.32), 0.13, 0.13);
        paintEye(p, QPointF(0.32, 0.31), 0.085);
        paintEye(p, QPointF(0.68, 0.31), 0.085);
    } else {
        // The owl's eyes have radius 0.1 against 0.06 for every other face.
        const double r = face == 5 ? 0.1 : 0.06;
        paintEye(p, QPointF(0.38, 0.47), r);
        paintEye(p, QPointF(0.62, 0.47), r);
    }
    // Cheeks.
    p.setPen(Qt::NoPen);
    // Alpha 70 of 255 lets the fur show through the pink.
    p.setBrush(QColor(255, 120, 120, 70));
    p.drawEllipse(QPointF(0.27, 0.63), 0.06, 0.04);
    p.drawEllipse(QPointF(0.73, 0.63), 0.06, 0.04);
    paintMouth(p, f);
    p.restore();
}

// Uses the same unit-square mapping as PaintFace, and the same ear and head geometry as round
// ears, in a single colour.
void PaintQuestionFace(QPainter& p, const QRectF& box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.scale(box.width(), box.height());
    // A round head with round ears, in a quiet grey-blue, and where the
    // face would be a big question mark: someone, not yet anyone.
    const QColor head(206, 218, 236);
    for (double x : {0.22, 0.78}) {
        fill(p, head);
        p.drawEllipse(QPointF(x, 0.24), 0.13, 0.13);
    }
    fill(p, head);
    p.drawEllipse(QRectF(0.14, 0.2, 0.72, 0.7));
    const QColor mark(60, 90, 150);
    p.setPen(QPen(mark, 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath hook;
    const QRectF bow(0.38, 0.3, 0.24, 0.22);
    // Starts at 160° on the bow ellipse and sweeps 250° clockwise, ending at -90°, the bottom of
    // the bow (0.5, 0.52). The line then drops to 0.64 to form the stem.
    hook.arcMoveTo(bow, 160);
    hook.arcTo(bow, 160, -250);
    hook.lineTo(0.5, 0.64);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    // The dot under the hook, at y 0.77.
    p.drawEllipse(QPointF(0.5, 0.77), 0.055, 0.055);
    p.restore();
}

// The fill to transparent matters because the head does not cover the corners, so whatever lies
// behind the pixmap shows there.
QPixmap QuestionFacePixmap(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    PaintQuestionFace(p, QRectF(0, 0, size, size));
    return pm;
}

// Face number checking is left to PaintFace, so an unknown face gives face 0 here as well.
QPixmap FacePixmap(int face, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    PaintFace(p, QRectF(0, 0, size, size), face);
    return pm;
}

// Only a photo that passes every check below replaces the drawn face; any failure falls through to
// FacePixmap.
QPixmap ChildPixmap(const ChildrenStore& store, const Child& child, int size)
{
    // A photo is stored small: a file of more than this is no photo of ours.
    constexpr qint64 kPhotoBytes = 16 << 20;
    QByteArray bytes;
    os::FileStamp stamp;
    // Read without waiting: a pipe at the name would hold the window for good.
    if (child.photo &&
        os::ReadRegularFile(store.photoFile(child.id), kPhotoBytes, &bytes, &stamp) == os::ReadOutcome::Ok) {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        // The format comes from the bytes, not from the file name.
        reader.setDecideFormatFromContent(true);
        // Nor is a picture of huge dimensions decoded.
        const QSize stored = reader.size();
        if (stored.isValid() && stored.width() <= 4096 && stored.height() <= 4096) {
            // A decoding failure gives a null image, which also leads to the drawn face.
            const QImage image = reader.read();
            if (!image.isNull()) {
                QPixmap pm(size, size);
                pm.fill(Qt::transparent);
                QPainter p(&pm);
                p.setRenderHint(QPainter::Antialiasing);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                // The circular clip makes the photo round like the drawn faces. drawImage
                // stretches the whole image into the square, so a photo that is not square comes
                // out distorted.
                QPainterPath round;
                round.addEllipse(QRectF(0, 0, size, size));
                p.setClipPath(round);
                p.drawImage(QRectF(0, 0, size, size), image);
                return pm;
            }
        }
    }
    // Reached whenever there is no photo, it cannot be read, it is too large, or it fails to
    // decode.
    return FacePixmap(child.face, size);
}

}  // namespace zk
