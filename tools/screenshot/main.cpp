// Renders the main window offscreen, as it looks after start-up in a program
// folder or in one of the scenes of Scenes.h, into a PNG:
//   zorilka-screenshot [--scene=NAME] PROGRAM_FOLDER OUT.png [WIDTH HEIGHT]
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "Scenes.h"
#include "app/MainWindow.h"
#include "platform/Failure.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    QString scene = zk::SceneNames().first();
    if (args.size() > 1 && args[1].startsWith(QStringLiteral("--scene="))) {
        scene = args.takeAt(1).mid(8);
        if (!zk::SceneNames().contains(scene)) {
            fprintf(stderr, "zorilka-screenshot: scenes: %s\n", qPrintable(zk::SceneNames().join(u' ')));
            return 2;
        }
    }
    if (args.size() < 3) {
        fprintf(stderr, "usage: zorilka-screenshot [--scene=NAME] PROGRAM_FOLDER OUT.png [WIDTH HEIGHT]\n");
        return 2;
    }
    QTemporaryDir scratch;
    QString folder;
    try {
        folder = zk::ScenePlayFolder(scene, QDir(args[1]).absolutePath(), scratch.filePath(QStringLiteral("zorilka")));
    } catch (const zk::Failure& f) {
        fprintf(stderr, "zorilka-screenshot: %s\n", qPrintable(f.message()));
        return 1;
    }
    if (!QDir::setCurrent(folder)) {
        fprintf(stderr, "zorilka-screenshot: no such folder: %s\n", qPrintable(args[1]));
        return 2;
    }
    const int w = args.size() > 3 ? args[3].toInt() : 1292;
    const int h = args.size() > 4 ? args[4].toInt() : 859;

    zk::MainWindowServices services = zk::MainWindowServices::real(QDir::currentPath());
    auto sleeper = std::make_unique<zk::CaptureSleeper>();
    zk::CaptureSleeper& capture = *sleeper;
    services.sleeper = std::move(sleeper);
    zk::MainWindow window(std::move(services));
    window.LoadStartSettings();
    window.resize(w, h);
    window.show();
    int rc = 1;
    // Let the first activation deal, then play the scene and take the picture.
    QTimer::singleShot(500, [&] {
        const QImage shot = zk::PlayScene(scene, window, capture);
        rc = !shot.isNull() && shot.save(args[2]) ? 0 : 1;
        if (shot.isNull())
            fprintf(stderr, "zorilka-screenshot: the scene %s was not reached\n", qPrintable(scene));
        if (window.lastDealMs() >= 0)
            fprintf(stderr, "deal: %lld ms\n", static_cast<long long>(window.lastDealMs()));
        app.quit();
    });
    app.exec();
    return rc;
}
