// Zorilka: a memory and word game for young children.
// The program folder is the current directory at start-up; an optional
// argument names another one (the program then starts in it).
#include <QApplication>
#include <QDir>

#include "app/MainWindow.h"
#include "app/QuitOnSignal.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A signal (a log-out, Ctrl+C) quits the event loop, also one that comes
    // while the window is still being built: it is taken up as soon as the
    // loop runs. The window saves the exit state on every way out.
    zk::QuitOnSignal quitOnSignal;
    QApplication::setApplicationName(QStringLiteral("zorilka"));
    QApplication::setApplicationDisplayName(QStringLiteral("Зорилка ЮН v1.6"));
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !QDir::setCurrent(args[1])) {
        fprintf(stderr, "zorilka: no such folder: %s\n", qPrintable(args[1]));
        return 2;
    }

    zk::MainWindow window(zk::MainWindowServices::real(QDir::currentPath()));
    window.LoadStartSettings();
    window.showMaximized();
    return app.exec();
}
