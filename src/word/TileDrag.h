// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The child's mouse on the tiles: a press picks a tile up (speaking and
// lighting it), moves drag it, a release drops it on the board or sends it
// back, and two clicks in quick succession (or one, with Click1) move a tile
// to the first free slot or off the board. Timers, speech and the word check
// belong to the host.
#include <QPoint>
#include <QString>

#include "settings/Settings.h"
#include "word/TileTray.h"

namespace zk {

class DragHost {
public:
    virtual ~DragHost() = default;
    virtual void SpeakTile(const QString& text) = 0;
    virtual void HighlightTile(int number) = 0;
    // The double-click window (TimerDClick).
    virtual bool doubleClickOpen() const = 0;
    virtual void openDoubleClick() = 0;
    virtual void closeDoubleClick() = 0;
    virtual void setHandCursor(bool on) = 0;
    // The tile changed place or stacking; draw it now.
    virtual void tileMoved(int number) = 0;
    // Runs after every release of a tile with the left button.
    virtual void WordCheck(int number) = 0;
};

class TileDrag {
public:
    TileDrag(TileTray& tray, const Settings& settings, const QString& taskWord, DragHost& host)
        : tray_(tray), s_(settings), taskWord_(taskWord), host_(host) {}

    // `letter` is 0 for the first letter panel of the tile, 1 for the second;
    // `at` is the pointer inside that panel.
    void press(int number, int letter, bool left, QPoint at);
    void move(int number, QPoint at);
    void release(int number, int letter, bool left);
    // A move made without the pointer (a key): the tile is spoken and lit as
    // at a press, then carried as a click move carries it, under the same
    // order rule, and the word is checked. Closes the double-click window.
    void carry(int number);
    // Sends a tile lying on the board home, as a drop off the board does,
    // and checks the word.
    void takeBack(int number);

    bool armed() const { return DragArmed; }

private:
    static int panelId(int number, int letter) { return number * 2 + letter; }
    void drop(int number);

    TileTray& tray_;
    const Settings& s_;
    const QString& taskWord_;
    DragHost& host_;

    bool DragArmed = false;
    QPoint Pick;  // the holder's top-left at the press
    QPoint Grab;  // the press point inside the letter panel
    int LastClickPanel = -1;
    bool MoveEcho = false;
};

}  // namespace zk
