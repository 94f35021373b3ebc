// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word/TileDrag.h"

#include "word/TileMoves.h"

namespace zk {

void TileDrag::press(int number, int letter, bool left, QPoint at)
{
    // A press with another button disarms the drag and does nothing more.
    if (!left) {
        DragArmed = false;
        return;
    }
    DragArmed = true;
    Pick = tray_.tile(number).rect.topLeft();
    Grab = at;
    // The tile's slots are emptied before the order rule below, so BoardWord no longer counts its
    // own letters; onSlot says it was taken from the board.
    const bool onSlot = LiftOffBoard(tray_, number, Pick);
    // The second press of a double click only lifts the tile.
    if (host_.doubleClickOpen() && panelId(number, letter) == LastClickPanel)
        return;
    // Remembered so that a second press or release on the same letter panel within the window
    // counts as a double click.
    LastClickPanel = panelId(number, letter);
    const QString text = tray_.tile(number).text();
    if (s_.SoundCell == SoundCellMode::VoiceCell)
        host_.SpeakTile(text);
    host_.HighlightTile(number);
    // A placed tile may always be taken off again.
    if (s_.DivineWordOrder && !onSlot)
        DragArmed = OrderAllows(BoardWord(tray_), taskWord_, text);
    if (DragArmed)
        host_.setHandCursor(true);
}

void TileDrag::move(int number, QPoint at)
{
    if (!DragArmed) {
        MoveEcho = false;
        return;
    }
    // Every second move event moves the tile, keeping the grab point under
    // the pointer.
    if (!MoveEcho) {
        MoveEcho = true;
        return;
    }
    // The rect moves by the pointer's offset from the grab point: grab (10,10) and pointer (14,7)
    // move the tile by (4,-3).
    tray_.tile(number).rect.translate(at - Grab);
    tray_.bringToFront(number);
    host_.tileMoved(number);
    MoveEcho = false;
}

void TileDrag::release(int number, int letter, bool left)
{
    if (!left)
        return;
    // A release is a click move when the double-click window is open for this same panel, or
    // always when Click1 is set.
    const bool clickMove =
        (host_.doubleClickOpen() && panelId(number, letter) == LastClickPanel) || s_.Click1;
    if (!clickMove) {
        // A first click opens the window and leaves the tile to drop where it lies.
        host_.openDoubleClick();
        LastClickPanel = panelId(number, letter);
    } else {
        // Lifted again at Pick, since the press may have returned before its own checks; a refused
        // move returns here without calling drop.
        const bool onSlot = LiftOffBoard(tray_, number, Pick);
        if (s_.DivineWordOrder && !onSlot && !OrderAllows(BoardWord(tray_), taskWord_, tray_.tile(number).text())) {
            host_.closeDoubleClick();
            DragArmed = false;
            LastClickPanel = -1;
            host_.setHandCursor(false);
            return;
        }
        // A tile picked up on the board lands above the slot row here, and drop then sends it home
        // because Pick lay on the board.
        ClickMoveTile(tray_, number);
        host_.closeDoubleClick();
        LastClickPanel = -1;
    }
    drop(number);
}

void TileDrag::carry(int number)
{
    Pick = tray_.tile(number).rect.topLeft();
    // No pointer: Grab is cleared and the double-click state reset, so a following click starts
    // afresh.
    Grab = QPoint();
    LastClickPanel = -1;
    host_.closeDoubleClick();
    const bool onSlot = LiftOffBoard(tray_, number, Pick);
    const QString text = tray_.tile(number).text();
    if (s_.SoundCell == SoundCellMode::VoiceCell)
        host_.SpeakTile(text);
    host_.HighlightTile(number);
    if (s_.DivineWordOrder && !onSlot && !OrderAllows(BoardWord(tray_), taskWord_, text)) {
        DragArmed = false;
        return;
    }
    ClickMoveTile(tray_, number);
    drop(number);
}

void TileDrag::takeBack(int number)
{
    Pick = tray_.tile(number).rect.topLeft();
    // The tile is lifted from wherever it lies and sent home without the order rule.
    LiftOffBoard(tray_, number, Pick);
    ReturnHome(tray_, number);
    host_.tileMoved(number);
    host_.WordCheck(number);
    DragArmed = false;
}

void TileDrag::drop(int number)
{
    // drop is the single exit that disarms and clears the hand cursor after every completed move.
    DropTile(tray_, number, Pick);
    host_.tileMoved(number);
    host_.WordCheck(number);
    DragArmed = false;
    host_.setHandCursor(false);
}

}  // namespace zk
