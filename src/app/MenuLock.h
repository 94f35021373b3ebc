// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The items of the main menu and the rules of its lock. The lock keeps a child
// on the game: every item that leaves it (choosing a folder, the window
// options, the settings, the about box, the exit) is greyed out, the lock item
// gives way to a notice that says how to unlock. Plain state: no widgets.
#include <QString>
#include <algorithm>
#include <array>

namespace zk {

// Every item of the menu, in the order it is built: bar items left to right,
// each submenu's items after its own item.
enum class MenuItem {
    N1, N2, Workshop, ProgramFolder, N11, N4,    // "Файл" and its items
    N8,                                          // spacer
    N6, N13, N14, N15, N3, N12, UnlockNotice,    // "Настройки" and its items
    N10, N5, N9, N17, N18, N7,                   // spacers, commands and the folder caption
};

inline constexpr std::array AllMenuItems{
    MenuItem::N1,  MenuItem::N2,  MenuItem::Workshop, MenuItem::ProgramFolder, MenuItem::N11, MenuItem::N4,  MenuItem::N8,  MenuItem::N6,
    MenuItem::N13, MenuItem::N14, MenuItem::N15, MenuItem::N3,  MenuItem::N12, MenuItem::UnlockNotice,
    MenuItem::N10, MenuItem::N5,  MenuItem::N9,  MenuItem::N17, MenuItem::N18, MenuItem::N7,
};

class MenuLock {
public:
    // The items the lock greys out.
    static bool Disables(MenuItem item)
    {
        constexpr std::array items{MenuItem::N1,  MenuItem::N2, MenuItem::Workshop, MenuItem::ProgramFolder,
                                   MenuItem::N3,  MenuItem::N13, MenuItem::N15, MenuItem::N4, MenuItem::N17};
        return std::find(items.begin(), items.end(), item) != items.end();
    }

    bool locked() const { return locked_; }
    void lock() { locked_ = true; }
    void unlock() { locked_ = false; }

    // What the lock decides of an item; other items keep their own state.
    bool enabled(MenuItem item) const { return !(locked_ && Disables(item)); }
    bool lockItemShown() const { return !locked_; }  // N12, which carries Ctrl+D
    bool noticeShown() const { return locked_; }     // UnlockNotice
    // What the notice says: in child mode (locked and full screen) a press
    // of Ctrl+D is not enough.
    static QString UnlockNotice(bool childMode)
    {
        return childMode ? QStringLiteral("Для разблокирования меню нажмите и держите Ctrl+D одну секунду")
                         : QStringLiteral("Для разблокирования меню нажмите Ctrl+D");
    }

private:
    bool locked_ = false;
};

}  // namespace zk
