// Renders the main window offscreen, as it looks after start-up in a program
// folder, into a PNG: zorilka-screenshot PROGRAM_FOLDER OUT.png [WIDTH HEIGHT]
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "app/MainWindow.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        fprintf(stderr, "usage: zorilka-screenshot PROGRAM_FOLDER OUT.png [WIDTH HEIGHT]\n");
        return 2;
    }
    if (!QDir::setCurrent(args[1])) {
        fprintf(stderr, "zorilka-screenshot: no such folder: %s\n", qPrintable(args[1]));
        return 2;
    }
    const int w = args.size() > 3 ? args[3].toInt() : 1292;
    const int h = args.size() > 4 ? args[4].toInt() : 859;

    zk::MainWindow window(zk::MainWindowServices::real(QDir::currentPath()));
    window.LoadStartSettings();
    window.resize(w, h);
    window.show();
    int rc = 1;
    // Let the first activation deal, then take the picture.
    QTimer::singleShot(500, [&] {
        rc = window.grab().save(args[2]) ? 0 : 1;
        if (window.lastDealMs() >= 0)
            fprintf(stderr, "deal: %lld ms\n", static_cast<long long>(window.lastDealMs()));
        app.quit();
    });
    app.exec();
    return rc;
}
