// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the main window offscreen, as it looks after start-up in a program
// folder or in one of the scenes of Scenes.h, into a PNG:
//   zorilka-screenshot [--scene=NAME] [--seed=N] PROGRAM_FOLDER OUT.png [WIDTH HEIGHT]
// A seed fixes the deals, so that two builds can be compared picture by picture.
// The window is opened in a stand-in for the program folder at a neutral
// place, so that the picture shows no path of the machine that made it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "Scenes.h"
#include "app/MainWindow.h"
#include "platform/Failure.h"
#include "platform/Ini.h"
#include "settings/Settings.h"
#include "platform/ui/LightDesign.h"
#include "platform/ui/QtTranslation.h"

namespace {

// Marks a stand-in this tool made, so that it may replace it next time.
const char* const kMark = ".zorilka-screenshot";

// A program folder named "Зорилка" in the temporary folder that shows
// `source`: every entry a link to source's, except the program-wide settings
// file, copied with its last folder moved along. Empty when it cannot be made.
QString neutralProgramFolder(const QString& source)
{
    const QString root = QDir(QDir::tempPath()).filePath(QStringLiteral("Зорилка"));
    if (QFileInfo::exists(root)) {
        if (!QFile::exists(root + "/" + kMark) || !QDir(root).removeRecursively())
            return QString();
    }
    const QDir from(source);
    if (!QDir().mkpath(root + "/1") || !QFile(root + "/" + kMark).open(QIODevice::WriteOnly))
        return QString();
    const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    for (const QString& name : from.entryList(all)) {
        if (name != u"1" && !QFile::link(from.filePath(name), root + "/" + name))
            return QString();
    }
    const QDir common(from.filePath(QStringLiteral("1")));
    for (const QString& name : common.entryList(all)) {
        const bool settings = name.compare(QStringLiteral("sys.ini"), Qt::CaseInsensitive) == 0;
        const QString to = root + "/1/" + name;
        if (!(settings ? QFile::copy(common.filePath(name), to) : QFile::link(common.filePath(name), to)))
            return QString();
    }
    zk::IniFile ini(root + QStringLiteral("/1/sys.ini"));
    const QString key = QStringLiteral("pathfileGAME");
    const QString last = ini.read(zk::SettingsSection(), key, QString());
    const QString sourcePath = QDir::fromNativeSeparators(from.absolutePath());
    if (QDir::fromNativeSeparators(last).startsWith(sourcePath + "/")) {
        try {
            ini.write(zk::SettingsSection(), key, root + QDir::fromNativeSeparators(last).mid(sourcePath.size()));
        } catch (const std::exception&) {
            return QString();
        }
    }
    return root;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zk::UseRussianQtTexts();
    zk::UseLightDesign();
    QStringList args = QApplication::arguments();
    QString scene = zk::SceneNames().first();
    std::optional<std::uint32_t> seed;  // a fixed deal, to compare pictures of two builds
    while (args.size() > 1 && args[1].startsWith(QStringLiteral("--"))) {
        const QString option = args.takeAt(1);
        if (option.startsWith(QStringLiteral("--seed="))) {
            seed = option.mid(7).toUInt();
        } else if (option.startsWith(QStringLiteral("--scene=")) && zk::SceneNames().contains(option.mid(8))) {
            scene = option.mid(8);
        } else {
            fprintf(stderr, "zorilka-screenshot: scenes: %s\n", qPrintable(zk::SceneNames().join(u' ')));
            return 2;
        }
    }
    if (args.size() < 3) {
        fprintf(stderr,
                "usage: zorilka-screenshot [--scene=NAME] [--seed=N] PROGRAM_FOLDER OUT.png [WIDTH HEIGHT]\n");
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
    if (!QDir(folder).exists()) {
        fprintf(stderr, "zorilka-screenshot: no such folder: %s\n", qPrintable(args[1]));
        return 2;
    }
    const QString out = QFileInfo(args[2]).absoluteFilePath();
    QString programFolder = neutralProgramFolder(folder);
    if (programFolder.isEmpty()) {
        fprintf(stderr, "zorilka-screenshot: no stand-in folder could be made; showing %s\n", qPrintable(folder));
        programFolder = folder;
    }
    QDir::setCurrent(programFolder);
    const int w = args.size() > 3 ? args[3].toInt() : 1292;
    const int h = args.size() > 4 ? args[4].toInt() : 859;

    zk::MainWindowServices services = zk::MainWindowServices::real(QDir::currentPath());
    if (seed)
        services.random = std::make_unique<zk::SeededRandom>(*seed);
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
        rc = !shot.isNull() && shot.save(out) ? 0 : 1;
        if (shot.isNull())
            fprintf(stderr, "zorilka-screenshot: the scene %s was not reached\n", qPrintable(scene));
        if (window.lastDealMs() >= 0)
            fprintf(stderr, "deal: %lld ms\n", static_cast<long long>(window.lastDealMs()));
        app.quit();
    });
    app.exec();
    return rc;
}
