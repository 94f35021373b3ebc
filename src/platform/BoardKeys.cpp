// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/BoardKeys.h"

namespace zk {

BoardKeyPress ReadBoardKey(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeat)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    BoardKey k = BoardKey::None;
    switch (key) {
    case Qt::Key_Left: k = BoardKey::Left; break;
    case Qt::Key_Right: k = BoardKey::Right; break;
    case Qt::Key_Up: k = BoardKey::Up; break;
    case Qt::Key_Down: k = BoardKey::Down; break;
    case Qt::Key_Home: k = BoardKey::Home; break;
    case Qt::Key_End: k = BoardKey::End; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: k = BoardKey::Enter; break;
    case Qt::Key_Backspace: k = BoardKey::Backspace; break;
    default:
        if (text.size() == 1 && text[0].isPrint() && !text[0].isSpace())
            k = BoardKey::Character;
        break;
    }
    if (k == BoardKey::None)
        return {};
    const bool moves = k == BoardKey::Left || k == BoardKey::Right || k == BoardKey::Up || k == BoardKey::Down;
    if (repeat && !moves)
        return {BoardKey::None, {}, true};
    return {k, k == BoardKey::Character ? text : QString()};
}

// Between a press and the next release, releasedAt_ holds when the key went
// down (for a repeat, RepeatGapMs before it: the hold has lasted long enough);
// after a release, releasedKey_ is the key when it had been down that long.
bool HeldKeys::pressRepeats(int key, bool flaggedRepeat, qint64 time)
{
    const bool repeat = flaggedRepeat || (releasedKey_ == key && time == releasedAt_);
    releasedKey_ = 0;
    releasedAt_ = repeat ? time - RepeatGapMs : time;
    return repeat;
}

void HeldKeys::released(int key, qint64 time)
{
    // A release no widget takes comes again for each of its parents.
    if (key == releasedKey_ && time == releasedAt_)
        return;
    releasedKey_ = time - releasedAt_ >= RepeatGapMs ? key : 0;
    releasedAt_ = time;
}

int StepInGrid(int cell, BoardKey key, int rows, int columns)
{
    if (rows <= 0 || columns <= 0)
        return cell;
    const int r = cell / columns, c = cell % columns;
    switch (key) {
    case BoardKey::Left: return r * columns + (c + columns - 1) % columns;
    case BoardKey::Right: return r * columns + (c + 1) % columns;
    case BoardKey::Up: return ((r + rows - 1) % rows) * columns + c;
    case BoardKey::Down: return ((r + 1) % rows) * columns + c;
    case BoardKey::Home: return 0;
    case BoardKey::End: return rows * columns - 1;
    default: return cell;
    }
}

void FocusFrame::reset(int rows, int columns)
{
    rows_ = rows;
    columns_ = columns;
    cell_ = 0;
    shown_ = false;
}

int FocusFrame::press(BoardKey key)
{
    switch (key) {
    case BoardKey::Left:
    case BoardKey::Right:
    case BoardKey::Up:
    case BoardKey::Down:
    case BoardKey::Home:
    case BoardKey::End:
    case BoardKey::Enter:
        break;
    default:
        return -1;
    }
    if (rows_ <= 0 || columns_ <= 0)
        return -1;
    if (!shown_) {
        shown_ = true;
        return -1;
    }
    if (key == BoardKey::Enter)
        return cell_;
    cell_ = StepInGrid(cell_, key, rows_, columns_);
    return -1;
}

}  // namespace zk
