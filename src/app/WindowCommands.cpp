#include "app/WindowCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "app/AboutBox.h"
#include "folders/FolderState.h"
#include "folders/ui/FolderPicker.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserMessages.h"
#include "settings/SettingsStore.h"

namespace zk {

namespace {

// Lets the window system carry out a state change before the next step reads
// the window's size. Timers and repaints of the game may run meanwhile.
void letEventsRun() { QCoreApplication::processEvents(); }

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
      opener_(opener)
{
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
    connect(menu_->item(MenuItem::N17), &QAction::triggered, this, &WindowCommands::showAbout);
    // Neither leaves the menu's lock: the items are greyed out with "Файл".
    connect(menu_->command(Command::Workshop), &QAction::triggered, this, [this] {
        if (!lock_.locked())
            host_.openWorkshop();
    });
    connect(menu_->command(Command::OpenProgramFolder), &QAction::triggered, this, &WindowCommands::openProgramFolder);
    connect(menu_->item(MenuItem::N15), &QAction::triggered, this,
            [this](bool checked) { store_.setSwitch(Key::ButtonOFF, checked); });
    connect(menu_->item(MenuItem::N3), &QAction::triggered, this,
            [this](bool checked) { store_.setSwitch(Key::FullScreen, checked); });
}

WindowCommands::~WindowCommands() = default;

void WindowCommands::openProgramFolder()
{
    if (!lock_.locked())
        opener_.open(QUrl::fromLocalFile(folders_.ProgramFolder));
}

void WindowCommands::lockMenu()
{
    lock_.lock();
    menu_->showLock(lock_);
}

void WindowCommands::unlockMenu()
{
    lock_.unlock();
    menu_->showLock(lock_);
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
    menu_->item(MenuItem::N15)->setChecked(settings_.ButtonOFF);
    host_.setFolderStripVisible(!settings_.ButtonOFF);
}

void WindowCommands::applyFullScreenOption()
{
    menu_->item(MenuItem::N3)->setChecked(settings_.FullScreen);
    if (settings_.FullScreen)
        enterFullScreen();
    else
        restoreFromFullScreen();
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
    window_.setWindowState(fullScreenOf(window_.windowState()));
    letEventsRun();
}

void WindowCommands::restoreFromFullScreen()
{
    // Straight back to maximised: a program cannot bring itself back from
    // minimised on every desktop (Wayland), so there is no minimise step.
    window_.setWindowState(maximisedOf(window_.windowState()));
    letEventsRun();
    host_.setLeavingFullScreen();
    host_.Panel2Resize();
    window_.repaint();
    letEventsRun();
    host_.Panel2Resize();
}

}  // namespace zk
