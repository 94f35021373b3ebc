// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// zorilka-demo: draws the pictures of the demo program folder and writes the
// settings files of its folders.
//
//   zorilka-demo --version        prints the content version (make_demo.sh
//                                 regenerates when it changes)
//   zorilka-demo PROGRAM_FOLDER   writes PROGRAM_FOLDER/{1,2,3,4,5}: the
//                                 pictures (*.jpg, card backs "1.jpg") and
//                                 each folder's "sys.ini"; prints the path of
//                                 every picture relative to PROGRAM_FOLDER,
//                                 one a line (UTF-8)
//
// Output is deterministic. Existing pictures are overwritten; an existing
// "sys.ini" keeps its other keys (records, for example). Exit code 0 on
// success, 1 on a failed write, 2 on bad arguments.
#include "DemoPictures.h"
#include "platform/Failure.h"
#include "platform/Ini.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>
#include <utility>

namespace {

// Bump whenever a picture or a settings key changes.
constexpr int kContentVersion = 2;

void writeKeys(const QString& folder, const QList<std::pair<QString, QString>>& keys) {
    zk::IniFile(folder + QStringLiteral("/sys.ini")).write(zk::SettingsSection(), keys);
}

void savePicture(const QImage& image, const QString& root, const QString& relativePath) {
    const QString path = root + QLatin1Char('/') + relativePath;
    QImageWriter writer(path, "jpg");
    writer.setQuality(85);
    if (!writer.write(image))
        throw zk::Failure(QStringLiteral("Unable to write to %1 (%2)").arg(path, writer.errorString()));
    std::printf("%s\n", relativePath.toUtf8().constData());
}

void writeProgramFolder(const QString& root) {
    using zk::demo::DemoFolder;
    for (const DemoFolder& folder : zk::demo::demoFolders()) {
        const QString dir = root + QLatin1Char('/') + folder.folder;
        if (!QDir().mkpath(dir))
            zk::throwUnableToWrite(dir);
        for (const auto& picture : folder.pictures)
            savePicture(zk::demo::renderPicture(picture, folder.labelled), root,
                        folder.folder + QLatin1Char('/') + picture.name + QStringLiteral(".jpg"));
        if (folder.cardBack)
            savePicture(zk::demo::renderCardBack(), root, folder.folder + QStringLiteral("/1.jpg"));
    }

    writeKeys(root + QStringLiteral("/1"), {
                                               {QStringLiteral("SaveFolderName"), QStringLiteral("1")},
                                               {QStringLiteral("pathfileGAME"), QStringLiteral("2")},
                                               {QStringLiteral("History1"), QStringLiteral("2")},
                                               {QStringLiteral("History2"), QStringLiteral("3")},
                                               {QStringLiteral("History3"), QStringLiteral("4")},
                                               {QStringLiteral("History4"), QStringLiteral("1")},
                                               {QStringLiteral("CellTabl"), QStringLiteral("2 X 2")},
                                               {QStringLiteral("Description"), QStringLiteral("Общая папка")},
                                           });
    writeKeys(root + QStringLiteral("/2"), {
                                               {QStringLiteral("CellTabl"), QStringLiteral("4 X 4")},
                                               {QStringLiteral("Description"), QStringLiteral("Животные")},
                                           });
    writeKeys(root + QStringLiteral("/3"), {
                                               {QStringLiteral("CellTabl"), QStringLiteral("3 X 4")},
                                               {QStringLiteral("Description"), QStringLiteral("Фигуры и цвета")},
                                           });
    // The word's own recording lies beside each picture, so it is played too.
    writeKeys(root + QStringLiteral("/4"), {
                                               {QStringLiteral("DivineWord"), QStringLiteral("1")},
                                               {QStringLiteral("DivineSoundFile"), QStringLiteral("1")},
                                               {QStringLiteral("Description"), QStringLiteral("Зорилка слово")},
                                           });
    writeKeys(root + QStringLiteral("/5"), {
                                               {QStringLiteral("DivineWord"), QStringLiteral("1")},
                                               {QStringLiteral("DivineWordLet"), QStringLiteral("1")},
                                               {QStringLiteral("DivineWordLowerCase"), QStringLiteral("1")},
                                               {QStringLiteral("DivineSoundFile"), QStringLiteral("1")},
                                               {QStringLiteral("Description"), QStringLiteral("Слово по буквам")},
                                           });
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing text needs a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args[1] == QStringLiteral("--version")) {
        std::printf("%d\n", kContentVersion);
        return 0;
    }
    if (args.size() != 2 || args[1].isEmpty() || args[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: zorilka-demo PROGRAM_FOLDER | --version\n");
        return 2;
    }
    const QString root = QDir::fromNativeSeparators(QFileInfo(args[1]).absoluteFilePath());
    try {
        writeProgramFolder(root);
    } catch (const zk::Failure& failure) {
        std::fprintf(stderr, "zorilka-demo: %s\n", failure.what());
        return 1;
    }
    return 0;
}
