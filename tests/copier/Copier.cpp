// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Adds the named files to a folder as the workshop does and prints what
// happened, one line per file, for the full-disk test that runs it inside a
// private mount namespace.
//
//   zorilka-workshop-copier <folder> <file>...
//   zorilka-workshop-copier --back <folder> <picture>    (the picture becomes the card back)
//   zorilka-workshop-copier --record <program folder> <game folder> <item title>  (a short take is saved)
//   zorilka-workshop-copier --voice <program folder> <game folder>  (every row without a recording voiced)
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "platform/WavFile.h"
#include "workshop/FolderSetup.h"
#include "workshop/PictureImport.h"
#include "workshop/RecordingList.h"
#include "workshop/Voicing.h"

#include "support/FakeSpeechMaker.h"

namespace {

class NoPixels final : public zk::PictureMaker {
public:
    QString writeJpeg(const QString&, QIODevice&) const override { return QStringLiteral("не умею"); }
    int drawnBackCount() const override { return 0; }
    QString writeDrawnBack(int, QIODevice&) const override { return QStringLiteral("не умею"); }
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return 2;
    if (args[0] == QLatin1String("--back") && args.size() == 3) {
        zk::CardBackChoice choice;
        choice.kind = zk::CardBackChoice::Kind::FolderPicture;
        choice.picture = args[2];
        const QString error = zk::SetCardBack(args[1], choice, NoPixels());
        std::printf("%s\n", error.isEmpty() ? "ok" : error.toUtf8().constData());
        return 0;
    }
    if (args[0] == QLatin1String("--record") && args.size() == 4) {
        for (const zk::RecordingItem& item : zk::ListRecordings(args[2], args[1]))
            if (item.title == args[3]) {
                const QString error = zk::SaveRecording(item, zk::WavBytes(std::vector<std::int16_t>{1, -2, 3}, 44100));
                std::printf("%s\n", error.isEmpty() ? "ok" : error.toUtf8().constData());
                return 0;
            }
        return 2;
    }
    if (args[0] == QLatin1String("--voice") && args.size() == 3) {
        zk::test::FakeSpeechMaker maker;
        const std::atomic<bool> stop = false;
        const zk::VoicingReport report =
            zk::VoiceRows(maker, zk::LackingVoices(zk::ListRecordings(args[2], args[1])), stop);
        std::printf("%s\n", report.summary().toUtf8().constData());
        return 0;
    }
    const QString folder = args.takeFirst();
    const zk::ImportReport report = zk::RunImport(folder, args, NoPixels());
    QStringList lines;
    for (const QString& name : report.added)
        lines << "added " + name;
    for (const zk::ImportRefusal& r : report.refused)
        lines << "refused " + QFileInfo(r.source).fileName() + ": " + r.reason;
    for (const QString& line : lines)
        std::printf("%s\n", line.toUtf8().constData());
    return 0;
}
