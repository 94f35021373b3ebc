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
    // "Файл" and its items
    FileMenu, OpenFolder, Workshop, ProgramFolder, FileSeparator, Exit,
    SpacerAfterFile,
    // "Настройки" and its items: the dialog, the strip and full-screen switches, the lock
    SettingsMenu, Settings, SettingsSeparator, HideFolderStrip, FullScreen, LockMenu, UnlockNotice,
    // the start command, "О программе..." and the folder caption, with the spacers between them
    SpacerAfterSettings, Run, SpacerBeforeAbout, About, SpacerBeforeFolder, FolderCaption,
};

inline constexpr std::array AllMenuItems{
    MenuItem::FileMenu,           MenuItem::OpenFolder,        MenuItem::Workshop,
    MenuItem::ProgramFolder,      MenuItem::FileSeparator,     MenuItem::Exit,
    MenuItem::SpacerAfterFile,    MenuItem::SettingsMenu,      MenuItem::Settings,
    MenuItem::SettingsSeparator,  MenuItem::HideFolderStrip,   MenuItem::FullScreen,
    MenuItem::LockMenu,           MenuItem::UnlockNotice,      MenuItem::SpacerAfterSettings,
    MenuItem::Run,                MenuItem::SpacerBeforeAbout, MenuItem::About,
    MenuItem::SpacerBeforeFolder, MenuItem::FolderCaption,
};

class MenuLock {
public:
    // The items the lock greys out.
    static bool Disables(MenuItem item)
    {
        constexpr std::array items{MenuItem::FileMenu,   MenuItem::OpenFolder, MenuItem::Workshop,
                                   MenuItem::ProgramFolder, MenuItem::FullScreen, MenuItem::Settings,
                                   MenuItem::HideFolderStrip, MenuItem::Exit,     MenuItem::About};
        return std::find(items.begin(), items.end(), item) != items.end();
    }

    bool locked() const { return locked_; }
    void lock() { locked_ = true; }
    void unlock() { locked_ = false; }

    // What the lock decides of an item; other items keep their own state.
    bool enabled(MenuItem item) const { return !(locked_ && Disables(item)); }
    bool lockItemShown() const { return !locked_; }  // LockMenu, which carries Ctrl+D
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
