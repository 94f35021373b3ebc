// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders both pages of the settings dialog offscreen into PNGs, as it opens
// over the main window in a program folder:
//   zorilka-settings-screenshot PROGRAM_FOLDER OUT_PREFIX
// writes OUT_PREFIX-main.png and OUT_PREFIX-word.png and prints the dialog's
// size against the screen's free area.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "app/MainWindow.h"
#include "settings/ui/SettingsDialog.h"
#include "platform/ui/LightDesign.h"
#include "platform/ui/QtTranslation.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zk::UseRussianQtTexts();
    zk::UseLightDesign();
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        fprintf(stderr, "usage: zorilka-settings-screenshot PROGRAM_FOLDER OUT_PREFIX\n");
        return 2;
    }
    if (!QDir::setCurrent(args[1])) {
        fprintf(stderr, "zorilka-settings-screenshot: no such folder: %s\n", qPrintable(args[1]));
        return 2;
    }

    zk::MainWindow window(zk::MainWindowServices::real(QDir::currentPath()));
    window.LoadStartSettings();
    window.showMaximized();
    int rc = 1;
    QTimer::singleShot(300, [&] {
        zk::SettingsDialog* d = window.settingsDialog();
        d->show();
        const QRect free = d->screen()->availableGeometry();
        fprintf(stderr, "screen free area %dx%d, dialog %dx%d (frame %dx%d)\n", free.width(), free.height(),
                d->width(), d->height(), d->frameGeometry().width(), d->frameGeometry().height());
        rc = 0;
        const char* names[] = {"main", "word"};
        for (int page = 0; page < 2; ++page) {
            d->pages()->setCurrentIndex(page);
            if (!d->grab().save(QStringLiteral("%1-%2.png").arg(args[2], QLatin1String(names[page]))))
                rc = 1;
        }
        app.quit();
    });
    app.exec();
    return rc;
}
