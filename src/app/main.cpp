// Zorilka: a memory and word game for young children.
// The program folder is the current directory at start-up; an optional
// argument names another one (the program then starts in it).
#include <QApplication>
#include <QDir>

#include "app/GuardedApplication.h"
#include "app/MainWindow.h"
#include "app/QuitOnSignal.h"

int main(int argc, char** argv)
{
    zk::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorilka"));
    QApplication::setApplicationDisplayName(QStringLiteral("Зорилка ЮН v1.6"));
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !QDir::setCurrent(args[1])) {
        fprintf(stderr, "zorilka: no such folder: %s\n", qPrintable(args[1]));
        return 2;
    }

    zk::MainWindow window(zk::MainWindowServices::real(QDir::currentPath()));
    window.LoadStartSettings();
    zk::QuitOnSignal quitOnSignal;
    // Closing the window, "Выход", a log-out and a signal all end here.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.EndRun(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window] { window.SaveExitState(); });
    window.openMaximized();
    return app.exec();
}
