// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/WindowCommands.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "app/AboutBox.h"
#include "folders/FolderState.h"
#include "folders/ui/FolderPicker.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserMessages.h"
#include "settings/SettingsStore.h"

namespace zk {

namespace {

Qt::WindowStates fullScreenOf(Qt::WindowStates s)
{
    return (s & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowFullScreen;
}

Qt::WindowStates maximisedOf(Qt::WindowStates s)
{
    return (s & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) | Qt::WindowMaximized;
}

}  // namespace

WindowCommands::WindowCommands(QMainWindow& window, WindowCommandsHost& host, SettingsStore& store,
                               const Settings& settings, FolderState& folders, UserMessages& messages,
                               UrlOpener& opener)
    : QObject(&window),
      window_(window),
      host_(host),
      store_(store),
      settings_(settings),
      folders_(folders),
      messages_(messages),
      opener_(opener),
      windowGrab_(window),
      childLock_(windowGrab_, [this](const QString& text) { host_.showNotice(text); })
{
    sinceStart_.start();
    clock_ = [this] { return sinceStart_.elapsed(); };
    holdTimer_.setInterval(50);
    connect(&holdTimer_, &QTimer::timeout, this, &WindowCommands::checkUnlockHold);
    menu_ = new MainMenu(window.menuBar(), &window);
    picker_ = new FolderPicker(&window);
    about_ = new AboutBox(AboutInfo::Read(folders.ProgramSettingsFile()), folders.ProgramFolder, opener, &window);

    auto on = [this](Command c, void (WindowCommands::*run)()) {
        connect(menu_->command(c), &QAction::triggered, this, run);
    };
    on(Command::OpenFolder, &WindowCommands::ActionOpenFolderExecute);
    on(Command::Exit, &WindowCommands::ActionExitExecute);
    on(Command::MenuOff, &WindowCommands::ActionMenuOffExecute);
    connect(menu_->command(Command::Run), &QAction::triggered, this, [this] { host_.ActionRunExecute(); });
    connect(menu_->command(Command::Settings), &QAction::triggered, this, [this] { host_.openSettings(); });
    connect(menu_->item(MenuItem::About), &QAction::triggered, this, &WindowCommands::showAbout);
    // Neither leaves the menu's lock: the items are greyed out with "Файл".
    connect(menu_->command(Command::Workshop), &QAction::triggered, this, [this] {
        if (!lock_.locked())
            host_.openWorkshop();
    });
    connect(menu_->command(Command::OpenProgramFolder), &QAction::triggered, this, &WindowCommands::openProgramFolder);
    connect(menu_->item(MenuItem::HideFolderStrip), &QAction::triggered, this,
            [this](bool checked) { store_.setSwitch(Key::ButtonOFF, checked); });
    connect(menu_->item(MenuItem::FullScreen), &QAction::triggered, this,
            [this](bool checked) { store_.setSwitch(Key::FullScreen, checked); });

    // On the application, so that Ctrl+D is seen before it becomes the
    // menu's shortcut, whatever widget has the focus.
    qApp->installEventFilter(this);
    // A box of the program that comes up in child mode holds the keyboard
    // in the window's place; the window takes it back after the box.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        updateChildLock();
        if (now && now->type() != Qt::Popup)
            childLock_.activeWindowChanged();
    });
    // A menu opened from the bar takes the window system's grab for itself
    // and drops it when it closes; the window takes it back after that.
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToHide, this,
                [this] { QTimer::singleShot(0, this, [this] { childLock_.retake(); }); });
}

WindowCommands::~WindowCommands() { childLock_.end(); }

void WindowCommands::openProgramFolder()
{
    if (!lock_.locked())
        opener_.open(QUrl::fromLocalFile(folders_.ProgramFolder));
}

void WindowCommands::lockMenu()
{
    lock_.lock();
    menu_->showLock(lock_);
    updateChildLock();
}

void WindowCommands::unlockMenu()
{
    lock_.unlock();
    menu_->showLock(lock_);
    // Released before the unlock's message box, which needs the keys.
    updateChildLock();
}

void WindowCommands::updateChildLock()
{
    const bool childMode = lock_.locked() && settings_.FullScreen;
    menu_->item(MenuItem::UnlockNotice)->setText(MenuLock::UnlockNotice(childMode));
    childLock_.update(childMode, window_.isVisible() && QGuiApplication::focusWindow() != nullptr);
    if (!childLock_.childMode())
        hold_.interrupt();
}

bool WindowCommands::childUnlockKey(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    if (!childLock_.childMode())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrlD =
        key->key() == Qt::Key_D && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (type) {
    case QEvent::ShortcutOverride:
        // Taken here, Ctrl+D is no shortcut: its press comes as a key.
        if (!ctrlD)
            return false;
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (ctrlD) {
            hold_.press(clock_());
            holdTimer_.start();
            checkUnlockHold();
            return true;
        }
        if (key->key() != Qt::Key_Control)
            hold_.interrupt();
        return false;
    default:
        if (key->key() == Qt::Key_D || key->key() == Qt::Key_Control)
            hold_.release(clock_());
        return ctrlD;
    }
}

void WindowCommands::checkUnlockHold()
{
    if (hold_.due(clock_()) && childLock_.childMode())
        ActionMenuOffExecute();
    if (!hold_.holding())
        holdTimer_.stop();
}

bool WindowCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (childUnlockKey(event))
        return true;
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Close:
            // Alt+F4, the window manager's close box: the child stays in the game.
            if (childLock_.refusesClose()) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::ActivationChange:
            // A key let go while another program had the keyboard is not seen.
            if (!window_.isActiveWindow())
                hold_.interrupt();
            updateChildLock();
            break;
        case QEvent::Show:
        case QEvent::Hide:
            updateChildLock();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowCommands::ActionMenuOffExecute()
{
    if (!lock_.locked()) {
        lockMenu();
        return;
    }
    unlockMenu();
    messages_.messageBox(QStringLiteral("Внимание !!!"), QStringLiteral("Меню разблокировано"));
}

void WindowCommands::ActionOpenFolderExecute()
{
    picker_->setFolder(folders_.ProgramFolder);
    if (picker_->exec() != QDialog::Accepted)
        return;
    folders_.GameFolder = picker_->folder();
    // A folder button clicked before must not override this choice.
    folders_.PendingFolder.clear();
    host_.ActionRunExecute();
}

void WindowCommands::ActionExitExecute() { window_.close(); }

void WindowCommands::showAbout() { about_->exec(); }

void WindowCommands::leaveFullScreen()
{
    if (settings_.FullScreen)
        store_.setSwitch(Key::FullScreen, false);
}

void WindowCommands::showFolderStrip()
{
    if (settings_.ButtonOFF)
        store_.setSwitch(Key::ButtonOFF, false);
}

void WindowCommands::applyStripOption()
{
    menu_->item(MenuItem::HideFolderStrip)->setChecked(settings_.ButtonOFF);
    host_.setFolderStripVisible(!settings_.ButtonOFF);
}

void WindowCommands::applyFullScreenOption()
{
    menu_->item(MenuItem::FullScreen)->setChecked(settings_.FullScreen);
    if (settings_.FullScreen)
        enterFullScreen();
    else
        restoreFromFullScreen();
    updateChildLock();
}

void WindowCommands::beforeShow()
{
    if (settings_.FullScreen)
        window_.setWindowState(fullScreenOf(window_.windowState()));
}

void WindowCommands::enterFullScreen()
{
    // A hidden window takes the state when it is shown (beforeShow): the
    // start-up shows it maximised, which would end a full screen set now.
    if (!window_.isVisible())
        return;
    // The board follows the new size from the window's own resize.
    window_.setWindowState(fullScreenOf(window_.windowState()));
}

void WindowCommands::restoreFromFullScreen()
{
    // Straight back to maximised: a program cannot bring itself back from
    // minimised on every desktop (Wayland), so there is no minimise step.
    // The window lays the board out again when its size follows (see
    // MainWindow::changeEvent).
    window_.setWindowState(maximisedOf(window_.windowState()));
}

}  // namespace zk
