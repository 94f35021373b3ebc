// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainMenu.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QMenuBar>
#include <QStyle>

namespace zk {

namespace {

// One row per command. A row with no theme picture leaves fallbackIcon unused, and an empty
// shortcut means no key.
struct CommandDef {
    Command command;
    const char* caption;
    const char* themeIcon;  // nullptr: no picture
    QStyle::StandardPixmap fallbackIcon;
    QKeyCombination shortcut;
};

// Each of the seven Command values has exactly one row. commands_ is indexed by the value, so the
// rows' order does not matter.
const CommandDef kCommands[] = {
    {Command::OpenFolder, "Выбрать папку и начать игру", "document-open", QStyle::SP_DirOpenIcon, {}},
    {Command::Exit, "Выход", nullptr, {}, {}},
    {Command::Run, "Начать игру", "media-playback-start", QStyle::SP_MediaPlay, {}},
    {Command::Settings, "Настройки ...", "preferences-system", QStyle::SP_FileDialogDetailedView, {}},
    {Command::MenuOff, "Блокировать или разблокировать меню", nullptr, {}, Qt::CTRL | Qt::Key_D},
    {Command::Workshop, "Подготовить папку ...", "folder-new", QStyle::SP_FileDialogNewFolder, {}},
    {Command::OpenProgramFolder, "Открыть папку программы", "folder", QStyle::SP_DirIcon, {}},
};

// Widens a gap of the bar.
const QString kSpacer = QStringLiteral("   ");

}  // namespace

// The commands are made first because bind() copies their caption, picture and shortcut into the
// menu items.
MainMenu::MainMenu(QMenuBar* bar, QWidget* window) : QObject(window)
{
    for (const CommandDef& d : kCommands) {
        auto* a = new QAction(QString::fromUtf8(d.caption), window);
        if (d.themeIcon)
            a->setIcon(QIcon::fromTheme(QString::fromLatin1(d.themeIcon), window->style()->standardIcon(d.fallbackIcon)));
        if (d.shortcut != QKeyCombination()) {
            a->setShortcut(QKeySequence(d.shortcut));
            // A key held down acts once, not at every repeat of the key.
            a->setAutoRepeat(false);
        }
        window->addAction(a);
        commands_[static_cast<int>(d.command)] = a;
    }

    // The items start with empty text; bind() fills it in from the command.
    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    add(MenuItem::FileMenu, file->menuAction());
    bind(MenuItem::OpenFolder, file->addAction(QString()), Command::OpenFolder);
    bind(MenuItem::Workshop, file->addAction(QString()), Command::Workshop);
    bind(MenuItem::ProgramFolder, file->addAction(QString()), Command::OpenProgramFolder);
    add(MenuItem::FileSeparator, file->addSeparator());
    bind(MenuItem::Exit, file->addAction(QString()), Command::Exit);
    // A disabled spacer shows its gap but cannot be clicked or highlighted.
    add(MenuItem::SpacerAfterFile, bar->addAction(kSpacer))->setEnabled(false);

    QMenu* options = bar->addMenu(QStringLiteral("Настройки"));
    add(MenuItem::SettingsMenu, options->menuAction());
    bind(MenuItem::Settings, options->addAction(QString()), Command::Settings);
    add(MenuItem::SettingsSeparator, options->addSeparator());
    add(MenuItem::HideFolderStrip, options->addAction(QStringLiteral("Скрыть панель с кнопками 1-20 и др.")))->setCheckable(true);
    add(MenuItem::FullScreen, options->addAction(QStringLiteral("Скрыть панель задач и игра на весь экран")))->setCheckable(true);
    bind(MenuItem::LockMenu, options->addAction(QString()), Command::MenuOff);
    // The notice stays hidden and greyed until showLock() shows it in place of the lock item.
    QAction* notice = add(MenuItem::UnlockNotice, options->addAction(MenuLock::UnlockNotice(false)));
    notice->setVisible(false);
    notice->setEnabled(false);
    add(MenuItem::SpacerAfterSettings, bar->addAction(kSpacer))->setEnabled(false);

    // A bar item with a picture shows only the picture: this one keeps its words.
    bind(MenuItem::Run, bar->addAction(QString()), Command::Run)->setIcon(QIcon());
    add(MenuItem::SpacerBeforeAbout, bar->addAction(kSpacer));
    add(MenuItem::About, bar->addAction(QStringLiteral("О программе...")));
    add(MenuItem::SpacerBeforeFolder, bar->addAction(kSpacer));
    add(MenuItem::FolderCaption, bar->addAction(QStringLiteral("Текущая папка: ")));
}

// Records the action in its MenuItem slot and returns it, so a setting can be chained onto the
// call.
QAction* MainMenu::add(MenuItem i, QAction* a)
{
    items_[static_cast<int>(i)] = a;
    return a;
}

// The caption, picture and shortcut are copied once here, so a later change to the command does
// not reach the item. A click on the item triggers the command, which runs whatever is connected
// to it.
QAction* MainMenu::bind(MenuItem i, QAction* into, Command c)
{
    QAction* cmd = command(c);
    into->setText(cmd->text());
    into->setIcon(cmd->icon());
    if (!cmd->shortcut().isEmpty()) {
        // Shown beside the caption; the command on the window answers the key,
        // so the item must not claim it too.
        into->setShortcut(cmd->shortcut());
        into->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(into, &QAction::triggered, cmd, &QAction::trigger);
    return add(i, into);
}

void MainMenu::showLock(const MenuLock& lock)
{
    // Only the items MenuLock::Disables() picks are switched. The others, such as the spacers,
    // keep the enabled state the constructor gave them.
    for (MenuItem i : AllMenuItems)
        if (MenuLock::Disables(i))
            item(i)->setEnabled(lock.enabled(i));
    item(MenuItem::LockMenu)->setVisible(lock.lockItemShown());
    item(MenuItem::UnlockNotice)->setVisible(lock.noticeShown());
}

void MainMenu::setFolderCaption(const QString& folder)
{
    // A "&" in a folder name is shown, not taken for a keyboard accelerator.
    QString shown = QDir::toNativeSeparators(folder);
    // For example, a folder named "A&B" becomes "A&&B", which the menu shows as A&B instead of
    // underlining B.
    shown.replace(u'&', QStringLiteral("&&"));
    item(MenuItem::FolderCaption)->setText(QStringLiteral("Текущая папка: \"%1\"").arg(shown));
}

}  // namespace zk
