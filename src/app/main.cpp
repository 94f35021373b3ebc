// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Zorilka: a memory and word game for young children.
// The program folder is the folder named by the optional argument, else the
// current directory when it is one, else the user's own folder in the data
// directory, which the first start fills with the demo folders.
// One copy runs per program folder and user: a second start brings the
// running window to the front and ends.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include "app/GuardedApplication.h"
#include "app/MainWindow.h"
#include "app/OneCopy.h"
#include "app/QuitOnSignal.h"
#include "folders/ProgramFolder.h"
#include "platform/Failure.h"
#include "platform/System.h"
#include "platform/ui/FontsBeside.h"
#include "platform/ui/LightDesign.h"
#include "platform/ui/ProgramName.h"
#include "platform/ui/QtTranslation.h"
#include "settings/SettingsStore.h"

namespace {

// Fills the user's own program folder when it is new; returns what the status
// bar says about it.
QString prepareOwnFolder(const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    try {
        const QString demo = zk::DemoFolderFor(QCoreApplication::applicationDirPath());
        if (!zk::FillProgramFolder(folder, demo, zk::SettingsStore::LastFolderPlace()))
            return QStringLiteral("Папка программы: %1").arg(shown);
        if (demo.isEmpty())
            return QStringLiteral("Создана пустая папка программы: %1").arg(shown);
        return QStringLiteral("Создана папка программы с демонстрационными папками: %1").arg(shown);
    } catch (const zk::Failure& f) {
        return QStringLiteral("Папка программы %1 не подготовлена: %2").arg(shown, f.message());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    zk::GuardedApplication app(argc, argv);
    zk::UseRussianQtTexts();
    zk::UseLightDesign();
    // A signal (a log-out, Ctrl+C) quits the event loop, also one that comes
    // while the window is still being built: it is taken up as soon as the
    // loop runs. The window saves the exit state on every way out.
    zk::QuitOnSignal quitOnSignal;
    zk::NameTheProgram();
    // The installed icon theme has it; a build tree keeps Qt's default, and
    // on Windows the window takes the program file's own icon.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("zorilka")));
    // A Windows build brings the free look-alikes of its design fonts.
    zk::AddFontsBeside(QCoreApplication::applicationDirPath());
    const QStringList args = QApplication::arguments();
    zk::StartPlace place{std::nullopt, QDir::currentPath(), QDir::homePath(),
                         zk::os::OwnProgramFolder()};
    if (args.size() > 1)
        place.argument = args[1];
    const zk::ProgramFolderChoice choice = zk::ChooseProgramFolder(place);
    // Before anything is made or written: a second copy leaves no trace.
    zk::OneCopy oneCopy(choice.folder);
    if (oneCopy.claim() == zk::OneCopy::Start::Second) {
        fprintf(stderr, "zorilka: already running on %s; %s\n", qPrintable(choice.folder),
                oneCopy.answer() == zk::OneCopy::Answer::CameToFront ? "its window came to the front"
                                                                     : "it did not answer in time");
        return 0;
    }
    const QString notice = choice.own ? prepareOwnFolder(choice.folder) : QString();
    if (!QDir::setCurrent(choice.folder)) {
        fprintf(stderr, "zorilka: no such folder: %s\n", qPrintable(choice.folder));
        // Started from a menu there is no terminal to read that.
        if (choice.own)
            QMessageBox::critical(nullptr, QStringLiteral("ОШИБКА !!!"), notice);
        return 2;
    }

    zk::MainWindowServices services = zk::MainWindowServices::real(QDir::currentPath());
    auto boxes = std::make_unique<zk::BoxMessages>();
    zk::BoxMessages* messages = boxes.get();
    services.messages = std::move(boxes);
    zk::MainWindow window(std::move(services));
    // After a signal nobody may be there to click a box away: messages go to the log.
    QObject::connect(&quitOnSignal, &zk::QuitOnSignal::signalled, [messages] { messages->logOnly(); });
    QObject::connect(&oneCopy, &zk::OneCopy::frontRequested, &window,
                     [&window](const QByteArray& token) { zk::OneCopy::bringToFront(window, token); });
    window.addNote(notice);
    window.LoadStartSettings();
    window.openMaximized();
    return app.exec();
}
