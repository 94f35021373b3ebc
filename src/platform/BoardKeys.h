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
    // A board key still held (key is None): it is the board's, and nothing
    // else may act on it either (a button with the focus).
    bool held = false;
};

// `key` and `text` as a key press event gives them. Enter, Return and Space
// are all Enter (switches for children send either). A repeat of a held key
// (`repeat`, see HeldKeys) only moves the frame: a held letter or Enter does
// not act again and again.
BoardKeyPress ReadBoardKey(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeat);

// Tells a held key's repeats from new presses. The window system's repeat
// comes flagged, or as a release and a press of one key with one time (the X
// server's repeat read late, as while a game starts), the first pair at least
// RepeatGapMs after the key went down: a hand that held a key that long never
// lets go and presses again within the same millisecond. Times are the
// events' own, in milliseconds.
class HeldKeys {
public:
    static constexpr qint64 RepeatGapMs = 100;

    // True when the press of `key` at `time` repeats a key held down.
    bool pressRepeats(int key, bool flaggedRepeat, qint64 time);
    void released(int key, qint64 time);

private:
    int releasedKey_ = 0;
    qint64 releasedAt_ = 0;
};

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
