// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the menu (open, unlocked and locked), the folder picker and the
// about box offscreen into PNG files:
// zorilka-dialogs-screenshot [--seed=N] PROGRAM_FOLDER OUT_DIR
// A seed fixes the deal behind the menu, so that two builds can be compared.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "app/AboutBox.h"
#include "app/MainWindow.h"
#include "folders/ui/FolderPicker.h"
#include "platform/ui/LightDesign.h"
#include "platform/ui/QtTranslation.h"

namespace {

// The window with the "Настройки" submenu open over it.
QImage withOpenMenu(zk::MainWindow& window)
{
    // The submenu belongs to the window's command menu; its title's rectangle in the menu bar
    // places the popup just below that title, in global coordinates.
    QMenu* menu = window.commands().menu().item(zk::MenuItem::SettingsMenu)->menu();
    const QRect at = window.menuBar()->actionGeometry(menu->menuAction());
    menu->popup(window.menuBar()->mapToGlobal(at.bottomLeft()));
    QApplication::processEvents();
    // A popup is its own top-level window, so the window's grab lacks it; the menu is grabbed
    // separately and painted at its position mapped back into the window.
    QImage shot = window.grab().toImage();
    QPainter p(&shot);
    p.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
    p.end();
    // Hidden so the next picture starts from a closed menu.
    menu->hide();
    return shot;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zk::UseRussianQtTexts();
    zk::UseLightDesign();
    QStringList args = QApplication::arguments();
    std::optional<std::uint32_t> seed;
    // "--seed=" has 7 characters, so mid(7) is the number, and 0 if it is none; takeAt drops the
    // option so the folder and output are args[1] and args[2].
    if (args.size() > 1 && args[1].startsWith(QStringLiteral("--seed=")))
        seed = args.takeAt(1).mid(7).toUInt();
    // The program folder becomes the current folder; one that cannot be entered gets the usage
    // line and exit code 2.
    if (args.size() < 3 || !QDir::setCurrent(args[1])) {
        fprintf(stderr, "usage: zorilka-dialogs-screenshot [--seed=N] PROGRAM_FOLDER OUT_DIR\n");
        return 2;
    }
    const QDir out(args[2]);
    zk::MainWindowServices services = zk::MainWindowServices::real(QDir::currentPath());
    if (seed)
        services.random = std::make_unique<zk::SeededRandom>(*seed);
    zk::MainWindow window(std::move(services));
    window.LoadStartSettings();
    window.resize(1292, 859);
    window.show();
    int rc = 0;
    // The 500 ms let the shown window activate and deal before anything is grabbed; the last step
    // quits the loop so exec returns rc.
    QTimer::singleShot(500, [&] {
        auto save = [&](const QImage& image, const char* name) {
            // A failed save sets rc to 1, yet the remaining pictures are still taken.
            if (!image.save(out.filePath(QString::fromLatin1(name))))
                rc = 1;
        };
        // Unlocking first makes the first picture the unlocked menu whatever state the settings
        // started in.
        if (window.commands().menuLocked())
            window.commands().unlockMenu();
        save(withOpenMenu(window), "menu-unlocked.png");
        window.commands().lockMenu();
        save(withOpenMenu(window), "menu-locked.png");
        zk::FolderPicker& picker = window.commands().picker();
        picker.setFolder(QDir::currentPath());
        picker.show();
        QApplication::processEvents();
        save(picker.grab().toImage(), "picker.png");
        picker.hide();
        zk::AboutBox& about = window.commands().about();
        about.show();
        QApplication::processEvents();
        save(about.grab().toImage(), "about.png");
        about.hide();
        app.quit();
    });
    app.exec();
    return rc;
}
