// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keys on a game board and the focus frame over a grid of cells.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/BoardKeys.h"

using namespace zk;

namespace {

TEST(BoardKeys, OnlyPlainKeysBelongToTheBoard)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool repeat;
        BoardKey expected;
    } cases[] = {
        {Qt::Key_Left, {}, "", false, BoardKey::Left},
        {Qt::Key_Down, {}, "", true, BoardKey::Down},  // a held arrow keeps moving
        {Qt::Key_Home, {}, "", false, BoardKey::Home},
        {Qt::Key_End, {}, "", false, BoardKey::End},
        {Qt::Key_Return, {}, "\r", false, BoardKey::Enter},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", false, BoardKey::Enter},
        {Qt::Key_Space, {}, " ", false, BoardKey::Enter},
        {Qt::Key_Return, {}, "\r", true, BoardKey::None},  // a held Enter acts once
        {Qt::Key_Backspace, {}, "\b", false, BoardKey::Backspace},
        {0x41a, {}, "к", false, BoardKey::Character},
        {0x41a, Qt::ShiftModifier, "К", false, BoardKey::Character},
        {Qt::Key_K, {}, "k", true, BoardKey::None},         // a held letter types once
        {Qt::Key_D, Qt::ControlModifier, "\x04", false, BoardKey::None},  // the menu lock
        {Qt::Key_F, Qt::AltModifier, "f", false, BoardKey::None},         // the menu's mnemonics
        {Qt::Key_Left, Qt::ControlModifier, "", false, BoardKey::None},
        {Qt::Key_Escape, {}, "\x1b", false, BoardKey::None},
        {Qt::Key_Tab, {}, "\t", false, BoardKey::None},
        {Qt::Key_F1, {}, "", false, BoardKey::None},
    };
    for (const auto& c : cases) {
        const BoardKeyPress p = ReadBoardKey(c.key, c.modifiers, QString::fromUtf8(c.text), c.repeat);
        EXPECT_EQ(p.key, c.expected) << std::hex << c.key << " " << c.modifiers.toInt();
        if (c.expected == BoardKey::Character) {
            EXPECT_EQ(p.text, QString::fromUtf8(c.text));
        }
    }
}

// A held key's repeats come flagged, or as release and press pairs read late
// (each pair with one time, the first a while after the key went down): such
// a press is the key still held; a press after a pause, after another key, or
// pressed again at once (as a test sends keys), is a new press.
TEST(BoardKeys, APressRightAfterTheSameKeysReleaseIsTheKeyStillHeld)
{
    const struct {
        const char* caseName;
        std::vector<std::tuple<bool, int, bool, qint64>> events;  // {press, key, flagged, time}
        std::vector<bool> repeats;                                 // for each press, in order
    } cases[] = {
        {"flagged repeats", {{true, Qt::Key_Return, false, 0}, {true, Qt::Key_Return, true, 500}}, {false, true}},
        {"pairs with one time",
         {{true, Qt::Key_Space, false, 0}, {false, Qt::Key_Space, false, 500}, {true, Qt::Key_Space, false, 500},
          {false, Qt::Key_Space, false, 533}, {true, Qt::Key_Space, false, 533}},
         {false, true, true}},
        {"a release seen again by the parents of the widget that had the focus",
         {{true, Qt::Key_Return, false, 0}, {false, Qt::Key_Return, false, 500}, {false, Qt::Key_Return, false, 500},
          {true, Qt::Key_Return, false, 500}},
         {false, true}},
        {"a press after a pause",
         {{true, Qt::Key_Space, false, 0}, {false, Qt::Key_Space, false, 180}, {true, Qt::Key_Space, false, 300}},
         {false, false}},
        {"pressed again at once",
         {{true, Qt::Key_Space, false, 7}, {false, Qt::Key_Space, false, 7}, {true, Qt::Key_Space, false, 7},
          {false, Qt::Key_Space, false, 8}, {true, Qt::Key_Space, false, 8}},
         {false, false, false}},
        {"another key between",
         {{true, Qt::Key_Space, false, 0}, {false, Qt::Key_Space, false, 500}, {true, Qt::Key_A, false, 500},
          {true, Qt::Key_Space, false, 500}},
         {false, false, false}},
        {"another key released",
         {{false, Qt::Key_A, false, 80}, {true, Qt::Key_Space, false, 90}}, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caseName);
        HeldKeys held;
        std::vector<bool> repeats;
        for (const auto& [press, key, flagged, time] : c.events) {
            if (press)
                repeats.push_back(held.pressRepeats(key, flagged, time));
            else
                held.released(key, time);
        }
        EXPECT_EQ(repeats, c.repeats);
    }
    // A held board key belongs to the board, which does nothing with it.
    const BoardKeyPress p = ReadBoardKey(Qt::Key_Space, {}, " ", true);
    EXPECT_EQ(p.key, BoardKey::None);
    EXPECT_TRUE(p.held);
    EXPECT_FALSE(ReadBoardKey(Qt::Key_Escape, {}, "\x1b", true).held);
}

// A script of keys (L R U D H E = Left Right Up Down Home End, ! = Enter,
// c = a mouse click) and what the frame shows after each: the framed cell,
// "-" while hidden, or "open N" when Enter acts on cell N.
std::string play(FocusFrame& f, const std::string& keys)
{
    std::string out;
    for (char k : keys) {
        if (k == 'c') {
            f.hide();
        } else {
            const BoardKey key = k == 'L' ? BoardKey::Left
                                 : k == 'R' ? BoardKey::Right
                                 : k == 'U' ? BoardKey::Up
                                 : k == 'D' ? BoardKey::Down
                                 : k == 'H' ? BoardKey::Home
                                 : k == 'E' ? BoardKey::End
                                            : BoardKey::Enter;
            const int opened = f.press(key);
            if (opened >= 0) {
                out += "open " + std::to_string(opened) + " ";
                continue;
            }
        }
        out += f.shown() ? std::to_string(f.cell()) + " " : "- ";
    }
    return out;
}

TEST(FocusFrame, TheFirstKeyOnlyShowsTheFrameOnTheTopLeftCell)
{
    for (const std::string first : {"L", "R", "U", "D", "H", "E", "!"}) {
        FocusFrame f;
        f.reset(3, 4);
        EXPECT_EQ(play(f, first), "0 ") << first;
    }
}

TEST(FocusFrame, ArrowsWrapAlongRowsAndColumns)
{
    // 3 rows of 4 cells: 0 1 2 3 / 4 5 6 7 / 8 9 10 11.
    const struct {
        const char* keys;
        const char* shows;
    } cases[] = {
        {"!RRRR", "0 1 2 3 0 "},
        {"!L", "0 3 "},
        {"!DRL", "0 4 5 4 "},
        {"!DLL", "0 4 7 6 "},       // left of a row's first cell is its last
        {"!U", "0 8 "},             // up from the top row wraps to the bottom
        {"!RDDD", "0 1 5 9 1 "},
        {"!E", "0 11 "},
        {"!ERH", "0 11 8 0 "},
        {"!RD!", "0 1 5 open 5 "},
        {"!RcR", "0 1 - 1 "},       // a click hides it; the next key shows it where it was
        {"!Rc!", "0 1 - 1 "},       // ... and does not open
    };
    for (const auto& c : cases) {
        FocusFrame f;
        f.reset(3, 4);
        EXPECT_EQ(play(f, c.keys), c.shows) << c.keys;
    }
}

TEST(FocusFrame, ANewGameHidesTheFrameAndStartsAtTheTopLeft)
{
    FocusFrame f;
    f.reset(4, 4);
    play(f, "!RD");
    f.reset(2, 2);
    EXPECT_FALSE(f.shown());
    EXPECT_EQ(play(f, "DR!"), "0 1 open 1 ");
    FocusFrame none;  // no board dealt: keys do nothing
    EXPECT_EQ(play(none, "R!"), "- - ");
}

}  // namespace
