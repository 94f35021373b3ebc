// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The commands of the main menu and the two window states behind its check
// items: the folder strip hidden (ButtonOFF) and full screen (FullScreen).
// The check marks are those settings: a command changes the setting through
// the store, and whoever changes it (a command, a load, the automatic unlock)
// gets the same effect through applyStripOption() / applyFullScreenOption().
//
// Full screen is the window manager's full-screen state, which covers the
// desktop's panels on X11 and Wayland alike and ends with the window, however
// the program ends.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "lock/ChildLock.h"
#include "app/MainMenu.h"
#include "lock/MenuLock.h"
#include "platform/ui/KeyboardGrab.h"

class QMainWindow;

namespace zk {

class AboutBox;
class FolderPicker;
class SettingsStore;
class UrlOpener;
class UserMessages;
struct FolderState;
struct Settings;

// What the commands need of the main window.
class WindowCommandsHost {
public:
    virtual ~WindowCommandsHost() = default;
    // The one game start.
    virtual void ActionRunExecute() = 0;
    virtual void openSettings() = 0;
    // Shows or hides the folder strip; the board gets the room.
    virtual void setFolderStripVisible(bool visible) = 0;
    // A line for the status bar.
    virtual void showNotice(const QString&) {}
    // Opens the parent's window that prepares a game folder.
    virtual void openWorkshop() = 0;
};

class WindowCommands : public QObject {
    Q_OBJECT
public:
    // Builds the menu into `window`'s menu bar and creates the hidden folder
    // picker and about box. Every reference must outlive the commands.
    WindowCommands(QMainWindow& window, WindowCommandsHost& host, SettingsStore& store, const Settings& settings,
                   FolderState& folders, UserMessages& messages, UrlOpener& opener);
    ~WindowCommands() override;

    MainMenu& menu() { return *menu_; }
    FolderPicker& picker() { return *picker_; }
    AboutBox& about() { return *about_; }

    // The menu lock. lockMenu() and unlockMenu() say nothing; Ctrl+D
    // (ActionMenuOffExecute) toggles and tells the adult when it unlocked.
    // In child mode a press of Ctrl+D does nothing: it unlocks when held for
    // a second (UnlockHold).
    bool menuLocked() const { return lock_.locked(); }
    void lockMenu();
    void unlockMenu();
    void ActionMenuOffExecute();

    // The picker opens at the program folder; OK plays the folder chosen,
    // Cancel changes nothing.
    void ActionOpenFolderExecute();
    // Closes the main window, which ends the run.
    void ActionExitExecute();
    void showAbout();
    // Shows the program folder in the desktop's file manager.
    void openProgramFolder();

    // Undo the adult's window options; each does nothing when it is not set.
    void leaveFullScreen();
    void showFolderStrip();

    // The effects of ButtonOFF and FullScreen after they changed.
    void applyStripOption();
    void applyFullScreenOption();
    // Before the window is shown: a full screen entered while it was hidden
    // is kept, whatever state the window is shown in.
    void beforeShow();

    // Child mode (menu locked and full screen): keyboard grab and refused
    // close requests. The window's activation and close events reach it
    // through an event filter on the window.
    const ChildLock& childLock() const { return childLock_; }
    // The run or the session ends: the grab is released and no close is
    // refused any more.
    void endChildLock() { childLock_.end(); }
    // Tests hand in a double for the window system's grab.
    void setKeyboardGrab(KeyboardGrab& grab) { childLock_.setGrab(grab); }
    // The clock a held Ctrl+D is timed by, in milliseconds; tests hand in a
    // simulated one.
    void setClock(std::function<qint64()> clock) { clock_ = std::move(clock); }

protected:
    // On the application: the window's activation and close requests, and
    // in child mode the keys of a held Ctrl+D.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateChildLock();
    // A key event in child mode: Ctrl+D is timed, not a shortcut; any other
    // key ends a hold. True when the event was taken.
    bool childUnlockKey(QEvent* event);
    // Unlocks, with the message, when the hold has lasted its second.
    void checkUnlockHold();
    void enterFullScreen();
    void restoreFromFullScreen();

    QMainWindow& window_;
    WindowCommandsHost& host_;
    SettingsStore& store_;
    const Settings& settings_;
    FolderState& folders_;
    UserMessages& messages_;
    UrlOpener& opener_;
    MenuLock lock_;
    WindowKeyboardGrab windowGrab_;
    ChildLock childLock_;
    UnlockHold hold_;
    QTimer holdTimer_;  // looks at the hold while Ctrl+D is down
    QElapsedTimer sinceStart_;
    std::function<qint64()> clock_;
    MainMenu* menu_ = nullptr;
    FolderPicker* picker_ = nullptr;
    AboutBox* about_ = nullptr;
};

}  // namespace zk
