#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The drawn animal faces a child is chosen by, and a child's picture: the
// photo when it can be read, else the child's drawn face.
#include <QPixmap>
#include <QRectF>

#include "children/Children.h"

class QPainter;

namespace zk {

// Paints drawn face number `face` (0 .. FaceCount() - 1; others draw the
// first) into `box`, a square, on a transparent background.
void PaintFace(QPainter& p, const QRectF& box, int face);
// The face as a square pixmap of `size` pixels.
QPixmap FacePixmap(int face, int size);
// The face of nobody yet, with a question mark: what the top bar shows
// while no child is chosen.
void PaintQuestionFace(QPainter& p, const QRectF& box);
QPixmap QuestionFacePixmap(int size);
// The child's picture, `size` pixels square: the photo (its format decided
// by its bytes) when the child has one that reads, else the drawn face.
QPixmap ChildPixmap(const ChildrenStore& store, const Child& child, int size);

}  // namespace zk
