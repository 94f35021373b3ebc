// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A child's hand on the word game's tiles: finds a tile by what it shows,
// clicks it, drags it. Shared by the word tests and the soak.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "word/TileMoves.h"
#include "word/ui/WordGame.h"

namespace zk::test {

inline QPoint tilePos(const WordGame& game, int n) { return game.screen()->tileView(n)->pos(); }
inline LetterPanel* tileLetter(const WordGame& game, int n) { return game.screen()->tileView(n)->letter(0); }

// A shown tile with `text` lying off the board; 0 when there is none.
inline int tileOf(const WordGame& game, const QString& text)
{
    const TileTray& tray = game.tray();
    for (int n = 1; n <= WordLayout::TileCount; ++n)
        if (tray.tile(n).visible && tray.tile(n).text() == text && !OnBoard(tray, tilePos(game, n)))
            return n;
    return 0;
}

// A click opens the double-click window for the next release.
inline void clickTile(const WordGame& game, int n)
{
    QTest::mouseClick(tileLetter(game, n), Qt::LeftButton, {}, QPoint(20, 30));
}

// Drags tile n so that its top-left corner comes to `target`, then lets go.
// The tile follows every second move event. The next gesture is a new one.
inline void dragTile(WordGame& game, int n, QPoint target)
{
    LetterPanel* l = tileLetter(game, n);
    const QPoint grab(20, 30);
    QTest::mousePress(l, Qt::LeftButton, {}, grab);
    for (int i = 0; i < 6 && tilePos(game, n) != target; ++i) {
        const QPoint at = grab + target - tilePos(game, n);
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(l->mapToGlobal(at)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(l, &e);
    }
    QTest::mouseRelease(l, Qt::LeftButton, {}, grab);
    game.doubleClickTimer().stop();
}

}  // namespace zk::test
