// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DemoPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <initializer_list>

namespace zk::demo {
namespace {

// Local pi, used to turn fractions of a turn and degrees into the radians std::cos and std::sin
// take.
constexpr double kPi = 3.14159265358979323846;
// The dark outline colour shared by ink(), tube() and the outlined straight strokes.
const QColor kInk(45, 35, 35);

// The outline pen. Round caps and joins soften the ends and corners of thick strokes. The width is
// four pixels unless given.
QPen ink(double width = 4) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Fills the whole square with a vertical gradient, `top` at y = 0 and `bottom` at y = kSide. Each
// picture calls it first, since everything drawn after lies over it.
void background(QPainter& p, QColor top, QColor bottom) {
    QLinearGradient g(0, 0, 0, kSide);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, kSide, kSide), g);
}

// Flat ground from `y` to the bottom edge; no outline.
void ground(QPainter& p, QColor colour, double y) { p.fillRect(QRectF(0, y, kSide, kSide - y), colour); }

// Leaves the pen as it was; the brush becomes `fill`.
void ellipse(QPainter& p, QPointF centre, double rx, double ry, QColor fill, double angle = 0) {
    // Drawing in a moved and turned frame lets `angle`, in degrees clockwise on screen, turn the
    // ellipse about its own centre. restore puts the transform back so later shapes are not
    // turned.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setBrush(fill);
    p.drawEllipse(QPointF(0, 0), rx, ry);
    p.restore();
}

// A circle is an unturned ellipse with equal radii.
void circle(QPainter& p, QPointF centre, double r, QColor fill) { ellipse(p, centre, r, r, fill); }

// The brush set here stays set for whatever the caller draws next, and the current pen draws the
// outline.
void polygon(QPainter& p, std::initializer_list<QPointF> points, QColor fill) {
    p.setBrush(fill);
    p.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

// Like polygon(), but for any path, such as a subtracted shape or a closed curve.
void path(QPainter& p, const QPainterPath& shape, QColor fill) {
    p.setBrush(fill);
    p.drawPath(shape);
}

// A thick stroke with an outline: the ink underneath, the colour on top.
void tube(QPainter& p, const QPainterPath& line, double width, QColor colour) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, width + 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.restore();
}

// Uses its own pen and restores the old one, so a bare coloured stroke leaves the caller's outline
// pen in place.
void line(QPainter& p, QPointF a, QPointF b, QColor colour, double width) {
    p.save();
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
    p.restore();
}

// A round eye: white ball, black pupil, a small highlight.
void eye(QPainter& p, QPointF c, double r, QPointF look = {0, 0}) {
    // The white ball uses the current pen, so it gets an outline; the pupil and highlight are
    // drawn without one.
    circle(p, c, r, Qt::white);
    p.save();
    p.setPen(Qt::NoPen);
    // The pupil, 0.55 of the radius, moves by `look`. The highlight sits a fifth of the radius up
    // and to the left of the pupil's centre, so it moves with it.
    circle(p, c + look, r * 0.55, Qt::black);
    circle(p, c + look + QPointF(-r * 0.2, -r * 0.2), r * 0.18, Qt::white);
    p.restore();
}

// A filled disc with no outline, black unless another colour is given.
void dot(QPainter& p, QPointF c, double r, QColor colour = Qt::black) {
    p.save();
    p.setPen(Qt::NoPen);
    circle(p, c, r, colour);
    p.restore();
}

void sun(QPainter& p, QPointF c, double r) {
    p.save();
    p.setPen(Qt::NoPen);
    // Twelve rays, one every 30 degrees (pi/6). Each ray is a triangle whose base spans 0.13
    // radians either side at 1.05 r and whose tip reaches 1.6 r. The rays come before the disc so
    // its edge covers their bases.
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        const double b = 0.13;
        polygon(p,
                {c + QPointF(std::cos(a - b), std::sin(a - b)) * r * 1.05,
                 c + QPointF(std::cos(a), std::sin(a)) * r * 1.6,
                 c + QPointF(std::cos(a + b), std::sin(a + b)) * r * 1.05},
                QColor(255, 170, 0));
    }
    circle(p, c, r, QColor(255, 220, 40));
    p.restore();
}

void fir(QPainter& p, double cx, double baseY, double height, QColor green) {
    // The crown is 0.55 of the height wide. The trunk, 0.18 of that width, fills the lowest 0.16
    // of the height and is drawn first so the lowest tier covers its top.
    const double w = height * 0.55;
    p.setBrush(QColor(120, 75, 40));
    p.drawRect(QRectF(cx - w * 0.09, baseY - height * 0.16, w * 0.18, height * 0.16));
    // Three tiers, each 0.44 of the height tall, each starting 0.24 of the height higher and 22
    // percent narrower than the one below. For height 300: w = 165, bottoms at baseY - 42, - 114
    // and - 186, half widths 82.5, 64.35 and 46.2, and the top point at baseY - 318.
    for (int k = 0; k < 3; ++k) {
        const double bottom = baseY - height * (0.14 + 0.24 * k);
        const double top = bottom - height * 0.44;
        const double half = w / 2 * (1.0 - 0.22 * k);
        polygon(p, {{cx - half, bottom}, {cx, top}, {cx + half, bottom}}, green);
    }
}

void grass(QPainter& p, double y, QColor colour) {
    // Ground from `y` down, then two blades every 23 pixels from x = 8. Each blade starts 4 below
    // the edge and leans up to 10 or 12 above it, in the ground colour darkened by a factor of
    // 125.
    ground(p, colour, y);
    p.save();
    const QColor blade = colour.darker(125);
    for (int x = 8; x < kSide; x += 23) {
        line(p, {double(x), y + 4}, {x - 5.0, y - 10}, blade, 3);
        line(p, {x + 6.0, y + 4}, {x + 9.0, y - 12}, blade, 3);
    }
    p.restore();
}

// ---- animals ----

void cat(QPainter& p, QColor fur, QColor stripes) {
    // The drawing order does the layering: tail, body and paws first, the ears before the head so
    // the head hides their bases, then stripes, eyes and face on top.
    background(p, QColor(255, 248, 225), QColor(245, 225, 185));
    ground(p, QColor(215, 185, 140), 350);
    p.setPen(ink());
    QPainterPath tail;
    tail.moveTo(250, 335);
    tail.cubicTo(350, 345, 365, 245, 320, 205);
    tube(p, tail, 18, fur);
    ellipse(p, {200, 290}, 85, 75, fur);
    ellipse(p, {163, 360}, 24, 14, fur);
    ellipse(p, {237, 360}, 24, 14, fur);
    // Outer ears with an outline, then pink inner ears with the pen off, so they sit inside
    // without a second edge.
    polygon(p, {{136, 135}, {128, 42}, {192, 100}}, fur);
    polygon(p, {{264, 135}, {272, 42}, {208, 100}}, fur);
    p.save();
    p.setPen(Qt::NoPen);
    polygon(p, {{145, 118}, {139, 66}, {177, 100}}, QColor(250, 170, 180));
    polygon(p, {{255, 118}, {261, 66}, {223, 100}}, QColor(250, 170, 180));
    p.restore();
    ellipse(p, {200, 165}, 80, 70, fur);
    // Three forehead stripes at x = 184, 200 and 216 along the top, narrowing slightly toward
    // their lower ends.
    for (int k = -1; k <= 1; ++k)
        line(p, {200.0 + k * 16, 100}, {200.0 + k * 12, 122}, stripes, 6);
    line(p, {215, 260}, {260, 255}, stripes, 6);
    line(p, {220, 285}, {275, 285}, stripes, 6);
    line(p, {215, 310}, {262, 318}, stripes, 6);
    ellipse(p, {170, 155}, 14, 18, QColor(120, 200, 70));
    ellipse(p, {230, 155}, 14, 18, QColor(120, 200, 70));
    p.save();
    p.setPen(Qt::NoPen);
    // Narrow black ellipses over the green eyes make slit pupils.
    ellipse(p, {170, 155}, 4, 14, Qt::black);
    ellipse(p, {230, 155}, 4, 14, Qt::black);
    p.restore();
    polygon(p, {{189, 182}, {211, 182}, {200, 194}}, QColor(245, 130, 150));
    p.setBrush(Qt::NoBrush);
    p.setPen(ink(3));
    // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. A start
    // of 180 and a span of 180 give the lower half, so two halves side by side make the mouth.
    p.drawArc(QRectF(178, 184, 22, 20), 180 * 16, 180 * 16);
    p.drawArc(QRectF(200, 184, 22, 20), 180 * 16, 180 * 16);
    // Three whiskers per side. Their roots step 7 pixels down and their outer ends 24.
    for (int k = 0; k < 3; ++k) {
        p.drawLine(QPointF(158, 186 + 7 * k), QPointF(92, 168 + 24 * k));
        p.drawLine(QPointF(242, 186 + 7 * k), QPointF(308, 168 + 24 * k));
    }
}

void dog(QPainter& p) {
    background(p, QColor(200, 235, 255), QColor(235, 248, 255));
    grass(p, 345, QColor(110, 190, 80));
    p.setPen(ink());
    const QColor fur(215, 160, 95), dark(125, 75, 40), cream(248, 230, 200);
    QPainterPath tail;
    tail.moveTo(260, 320);
    tail.quadTo(330, 310, 335, 240);
    tube(p, tail, 14, fur);
    ellipse(p, {200, 300}, 82, 62, fur);
    // Legs are rounded rectangles, with cream paws drawn over their lower ends.
    p.setBrush(fur);
    p.drawRoundedRect(QRectF(152, 300, 34, 72), 14, 14);
    p.drawRoundedRect(QRectF(214, 300, 34, 72), 14, 14);
    ellipse(p, {169, 372}, 24, 12, cream);
    ellipse(p, {231, 372}, 24, 12, cream);
    // A red collar with a yellow tag, drawn over the body before the head.
    p.setBrush(QColor(220, 40, 40));
    p.drawRoundedRect(QRectF(145, 232, 110, 18), 8, 8);
    circle(p, {200, 262}, 11, QColor(255, 210, 40));
    ellipse(p, {200, 165}, 76, 72, fur);
    // The dark eye patch and the ears, turned 18 degrees outward, come after the head but before
    // the eyes and muzzle that sit on top.
    ellipse(p, {228, 150}, 24, 20, dark);
    ellipse(p, {127, 185}, 28, 64, dark, 18);
    ellipse(p, {273, 185}, 28, 64, dark, -18);
    ellipse(p, {200, 207}, 44, 33, cream);
    p.save();
    p.setPen(Qt::NoPen);
    circle(p, {172, 150}, 10, Qt::black);
    circle(p, {228, 150}, 10, Qt::black);
    circle(p, {169, 147}, 3.5, Qt::white);
    circle(p, {225, 147}, 3.5, Qt::white);
    p.restore();
    ellipse(p, {200, 226}, 12, 16, QColor(240, 110, 130));
    // A black nose above the pink tongue, then the line and two arcs of the mouth with the brush
    // off.
    ellipse(p, {200, 190}, 17, 12, Qt::black);
    p.setBrush(Qt::NoBrush);
    p.setPen(ink(3));
    p.drawLine(QPointF(200, 201), QPointF(200, 214));
    p.drawArc(QRectF(176, 200, 24, 18), 180 * 16, 180 * 16);
    p.drawArc(QRectF(200, 200, 24, 18), 180 * 16, 180 * 16);
}

void fish(QPainter& p) {
    background(p, QColor(140, 210, 245), QColor(30, 90, 170));
    ground(p, QColor(235, 210, 150), 375);
    p.setPen(ink());
    // Four weeds 105 pixels apart from x = 30. Each is an outlined S-curve whose top alternates
    // between 280 and 305.
    for (int k = 0; k < 4; ++k) {
        QPainterPath weed;
        const double x = 30 + k * 105;
        weed.moveTo(x, 380);
        weed.cubicTo(x - 25, 340, x + 25, 320, x, 280 + (k % 2) * 25);
        tube(p, weed, 8, QColor(40, 160, 70));
    }
    const QColor body(255, 145, 30);
    // Tail and fins come before the body so its fill hides their roots.
    polygon(p, {{290, 200}, {368, 130}, {348, 200}, {368, 270}}, body.darker(115));
    polygon(p, {{140, 140}, {210, 82}, {250, 145}}, body.darker(115));
    polygon(p, {{185, 262}, {212, 305}, {238, 262}}, body.darker(115));
    ellipse(p, {190, 200}, 115, 72, body);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white stripes are clipped to an ellipse two pixels smaller than the body, so they stay
    // inside it.
    QPainterPath bodyClip;
    bodyClip.addEllipse(QPointF(190, 200), 113, 70);
    p.setClipPath(bodyClip);
    p.drawRect(QRectF(150, 120, 24, 160));
    p.drawRect(QRectF(230, 120, 20, 160));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(ink(3));
    // The outline is drawn again, over the ends of the stripes.
    p.drawEllipse(QPointF(190, 200), 115, 72);
    // The gill arc and the mouth arc; the eye looks left, toward the mouth.
    p.drawArc(QRectF(118, 160, 40, 80), -70 * 16, 140 * 16);
    p.drawArc(QRectF(76, 200, 26, 20), 200 * 16, 120 * 16);
    eye(p, {112, 183}, 15, {-3, 0});
    // Bubbles are white rings over a white fill at alpha 60, so the water shows through.
    p.setBrush(QColor(255, 255, 255, 60));
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QPointF(62, 140), 9, 9);
    p.drawEllipse(QPointF(48, 100), 12, 12);
    p.drawEllipse(QPointF(70, 58), 7, 7);
}

void bird(QPainter& p) {
    background(p, QColor(160, 215, 255), QColor(230, 245, 255));
    p.setPen(ink());
    // A straight outlined branch falling from y 335 at the left to 300 at the right, with a leaf
    // near each end.
    QPainterPath branch;
    branch.moveTo(0, 335);
    branch.lineTo(400, 300);
    tube(p, branch, 16, QColor(130, 85, 45));
    ellipse(p, {330, 290}, 26, 12, QColor(70, 170, 70), -30);
    ellipse(p, {60, 315}, 26, 12, QColor(70, 170, 70), 25);
    const QColor blue(55, 115, 220);
    // Tail and legs go first, so the body covers where they join it.
    polygon(p, {{262, 215}, {365, 245}, {352, 275}, {252, 248}}, blue.darker(130));
    line(p, {195, 275}, {192, 318}, QColor(240, 150, 30), 6);
    line(p, {228, 275}, {228, 315}, QColor(240, 150, 30), 6);
    ellipse(p, {210, 220}, 80, 62, blue);
    ellipse(p, {185, 242}, 52, 36, QColor(245, 110, 60));
    // A wing turned 18 degrees over the body, then the head, the beak, and an eye looking toward
    // the beak.
    ellipse(p, {238, 205}, 55, 28, blue.darker(125), 18);
    ellipse(p, {135, 165}, 48, 46, blue);
    polygon(p, {{92, 155}, {45, 170}, {92, 184}}, QColor(250, 170, 30));
    eye(p, {128, 155}, 11, {-3, 0});
}

void butterfly(QPainter& p) {
    background(p, QColor(235, 250, 215), QColor(200, 235, 170));
    p.setPen(ink());
    const QColor upper(175, 70, 205), lower(255, 160, 40);
    // The lower wings come first and the upper wings overlap them. Each pair is mirrored about x =
    // 200 with opposite turns.
    ellipse(p, {145, 268}, 58, 50, lower, 25);
    ellipse(p, {255, 268}, 58, 50, lower, -25);
    ellipse(p, {128, 150}, 88, 66, upper, -30);
    ellipse(p, {272, 150}, 88, 66, upper, 30);
    circle(p, {115, 140}, 24, QColor(255, 225, 60));
    circle(p, {285, 140}, 24, QColor(255, 225, 60));
    circle(p, {78, 182}, 10, Qt::white);
    circle(p, {322, 182}, 10, Qt::white);
    circle(p, {142, 276}, 14, QColor(180, 40, 60));
    circle(p, {258, 276}, 14, QColor(180, 40, 60));
    // Body and head cover the point where the wings meet. The antennas are one path of two curves,
    // each ending in a dot.
    ellipse(p, {200, 208}, 14, 88, QColor(70, 45, 40));
    circle(p, {200, 112}, 18, QColor(70, 45, 40));
    p.setBrush(Qt::NoBrush);
    p.setPen(ink(4));
    QPainterPath antenna;
    antenna.moveTo(193, 98);
    antenna.quadTo(175, 55, 148, 45);
    antenna.moveTo(207, 98);
    antenna.quadTo(225, 55, 252, 45);
    p.drawPath(antenna);
    circle(p, {148, 45}, 7, QColor(70, 45, 40));
    circle(p, {252, 45}, 7, QColor(70, 45, 40));
}

void snail(QPainter& p) {
    background(p, QColor(200, 235, 255), QColor(235, 250, 255));
    grass(p, 322, QColor(120, 195, 80));
    p.setPen(ink());
    const QColor skin(205, 215, 120);
    // Each stalk is a 9-wide ink line under a 4-wide skin line: a straight outlined stroke like
    // tube().
    line(p, {84, 235}, {62, 168}, kInk, 9);
    line(p, {104, 232}, {116, 163}, kInk, 9);
    line(p, {84, 235}, {62, 168}, skin, 4);
    line(p, {104, 232}, {116, 163}, skin, 4);
    // The foot: a flat base along y = 322, the head rising at the left, a neck back down to 286
    // and a rounded tail at the right.
    QPainterPath body;
    body.moveTo(335, 322);
    body.lineTo(80, 322);
    body.cubicTo(48, 322, 52, 228, 95, 225);
    body.cubicTo(132, 222, 128, 282, 152, 286);
    body.lineTo(330, 286);
    body.quadTo(350, 302, 335, 322);
    path(p, body, skin);
    // The eyes sit on the stalk tips.
    eye(p, {62, 166}, 10, {-2, 0});
    eye(p, {116, 161}, 10, {-2, 0});
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(68, 262, 26, 18), 200 * 16, 140 * 16);
    const QPointF c(238, 212);
    circle(p, c, 88, QColor(215, 135, 60));
    QPainterPath spiral;
    // 201 points. The angle grows 0.085 rad a step up to 17 rad, about 2.7 turns, while the radius
    // grows from 4 to 4 + 17 × 4.6 = 82.2, just inside the 88-pixel shell.
    for (int k = 0; k <= 200; ++k) {
        const double a = k * 0.085;
        const double r = 4 + a * 4.6;
        const QPointF point = c + QPointF(std::cos(a), std::sin(a)) * r;
        if (k == 0)
            spiral.moveTo(point);
        else
            spiral.lineTo(point);
    }
    // A brown pen replaces the ink pen, so the spiral has no outline.
    p.setPen(QPen(QColor(120, 65, 25), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(spiral);
}

void turtle(QPainter& p) {
    background(p, QColor(180, 225, 250), QColor(225, 245, 255));
    ground(p, QColor(235, 210, 150), 300);
    p.setPen(ink());
    const QColor skin(120, 185, 85), shell(45, 125, 65);
    polygon(p, {{75, 268}, {35, 288}, {80, 290}}, skin);
    ellipse(p, {118, 300}, 24, 32, skin);
    ellipse(p, {282, 300}, 24, 32, skin);
    ellipse(p, {165, 304}, 22, 28, skin.darker(115));
    ellipse(p, {238, 304}, 22, 28, skin.darker(115));
    // The neck, then the head over its end.
    p.setBrush(skin);
    p.drawRoundedRect(QRectF(285, 222, 50, 34), 14, 14);
    ellipse(p, {335, 232}, 40, 32, skin);
    eye(p, {345, 222}, 9, {2, 0});
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(335, 232, 30, 20), 200 * 16, 140 * 16);
    // Qt arcTo angles grow counter-clockwise. Starting at 180, the left end at (70, 280), and
    // sweeping -180 passes over the top of the 260 x 310 box to its right end. Closing the path
    // gives a half-ellipse dome 155 high.
    QPainterPath dome;
    dome.moveTo(70, 280);
    dome.arcTo(QRectF(70, 125, 260, 310), 180, -180);
    dome.closeSubpath();
    path(p, dome, shell);
    // The plates are clipped to the dome: a lighter hexagon of radius 42 at (200, 208), and from
    // each corner a line out to four times its distance from the centre, cut off at the shell's
    // edge.
    p.save();
    p.setClipPath(dome);
    QPolygonF hex;
    for (int k = 0; k < 6; ++k)
        hex << QPointF(200, 208) + QPointF(std::cos(k * kPi / 3), std::sin(k * kPi / 3)) * 42;
    p.setPen(QPen(QColor(170, 210, 110), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(shell.lighter(125));
    p.drawPolygon(hex);
    for (const QPointF& v : hex)
        p.drawLine(v, QPointF(200, 208) + (v - QPointF(200, 208)) * 4);
    p.restore();
    // The rim band, drawn last, covers the dome's flat lower edge.
    p.setBrush(QColor(195, 160, 70));
    p.drawRoundedRect(QRectF(62, 270, 276, 22), 10, 10);
}

void hedgehog(QPainter& p) {
    background(p, QColor(255, 245, 215), QColor(250, 225, 175));
    grass(p, 335, QColor(140, 175, 70));
    p.setPen(ink(3));
    const QPointF c(220, 305);
    const double rx = 135, ry = 112;
    // Maps an angle to a point on the body ellipse, 135 by 112 about (220, 305), scaled by
    // `scale`. y is negated, so growing angles climb from the right end over the top.
    auto onBody = [&](double a, double scale) {
        return c + QPointF(std::cos(a) * rx, -std::sin(a) * ry) * scale;
    };
    // Two rows of spikes. The second is shifted 0.09 rad, shorter (1.24 of the body against 1.32)
    // and a lighter brown. Each row steps by 0.18 from 0.05 or 0.14 while below 0.86 pi, giving 15
    // spikes a row and leaving the head end bare.
    for (int layer = 0; layer < 2; ++layer) {
        const QColor spike = layer == 0 ? QColor(85, 60, 45) : QColor(120, 90, 65);
        const double shift = layer * 0.09;
        for (double a = 0.05 + shift; a < kPi * 0.86; a += 0.18)
            polygon(p, {onBody(a - 0.08, 0.95), onBody(a, 1.32 - layer * 0.08), onBody(a + 0.08, 0.95)}, spike);
    }
    // The back, the upper half-ellipse, is filled after the spikes so their bases are hidden.
    QPainterPath back;
    back.moveTo(c + QPointF(rx, 0));
    back.arcTo(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), 0, 180);
    back.closeSubpath();
    path(p, back, QColor(120, 90, 65));
    // An apple carried on the back, with stem and leaf.
    circle(p, {250, 160}, 30, QColor(220, 35, 40));
    line(p, {252, 132}, {258, 114}, QColor(110, 70, 30), 5);
    ellipse(p, {272, 118}, 14, 7, QColor(70, 170, 60), -20);
    ellipse(p, {140, 338}, 18, 10, QColor(90, 60, 45));
    ellipse(p, {290, 338}, 18, 10, QColor(90, 60, 45));
    const QColor face(240, 210, 165);
    // The face is a closed snout running out to the nose tip at (30, 300), where the black nose
    // sits.
    QPainterPath head;
    head.moveTo(135, 245);
    head.cubicTo(100, 250, 60, 285, 30, 300);
    head.cubicTo(60, 318, 110, 335, 140, 332);
    head.closeSubpath();
    path(p, head, face);
    circle(p, {134, 254}, 11, face.darker(115));
    circle(p, {30, 300}, 10, Qt::black);
    dot(p, {98, 278}, 7);
    dot(p, {96, 276}, 2.2, Qt::white);
}

void mouse(QPainter& p) {
    background(p, QColor(255, 245, 230), QColor(240, 225, 205));
    ground(p, QColor(205, 180, 150), 330);
    p.setPen(ink());
    const QColor fur(165, 165, 178), pink(245, 170, 180);
    // The tail goes first, so the body covers its root.
    QPainterPath tail;
    tail.moveTo(300, 300);
    tail.cubicTo(390, 315, 385, 205, 330, 175);
    tube(p, tail, 6, pink);
    QPainterPath body;
    body.moveTo(80, 262);
    body.cubicTo(110, 185, 265, 160, 315, 265);
    body.cubicTo(330, 335, 120, 345, 80, 262);
    path(p, body, fur);
    ellipse(p, {150, 322}, 18, 9, pink);
    ellipse(p, {250, 326}, 18, 9, pink);
    // Each ear is a fur disc with a pink inner disc nudged 2 right and 3 down, drawn without an
    // outline.
    for (const QPointF ear : {QPointF(205, 165), QPointF(150, 175)}) {
        circle(p, ear, 42, fur);
        p.save();
        p.setPen(Qt::NoPen);
        circle(p, ear + QPointF(2, 3), 28, pink);
        p.restore();
    }
    dot(p, {118, 228}, 9);
    dot(p, {115, 225}, 3, Qt::white);
    // The nose sits where the body path starts; three whiskers fan out to the left of it.
    circle(p, {80, 262}, 9, QColor(240, 120, 140));
    p.setPen(ink(2.5));
    for (int k = 0; k < 3; ++k)
        p.drawLine(QPointF(94, 262 + 5 * k), QPointF(40, 242 + 18 * k));
}

void frog(QPainter& p) {
    background(p, QColor(130, 195, 235), QColor(70, 140, 200));
    p.setPen(ink());
    const QColor green(95, 190, 70);
    QPainterPath pad;
    pad.addEllipse(QPointF(200, 335), 170, 52);
    // The notch is a triangle from the pad's centre to beyond its right edge. Subtracting it cuts
    // a wedge out of the pad.
    QPainterPath notch;
    notch.moveTo(200, 335);
    notch.lineTo(330, 395);
    notch.lineTo(360, 360);
    notch.closeSubpath();
    path(p, pad.subtracted(notch), QColor(60, 150, 70));
    // The back legs, turned 20 degrees, go under the body.
    ellipse(p, {105, 300}, 62, 30, green.darker(115), -20);
    ellipse(p, {295, 300}, 62, 30, green.darker(115), 20);
    ellipse(p, {200, 250}, 112, 82, green);
    ellipse(p, {200, 280}, 66, 44, QColor(205, 235, 150));
    // Eye bumps on top of the head, then eyes set 4 pixels higher inside them.
    circle(p, {143, 172}, 38, green);
    circle(p, {257, 172}, 38, green);
    eye(p, {143, 168}, 25);
    eye(p, {257, 168}, 25);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(125, 190, 150, 60), 200 * 16, 140 * 16);
    p.save();
    p.setPen(Qt::NoPen);
    circle(p, {122, 222}, 11, QColor(245, 150, 150));
    circle(p, {278, 222}, 11, QColor(245, 150, 150));
    p.restore();
    // The front feet go over the body's lower edge.
    ellipse(p, {150, 322}, 26, 14, green);
    ellipse(p, {250, 322}, 26, 14, green);
}

// ---- shapes ----

void plain(QPainter& p) {
    // A plain backdrop for the shape pictures and a 6-wide ink pen left set for the outline that
    // shapePicture's callback draws.
    background(p, QColor(255, 255, 255), QColor(238, 240, 245));
    p.setPen(ink(6));
}

// Builds a regular polygon of `corners` points on radius `r` round `c`, the first at `startDeg`,
// going clockwise on screen. With innerRatio set it becomes a star: twice as many points, every
// second one at r × innerRatio. Example: 5 corners, start -90, ratio 0.42 gives 10 points 36
// degrees apart. The first is straight up at (c.x, c.y - r) and the next lies at 0.42 r.
QPolygonF regular(QPointF c, double r, int corners, double startDeg, double innerRatio = 0) {
    QPolygonF poly;
    const int steps = innerRatio > 0 ? corners * 2 : corners;
    for (int k = 0; k < steps; ++k) {
        const double a = (startDeg + k * 360.0 / steps) * kPi / 180;
        const double r2 = (innerRatio > 0 && k % 2 == 1) ? r * innerRatio : r;
        poly << c + QPointF(std::cos(a), std::sin(a)) * r2;
    }
    return poly;
}

// The tip is at (200, 335) and the dip at (200, 145). The two lobes mirror each other about x =
// 200, each made of two cubic curves.
QPainterPath heartPath() {
    QPainterPath h;
    h.moveTo(200, 335);
    h.cubicTo(55, 240, 50, 100, 140, 92);
    h.cubicTo(180, 88, 200, 120, 200, 145);
    h.cubicTo(200, 120, 220, 88, 260, 92);
    h.cubicTo(350, 100, 345, 240, 200, 335);
    return h;
}

// ---- word pictures ----

void house(QPainter& p) {
    background(p, QColor(150, 210, 255), QColor(215, 240, 255));
    // A small sun in the top right corner.
    sun(p, {345, 55}, 28);
    grass(p, 330, QColor(110, 190, 80));
    p.setPen(ink());
    // The chimney goes first, so the roof covers its lower end.
    p.setBrush(QColor(150, 90, 50));
    p.drawRect(QRectF(255, 95, 32, 70));
    p.setBrush(QColor(245, 215, 160));
    p.drawRect(QRectF(90, 190, 220, 150));
    polygon(p, {{68, 196}, {200, 78}, {332, 196}}, QColor(205, 50, 40));
    p.setBrush(QColor(140, 80, 40));
    p.drawRect(QRectF(175, 255, 50, 85));
    dot(p, {215, 300}, 5, QColor(255, 210, 40));
    // Two windows, each split into four panes by a cross.
    for (const double x : {110.0, 245.0}) {
        p.setBrush(QColor(170, 220, 255));
        p.drawRect(QRectF(x, 220, 48, 45));
        p.drawLine(QPointF(x + 24, 220), QPointF(x + 24, 265));
        p.drawLine(QPointF(x, 242), QPointF(x + 48, 242));
    }
    p.save();
    p.setPen(Qt::NoPen);
    // Smoke: three translucent grey puffs, each 14 pixels right, 22 higher and 3 larger in radius
    // than the one before.
    for (int k = 0; k < 3; ++k)
        circle(p, {275.0 + k * 14, 75.0 - k * 22}, 12 + k * 3, QColor(200, 200, 205, 200));
    p.restore();
}

void ball(QPainter& p) {
    background(p, QColor(220, 245, 255), QColor(240, 250, 255));
    grass(p, 330, QColor(120, 195, 85));
    p.save();
    p.setPen(Qt::NoPen);
    // A translucent shadow under the ball, drawn without an outline.
    ellipse(p, {205, 348}, 115, 16, QColor(60, 110, 50, 120));
    p.restore();
    p.setPen(ink(4));
    const QRectF box(70, 60, 270, 270);
    const QColor colours[] = {QColor(230, 40, 40), QColor(255, 255, 255), QColor(255, 210, 30),
                              QColor(255, 255, 255), QColor(40, 110, 230), QColor(255, 255, 255)};
    // Six 60-degree slices counter-clockwise from twelve o'clock: red, yellow and blue with white
    // between. The red disc covers the centre where they meet.
    for (int k = 0; k < 6; ++k) {
        p.setBrush(colours[k]);
        p.drawPie(box, (90 + k * 60) * 16, 60 * 16);
    }
    circle(p, box.center(), 26, QColor(230, 40, 40));
    p.save();
    p.setPen(Qt::NoPen);
    // A translucent highlight, turned 40 degrees, on the upper left.
    ellipse(p, {140, 125}, 30, 18, QColor(255, 255, 255, 150), -40);
    p.restore();
}

void juice(QPainter& p) {
    background(p, QColor(255, 248, 235), QColor(250, 235, 210));
    ground(p, QColor(190, 130, 80), 330);
    p.setPen(ink());
    // The glass narrows toward its foot. These give its left and right edges at height y, moving
    // 15 pixels in over the 230 from y = 100 to 330. Example: leftX(145) = 110 + 15 × 45 / 230 ≈
    // 112.9.
    auto leftX = [](double y) { return 110 + 15 * (y - 100) / 230; };
    auto rightX = [](double y) { return 270 - 15 * (y - 100) / 230; };
    // The straw goes first, ink under red, so the juice and the glass are painted over its lower
    // part.
    line(p, {215, 300}, {262, 62}, kInk, 16);
    line(p, {262, 62}, {305, 50}, kInk, 16);
    line(p, {215, 300}, {262, 62}, QColor(235, 60, 60), 9);
    line(p, {262, 62}, {305, 50}, QColor(235, 60, 60), 9);
    p.save();
    p.setPen(Qt::NoPen);
    // Juice from 145 to 325, with a lighter band on top as its surface, drawn without an outline.
    polygon(p, {{leftX(145), 145}, {rightX(145), 145}, {rightX(325), 325}, {leftX(325), 325}}, QColor(255, 150, 20));
    polygon(p, {{leftX(145), 145}, {rightX(145), 145}, {rightX(160), 160}, {leftX(160), 160}}, QColor(255, 190, 80));
    p.restore();
    // The glass outline over a white fill at alpha 60, so the juice shows through, then a white
    // gleam.
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawPolygon(QPolygonF({QPointF(110, 100), QPointF(270, 100), QPointF(255, 330), QPointF(125, 330)}));
    line(p, {140, 120}, {150, 300}, QColor(255, 255, 255, 170), 8);
    // An orange beside the glass, with a leaf and a light spot.
    circle(p, {330, 290}, 44, QColor(255, 150, 20));
    ellipse(p, {345, 240}, 16, 8, QColor(70, 170, 60), -25);
    dot(p, {312, 275}, 5, QColor(255, 200, 120));
    // A slice on the rim: half an orange wheel.
    p.setBrush(QColor(255, 190, 60));
    // The upper half of a disc of radius 35 round (105, 105): a pie from 0 spanning 180 degrees.
    p.drawPie(QRectF(70, 70, 70, 70), 0, 180 * 16);
    p.setPen(ink(2));
    // Segment lines at 45, 90 and 135 degrees. The sine is subtracted because screen y grows
    // downward.
    for (int k = 1; k < 4; ++k) {
        const double a = k * kPi / 4;
        p.drawLine(QPointF(105, 105), QPointF(105 + std::cos(a) * 30, 105 - std::sin(a) * 30));
    }
}

void forest(QPainter& p) {
    background(p, QColor(150, 210, 255), QColor(220, 245, 255));
    grass(p, 330, QColor(100, 175, 70));
    p.setPen(ink(3));
    // The three tall firs go first. The two shorter ones stand lower, at 370 and 375, and are
    // drawn after, so they are in front.
    fir(p, 90, 340, 230, QColor(40, 130, 60));
    fir(p, 320, 340, 240, QColor(40, 130, 60));
    fir(p, 205, 345, 300, QColor(30, 115, 55));
    fir(p, 140, 370, 150, QColor(60, 150, 70));
    fir(p, 270, 375, 160, QColor(60, 150, 70));
}

void cheese(QPainter& p) {
    background(p, QColor(225, 238, 252), QColor(200, 220, 245));
    p.setPen(ink());
    // A plate under the wedge.
    p.setBrush(QColor(245, 245, 250));
    p.drawEllipse(QPointF(200, 310), 180, 45);
    // A wedge seen from above: the front face a–c–c2–a2, the side face c–b–below b–c2 in a darker
    // yellow, and the top a–b–c in the lightest.
    const QPointF a(60, 210), b(315, 135), c(345, 210);
    const QPointF a2(60, 300), c2(345, 300);
    polygon(p, {a, c, c2, a2}, QColor(250, 200, 40));
    polygon(p, {c, b, b + QPointF(0, 90), c2}, QColor(225, 170, 30));
    polygon(p, {a, b, c}, QColor(255, 225, 90));
    p.setPen(ink(3));
    const QColor hole(215, 160, 20);
    // Holes in a deeper yellow. The last, narrower and darker, sits on the side face.
    ellipse(p, {115, 250}, 17, 13, hole);
    ellipse(p, {190, 270}, 27, 18, hole);
    ellipse(p, {275, 240}, 16, 11, hole);
    ellipse(p, {300, 282}, 12, 9, hole);
    ellipse(p, {150, 285}, 9, 7, hole);
    ellipse(p, {250, 185}, 16, 7, hole);
    ellipse(p, {330, 230}, 6, 13, hole.darker(110));
}

void beetle(QPainter& p) {
    background(p, QColor(225, 250, 210), QColor(190, 230, 160));
    p.setPen(ink());
    // A leaf turned 35 degrees with a midrib line.
    ellipse(p, {200, 215}, 175, 130, QColor(90, 180, 70), -35);
    line(p, {70, 330}, {330, 100}, QColor(60, 140, 50), 5);
    // Three pairs of legs from the centre line. Their outer ends end 25 above, level with and 25
    // below their roots, top to bottom.
    for (int k = 0; k < 3; ++k) {
        const double y = 170 + k * 55;
        line(p, {200, y}, {85, y - 25 + k * 25}, kInk, 7);
        line(p, {200, y}, {315, y - 25 + k * 25}, kInk, 7);
    }
    // Antennas, then the black head over their roots with two white eyes.
    line(p, {188, 85}, {160, 40}, kInk, 5);
    line(p, {212, 85}, {240, 40}, kInk, 5);
    circle(p, {200, 112}, 42, QColor(30, 30, 30));
    dot(p, {182, 100}, 8, Qt::white);
    dot(p, {218, 100}, 8, Qt::white);
    // The red shell covers the legs' roots; the dividing line and six spots go on top.
    ellipse(p, {200, 235}, 105, 120, QColor(225, 30, 30));
    line(p, {200, 120}, {200, 352}, kInk, 5);
    for (const QPointF s : {QPointF(152, 180), QPointF(248, 180), QPointF(140, 250), QPointF(260, 250),
                            QPointF(170, 315), QPointF(230, 315)})
        dot(p, s, 18, QColor(25, 25, 25));
    p.save();
    p.setPen(Qt::NoPen);
    // A translucent sheen on the shell.
    ellipse(p, {150, 150}, 20, 10, QColor(255, 255, 255, 120), -40);
    p.restore();
}

void onion(QPainter& p) {
    background(p, QColor(250, 245, 230), QColor(240, 230, 205));
    ground(p, QColor(200, 160, 110), 340);
    p.setPen(ink());
    const QColor leaf(80, 170, 60);
    // Three sprouts as one path of three curves from (200, 120), so tube() draws all their
    // outlines before any colour.
    QPainterPath sprouts;
    sprouts.moveTo(200, 120);
    sprouts.quadTo(190, 70, 160, 28);
    sprouts.moveTo(200, 120);
    sprouts.quadTo(205, 70, 205, 20);
    sprouts.moveTo(200, 120);
    sprouts.quadTo(215, 70, 245, 38);
    tube(p, sprouts, 10, leaf);
    QPainterPath bulb;
    bulb.moveTo(200, 108);
    bulb.cubicTo(230, 150, 330, 190, 312, 280);
    bulb.cubicTo(298, 348, 102, 348, 88, 280);
    bulb.cubicTo(70, 190, 170, 150, 200, 108);
    // A radial gradient, lighter toward the upper left, gives the bulb a shine.
    QRadialGradient shine(QPointF(170, 230), 150);
    shine.setColorAt(0, QColor(240, 185, 90));
    shine.setColorAt(1, QColor(190, 115, 45));
    p.setBrush(shine);
    p.drawPath(bulb);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 85, 30), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath veins;
    // Five veins from the top. Each bows out by 1.6 × dx near the middle and ends near the bottom
    // at 0.3 × dx.
    for (const double dx : {-70.0, -35.0, 0.0, 35.0, 70.0}) {
        veins.moveTo(200, 125);
        veins.cubicTo(200 + dx * 1.6, 190, 200 + dx * 1.5, 290, 200 + dx * 0.3, 326);
    }
    p.drawPath(veins);
    // Five short roots under the bulb.
    for (int k = -2; k <= 2; ++k)
        line(p, {200.0 + k * 6, 330}, {200.0 + k * 12, 352}, QColor(150, 110, 70), 3);
}

void whale(QPainter& p) {
    background(p, QColor(190, 230, 255), QColor(230, 245, 255));
    p.setPen(ink());
    const QColor blue(60, 110, 190);
    // The tail goes first, behind the body.
    polygon(p, {{285, 245}, {378, 170}, {350, 238}, {385, 300}}, blue.darker(115));
    ellipse(p, {180, 245}, 135, 85, blue);
    p.save();
    // The pale belly is clipped to the body so it takes the body's curve.
    QPainterPath body;
    body.addEllipse(QPointF(180, 245), 133, 83);
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    ellipse(p, {170, 330}, 150, 60, QColor(200, 220, 240));
    p.restore();
    eye(p, {92, 232}, 10, {-2, 0});
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(50, 250, 90, 40), 200 * 16, 120 * 16);
    // A light blue spout with no outline: one stem and two curls.
    p.setPen(QPen(QColor(90, 170, 255), 6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath spout;
    spout.moveTo(170, 162);
    spout.lineTo(170, 95);
    spout.moveTo(170, 95);
    spout.quadTo(140, 60, 115, 95);
    spout.moveTo(170, 95);
    spout.quadTo(200, 60, 225, 95);
    p.drawPath(spout);
    p.setPen(ink(3));
    QPainterPath sea;
    sea.moveTo(0, 300);
    // Waves are quadratic curves 50 pixels wide whose control point at y 280 lifts each crest
    // above the 300 line. The path then runs to the bottom corners to close the sea.
    for (int x = 0; x < kSide; x += 50)
        sea.quadTo(x + 25, 280, x + 50, 300);
    sea.lineTo(kSide, kSide);
    sea.lineTo(0, kSide);
    sea.closeSubpath();
    // Alpha 230 lets the whale's lower part show faintly through the water.
    p.setBrush(QColor(40, 120, 200, 230));
    p.drawPath(sea);
}

void poppy(QPainter& p, QPointF c, double r) {
    // Four petals of radius 0.62 r, centred 0.55 r out at 45, 135, 225 and 315 degrees,
    // overlapping into a cup.
    for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2 + kPi / 4;
        ellipse(p, c + QPointF(std::cos(a), std::sin(a)) * r * 0.55, r * 0.62, r * 0.62, QColor(230, 30, 30));
    }
    // A black centre of 0.33 r with a green seed dot in it.
    circle(p, c, r * 0.33, QColor(30, 30, 30));
    dot(p, c, r * 0.14, QColor(90, 130, 60));
}

void poppies(QPainter& p) {
    background(p, QColor(200, 235, 255), QColor(240, 250, 235));
    grass(p, 340, QColor(110, 185, 80));
    p.setPen(ink(3));
    const QColor stem(60, 150, 60);
    // Stems and leaves first, then three poppies over the stems' tops.
    line(p, {200, 175}, {205, 350}, stem, 8);
    line(p, {90, 250}, {95, 350}, stem, 7);
    line(p, {315, 235}, {305, 350}, stem, 7);
    ellipse(p, {230, 290}, 26, 9, stem, -30);
    ellipse(p, {70, 310}, 22, 8, stem, 30);
    poppy(p, {200, 150}, 92);
    poppy(p, {88, 240}, 55);
    poppy(p, {318, 228}, 60);
}

void owl(QPainter& p) {
    background(p, QColor(20, 30, 75), QColor(45, 60, 120));
    p.setPen(Qt::NoPen);
    // The moon is a pale disc partly covered by a disc in a night-sky colour, leaving a crescent.
    circle(p, {330, 70}, 34, QColor(255, 240, 150));
    circle(p, {345, 60}, 30, QColor(25, 36, 82));
    for (const QPointF s : {QPointF(60, 50), QPointF(120, 95), QPointF(250, 40), QPointF(370, 160), QPointF(40, 180)})
        circle(p, s, 4, QColor(255, 255, 220));
    p.setPen(ink());
    QPainterPath branch;
    branch.moveTo(0, 345);
    branch.lineTo(400, 335);
    tube(p, branch, 18, QColor(120, 80, 45));
    const QColor brown(155, 105, 60);
    // The ear tufts go before the body, so it covers their bases.
    polygon(p, {{118, 150}, {122, 72}, {170, 125}}, brown);
    polygon(p, {{282, 150}, {278, 72}, {230, 125}}, brown);
    ellipse(p, {200, 225}, 105, 122, brown);
    ellipse(p, {200, 262}, 62, 78, QColor(230, 200, 155));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 105, 60), 3, Qt::SolidLine, Qt::RoundCap));
    // Feather marks: three rows of three small V shapes, with odd rows shifted 14 pixels.
    for (int row = 0; row < 3; ++row)
        for (int k = -1; k <= 1; ++k) {
            const QPointF m(200 + k * 28 + (row % 2) * 14 - 7, 240 + row * 30);
            p.drawLine(m + QPointF(-8, -5), m);
            p.drawLine(m, m + QPointF(8, -5));
        }
    p.setPen(ink());
    ellipse(p, {110, 250}, 30, 72, brown.darker(120), 12);
    ellipse(p, {290, 250}, 30, 72, brown.darker(120), -12);
    // Each eye is a white ring, an orange iris, a black pupil and a highlight.
    for (const double x : {160.0, 240.0}) {
        circle(p, {x, 175}, 40, Qt::white);
        circle(p, {x, 175}, 25, QColor(255, 160, 20));
        dot(p, {x, 175}, 14);
        dot(p, {x - 5, 170}, 4, Qt::white);
    }
    polygon(p, {{188, 205}, {212, 205}, {200, 235}}, QColor(245, 180, 40));
    // Three toes per foot on the branch.
    for (const double x : {175.0, 225.0})
        for (int k = -1; k <= 1; ++k)
            line(p, {x, 335}, {x + k * 8, 352}, QColor(245, 170, 30), 6);
}

// ---- common folder ----

void sunny(QPainter& p) {
    background(p, QColor(120, 195, 255), QColor(200, 235, 255));
    p.setPen(ink());
    // sun() draws without an outline, so the face disc is outlined afterwards with the brush off.
    sun(p, {200, 200}, 105);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(200, 200), 105, 105);
    dot(p, {165, 180}, 11);
    dot(p, {235, 180}, 11);
    p.setPen(ink(6));
    // The smile is the lower part of an arc from 200 to 340 degrees.
    p.drawArc(QRectF(145, 170, 110, 80), 200 * 16, 140 * 16);
    p.save();
    p.setPen(Qt::NoPen);
    // Pink cheeks without outlines.
    circle(p, {140, 220}, 14, QColor(255, 150, 120));
    circle(p, {260, 220}, 14, QColor(255, 150, 120));
    p.restore();
}

void apple(QPainter& p) {
    background(p, QColor(255, 250, 235), QColor(245, 235, 210));
    p.setPen(ink());
    line(p, {200, 110}, {210, 60}, QColor(110, 70, 30), 10);
    ellipse(p, {250, 75}, 38, 17, QColor(70, 170, 60), -20);
    // Four cubic curves symmetric about x = 200, dipping to 115 at the stem and to 325 at the
    // bottom.
    QPainterPath body;
    body.moveTo(200, 115);
    body.cubicTo(260, 75, 345, 110, 335, 210);
    body.cubicTo(325, 310, 250, 350, 200, 325);
    body.cubicTo(150, 350, 75, 310, 65, 210);
    body.cubicTo(55, 110, 140, 75, 200, 115);
    // A radial gradient from the upper left gives the apple a shine, with a highlight on top.
    QRadialGradient shine(QPointF(150, 170), 220);
    shine.setColorAt(0, QColor(255, 90, 80));
    shine.setColorAt(1, QColor(180, 20, 30));
    p.setBrush(shine);
    p.drawPath(body);
    p.save();
    p.setPen(Qt::NoPen);
    ellipse(p, {130, 170}, 18, 34, QColor(255, 255, 255, 130), 20);
    p.restore();
}

void flower(QPainter& p) {
    background(p, QColor(210, 240, 255), QColor(240, 250, 240));
    grass(p, 345, QColor(110, 185, 80));
    p.setPen(ink(3));
    const QColor stem(60, 150, 60);
    line(p, {200, 200}, {200, 350}, stem, 9);
    ellipse(p, {240, 290}, 36, 13, stem, -30);
    ellipse(p, {160, 305}, 36, 13, stem, 30);
    const QPointF c(200, 160);
    // Twelve petals, one every 30 degrees, 68 pixels from the centre. Each is turned by its own
    // angle so its long axis points outward. The yellow centre, drawn last, covers their inner
    // ends.
    for (int k = 0; k < 12; ++k) {
        const double a = k * 30.0;
        const double rad = a * kPi / 180;
        ellipse(p, c + QPointF(std::cos(rad), std::sin(rad)) * 68, 45, 17, Qt::white, a);
    }
    circle(p, c, 38, QColor(255, 200, 30));
}

// Measures the text in a bold 22-pixel font, then draws a translucent white rounded box 8 pixels
// from the left and bottom edges, padded 8 pixels at each side and 4 above and below, and centres
// the text in it.
void label(QPainter& p, const QString& text) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    const QRectF box = p.boundingRect(QRectF(0, 0, kSide, 40), Qt::AlignLeft | Qt::AlignVCenter, text);
    const QRectF pill(8, kSide - box.height() - 16, box.width() + 16, box.height() + 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawRoundedRect(pill, 10, 10);
    p.setPen(QColor(40, 40, 60));
    p.drawText(pill, Qt::AlignCenter, text);
}

// Wraps an outline callback into a Picture. The stored lambda holds its own copies of the colour
// and the callback. It sets the plain backdrop and pen, then the fill, so each callback only draws
// its shape.
Picture shapePicture(QString name, QColor colour, std::function<void(QPainter&)> outline) {
    return {std::move(name), [colour, outline](QPainter& p) {
                plain(p);
                p.setBrush(colour);
                outline(p);
            }};
}

}  // namespace

// Builds the list in a fixed order, one entry each for folders "1" to "5", each with its named
// drawings and two flags.
std::vector<DemoFolder> demoFolders() {
    std::vector<DemoFolder> folders;
    folders.push_back({QStringLiteral("1"),
                       {{QStringLiteral("солнце"), sunny},
                        {QStringLiteral("яблоко"), apple},
                        {QStringLiteral("цветок"), flower}},
                       true,
                       true});
    // Folder 2 holds animals. Its cat uses orange fur with darker stripes.
    folders.push_back({QStringLiteral("2"),
                       {{QStringLiteral("кошка"), [](QPainter& p) { cat(p, QColor(250, 160, 60), QColor(200, 105, 30)); }},
                        {QStringLiteral("собака"), dog},
                        {QStringLiteral("рыба"), fish},
                        {QStringLiteral("птица"), bird},
                        {QStringLiteral("бабочка"), butterfly},
                        {QStringLiteral("улитка"), snail},
                        {QStringLiteral("черепаха"), turtle},
                        {QStringLiteral("ёж"), hedgehog},
                        {QStringLiteral("мышь"), mouse},
                        {QStringLiteral("лягушка"), frog}},
                       true,
                       true});
    // Folder 3 holds ten shapes on the plain backdrop, each named by colour and shape.
    folders.push_back(
        {QStringLiteral("3"),
         {shapePicture(QStringLiteral("красный круг"), QColor(225, 30, 30),
                       [](QPainter& p) { p.drawEllipse(QPointF(200, 190), 135, 135); }),
          shapePicture(QStringLiteral("синий квадрат"), QColor(30, 70, 210),
                       [](QPainter& p) { p.drawRect(QRectF(75, 65, 250, 250)); }),
          shapePicture(QStringLiteral("жёлтый треугольник"), QColor(255, 215, 0),
                       [](QPainter& p) { p.drawPolygon(regular({200, 215}, 165, 3, -90)); }),
          shapePicture(QStringLiteral("зелёная звезда"), QColor(30, 170, 60),
                       [](QPainter& p) { p.drawPolygon(regular({200, 200}, 160, 5, -90, 0.42)); }),
          shapePicture(QStringLiteral("оранжевое сердце"), QColor(255, 140, 0),
                       [](QPainter& p) { p.drawPath(heartPath()); }),
          shapePicture(QStringLiteral("фиолетовый ромб"), QColor(140, 60, 190),
                       [](QPainter& p) { p.drawPolygon(regular({200, 190}, 160, 4, -90)); }),
          shapePicture(QStringLiteral("голубой овал"), QColor(110, 195, 255),
                       [](QPainter& p) { p.drawEllipse(QPointF(200, 190), 165, 105); }),
          shapePicture(QStringLiteral("розовый прямоугольник"), QColor(255, 130, 190),
                       [](QPainter& p) { p.drawRect(QRectF(45, 100, 310, 180)); }),
          shapePicture(QStringLiteral("коричневый месяц"), QColor(150, 90, 40),
                       [](QPainter& p) {
                           // The crescent is a disc with a second, offset disc subtracted from it.
                           QPainterPath disc, bite;
                           disc.addEllipse(QPointF(185, 190), 145, 145);
                           bite.addEllipse(QPointF(260, 160), 125, 125);
                           p.drawPath(disc.subtracted(bite));
                       }),
          shapePicture(QStringLiteral("серый шестиугольник"), QColor(140, 140, 145),
                       [](QPainter& p) { p.drawPolygon(regular({200, 190}, 150, 6, 0)); })},
         true,
         true});
    // Folder 4 draws cat() again, in grey, alongside ten other pictures.
    folders.push_back({QStringLiteral("4"),
                       {{QStringLiteral("кот"), [](QPainter& p) { cat(p, QColor(160, 160, 170), QColor(95, 95, 105)); }},
                        {QStringLiteral("дом"), house},
                        {QStringLiteral("мяч"), ball},
                        {QStringLiteral("сок"), juice},
                        {QStringLiteral("лес"), forest},
                        {QStringLiteral("сыр"), cheese},
                        {QStringLiteral("жук"), beetle},
                        {QStringLiteral("лук"), onion},
                        {QStringLiteral("кит"), whale},
                        {QStringLiteral("мак"), poppies},
                        {QStringLiteral("сова"), owl}},
                       false,
                       false});
    // The second word folder is played letter by letter.
    folders.push_back({QStringLiteral("5"),
                       {{QStringLiteral("рыба"), fish},
                        {QStringLiteral("ёж"), hedgehog},
                        {QStringLiteral("мышь"), mouse},
                        {QStringLiteral("птица"), bird},
                        {QStringLiteral("улитка"), snail},
                        {QStringLiteral("яблоко"), apple},
                        {QStringLiteral("цветок"), flower},
                        {QStringLiteral("солнце"), sunny}},
                       false,
                       false});
    // The folders come back in the order they were pushed.
    return folders;
}

QImage renderPicture(const Picture& picture, bool labelled) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    // A new QImage's pixels are uninitialized, so the image is filled white first.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // save and restore keep the picture's pen, brush, clip and transform away from the label.
    p.save();
    picture.draw(p);
    p.restore();
    // The label is drawn last, over the picture.
    if (labelled)
        label(p, picture.name);
    return image;
}

QImage renderCardBack() {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient covers the whole square, so the image needs no fill first.
    background(p, QColor(35, 70, 160), QColor(20, 40, 110));
    p.setPen(QPen(QColor(80, 120, 210), 4));
    // Lines in both diagonal directions every 50 pixels. k runs from -kSide to 2 kSide, so lines
    // that start off either edge still cross the corners, making a lattice over the whole square.
    for (int k = -kSide; k <= 2 * kSide; k += 50) {
        p.drawLine(QPointF(k, 0), QPointF(k + kSide, kSide));
        p.drawLine(QPointF(k, 0), QPointF(k - kSide, kSide));
    }
    p.setPen(QPen(QColor(255, 205, 60), 10));
    p.setBrush(Qt::NoBrush);
    // A gold frame inset 14 pixels from each edge.
    p.drawRoundedRect(QRectF(14, 14, kSide - 28, kSide - 28), 24, 24);
    p.setPen(QPen(QColor(255, 205, 60), 5));
    p.setBrush(QColor(25, 50, 130));
    p.drawEllipse(QPointF(200, 200), 92, 92);
    p.setBrush(QColor(255, 205, 60));
    p.setPen(Qt::NoPen);
    // The same five-pointed star as the green star shape, smaller and set inside the disc.
    p.drawPolygon(regular({200, 205}, 75, 5, -90, 0.42));
    return image;
}

}  // namespace zk::demo
