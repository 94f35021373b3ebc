// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a key means on a game board, the same for both games: moving a focus
// frame, acting on what it frames, taking back, or typing a character. Keys
// held with Ctrl, Alt or Meta are never the board's: they belong to the menu's
// shortcuts and the window.
#include <QString>
#include <Qt>

namespace zk {

enum class BoardKey { None, Left, Right, Up, Down, Home, End, Enter, Backspace, Character };

struct BoardKeyPress {
    BoardKey key = BoardKey::None;
    QString text;  // the typed character, for BoardKey::Character
};

// `key` and `text` as a key press event gives them. Enter, Return and Space
// are all Enter (switches for children send either). A repeat of a held key
// only moves the frame: a held letter or Enter does not act again and again.
BoardKeyPress ReadBoardKey(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat);

// The frame moves over a grid of rows x columns (row by row, as a board's
// cells are numbered): left and right wrap along a row, up and down along a
// column, Home and End go to the first and the last cell. Other keys stay.
int StepInGrid(int cell, BoardKey key, int rows, int columns);

// A focus frame over cells numbered 0..count-1. Hidden at the start of a
// game; the first frame key only shows it on the top-left cell, without
// moving or acting. A mouse click hides it; the next key shows it again on
// the cell it framed.
class FocusFrame {
public:
    // A new game on a grid of rows x columns.
    void reset(int rows, int columns);
    // Handles a frame key (arrows, Home, End, Enter). Returns the cell that
    // Enter acts on, else -1. Other keys change nothing.
    int press(BoardKey key);
    void hide() { shown_ = false; }
    bool shown() const { return shown_; }
    int cell() const { return cell_; }

private:
    int rows_ = 0;
    int columns_ = 0;
    int cell_ = 0;
    bool shown_ = false;
};

}  // namespace zk
