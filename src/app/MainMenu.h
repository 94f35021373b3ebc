// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The menu bar of the main window and its commands. An item bound to a
// command shows the command's caption, picture and shortcut and runs it; the
// commands themselves live on the window, so Ctrl+D works while the item that
// shows it is hidden by the lock. The menu decides nothing: the window
// commands connect to the commands and the check items.
#include <QObject>
#include <QString>
#include <array>

#include "lock/MenuLock.h"

class QAction;
class QMenuBar;
class QWidget;

namespace zk {

enum class Command { OpenFolder, Exit, Run, Settings, MenuOff, Workshop, OpenProgramFolder };

class MainMenu : public QObject {
    Q_OBJECT
public:
    // Fills `bar` (empty) and puts the commands on `window`.
    MainMenu(QMenuBar* bar, QWidget* window);

    QAction* command(Command c) const { return commands_[static_cast<int>(c)]; }
    QAction* item(MenuItem i) const { return items_[static_cast<int>(i)]; }
    // The items the lock greys out follow it; the lock item (LockMenu) and the
    // notice take turns.
    void showLock(const MenuLock& lock);
    // "Текущая папка: " and the folder in double quotes.
    void setFolderCaption(const QString& folder);

private:
    QAction* add(MenuItem i, QAction* a);
    QAction* bind(MenuItem i, QAction* into, Command c);

    std::array<QAction*, 7> commands_{};
    std::array<QAction*, AllMenuItems.size()> items_{};
};

}  // namespace zk
