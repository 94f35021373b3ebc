// Adds the named files to a folder as the workshop does and prints what
// happened, one line per file, for the full-disk test that runs it inside a
// private mount namespace.
//
//   zorilka-workshop-copier <folder> <file>...
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "workshop/PictureImport.h"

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
