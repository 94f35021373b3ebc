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
    QApplication::setApplicationName(QStringLiteral("zorilka"));
    QApplication::setApplicationDisplayName(QStringLiteral("Зорилка ЮН v1.6"));
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !QDir::setCurrent(args[1])) {
        fprintf(stderr, "zorilka: no such folder: %s\n", qPrintable(args[1]));
        return 2;
    }

    zk::MainWindowServices services = zk::MainWindowServices::real(QDir::currentPath());
    auto boxes = std::make_unique<zk::BoxMessages>();
    zk::BoxMessages* messages = boxes.get();
    services.messages = std::move(boxes);
    zk::MainWindow window(std::move(services));
    window.LoadStartSettings();
    zk::QuitOnSignal quitOnSignal;
    QObject::connect(&quitOnSignal, &zk::QuitOnSignal::signalled, [messages] { messages->logOnly(); });
    // Closing the window, "Выход", a log-out and a signal all end here.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.EndRun(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window] { window.SaveExitState(); });
    window.showMaximized();
    return app.exec();
}
