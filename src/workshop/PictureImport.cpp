#include "workshop/PictureImport.h"
#include "workshop/Quoted.h"

#include "platform/PictureNames.h"
#include "platform/Files.h"
#include "workshop/PictureName.h"
#include "workshop/WorkshopFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>
#include <QStorageInfo>

namespace zk {

namespace {

constexpr qint64 kPiece = 1 << 20;
// Between two looks at the cancel flag.
constexpr qint64 kKernelPiece = 8 << 20;

bool hiddenBelow(const QString& root, const QString& path)
{
    const QString relative = QDir(root).relativeFilePath(path);
    for (const QString& part : relative.split(u'/', Qt::SkipEmptyParts))
        if (part.startsWith(u'.'))
            return true;
    return false;
}

// True when the two files hold the same bytes. Precondition: equal sizes.
bool sameBytes(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        const QByteArray pa = fa.read(kPiece), pb = fb.read(kPiece);
        if (pa.isEmpty() || pa != pb)
            return false;
    }
    return fb.atEnd();
}

// A base name made from a source file's name that the name rules accept:
// separators, dots and control characters become "_", the length is cut to
// what a file name may hold.
QString baseFromSource(const QString& fileName, const QString& extension)
{
    QString base = PictureBaseName(fileName);
    for (QChar& c : base)
        if (c == u'/' || c == u'\\' || c == u'.' || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format)
            c = u'_';
    base = base.trimmed();
    while ((base + extension).toUtf8().size() > kMaxNameBytes - 8)
        base.chop(1);
    if (base.isEmpty() || base == QStringLiteral("1"))
        base = QStringLiteral("картинка");
    return base;
}

QString diskFailure(const QString& folder, qint64 needed)
{
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() < needed + (1 << 16))
        return QStringLiteral("на диске не хватает места");
    if (const QString problem = FolderWriteProblem(folder); !problem.isEmpty())
        return problem;
    return QStringLiteral("запись в папку не удалась");
}

}  // namespace

QStringList ExpandDropped(const QStringList& paths, int limit)
{
    QStringList out;
    for (const QString& path : paths) {
        if (out.size() >= limit)
            break;
        const QFileInfo info(path);
        if (!info.isDir()) {
            out << path;
            continue;
        }
        QStringList found;
        QDirIterator it(path, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext() && found.size() < limit - out.size()) {
            const QString file = it.next();
            if (!hiddenBelow(path, file))
                found << file;
        }
        found.sort();
        out << found;
    }
    return out;
}

ImportPlan PlanImport(const QString& folder, const QStringList& sources, int limit)
{
    ImportPlan plan;
    const QStringList existing = ListPictures(folder, limit);
    QHash<qint64, QStringList> bySize;  // pictures already decided, by their size
    for (const QString& name : existing) {
        const QString path = files::join(folder, name);
        bySize[QFileInfo(path).size()] << path;
    }
    QStringList taken = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const qsizetype room = std::max<qsizetype>(0, limit - existing.size());
    for (const QString& source : sources) {
        const QFileInfo info(source);
        const auto refuse = [&](const QString& reason) { plan.refused.append({source, reason}); };
        if (!info.exists()) {
            refuse(QStringLiteral("файла больше нет"));
            continue;
        }
        if (!info.isFile()) {
            refuse(QStringLiteral("это не файл"));
            continue;
        }
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly)) {
            refuse(QStringLiteral("файл не читается"));
            continue;
        }
        const QByteArray head = file.read(kPictureFormatHeadBytes);
        file.close();
        if (head.isEmpty()) {
            refuse(QStringLiteral("файл пуст"));
            continue;
        }
        const PictureFormat format = SniffPictureFormat(head);
        if (format == PictureFormat::Unknown) {
            refuse(QStringLiteral("это не картинка: в файле нет рисунка JPEG, BMP, PNG или GIF"));
            continue;
        }
        if (plan.items.size() >= room) {
            refuse(QStringLiteral("в папке уже %1 картинок: больше игра из одной папки не берёт").arg(limit));
            continue;
        }
        QString twin;
        for (const QString& other : bySize.value(info.size()))
            if (sameBytes(source, other)) {
                twin = other;
                break;
            }
        if (!twin.isEmpty()) {
            refuse(QStringLiteral("та же картинка, что %1: одинаковые картинки с разными именами в игре не пара")
                       .arg(quoted(QFileInfo(twin).fileName())));
            continue;
        }
        const QString extension = format == PictureFormat::Bmp ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
        const QString target = NextFreeName(QString(), baseFromSource(info.fileName(), extension), extension, taken);
        taken << target;
        bySize[info.size()] << source;
        plan.items.append({source, format, target, info.size()});
        plan.bytes += info.size();
    }
    return plan;
}

CopyOutcome CopyPicture(const QString& folder, const ImportItem& item, const PictureMaker& maker,
                        const std::atomic<bool>* cancel)
{
    CopyOutcome out;
    const QString name = QFileInfo(item.source).fileName();
    if (const QString problem = FolderWriteProblem(folder); !problem.isEmpty()) {
        out.error = problem;
        out.folderFailed = true;
        return out;
    }
    QString target = item.target;
    if (QFileInfo::exists(files::join(folder, target)))
        target = NextFreeName(folder, PictureBaseName(target), PictureExtension(target));

    QFile in(item.source);
    if (!in.open(QIODevice::ReadOnly)) {
        out.error = QFileInfo::exists(item.source) ? QStringLiteral("файл %1 не читается").arg(quoted(name))
                                                   : QStringLiteral("файла %1 больше нет").arg(quoted(name));
        return out;
    }
    // The copy takes a hidden name no game lists until it is whole. It is
    // not forced to the disk file by file: like cp and the file managers,
    // that is left to the system, which keeps 200 photos from taking
    // several times as long.
    QTemporaryFile save(files::join(folder, QStringLiteral(".zorilka-copy-XXXXXX")));
    if (!save.open()) {
        out.error = diskFailure(folder, item.bytes);
        out.folderFailed = true;
        return out;
    }
    const auto failWrite = [&] {
        out.error = diskFailure(folder, item.bytes);
        out.folderFailed = true;
        return out;
    };
    if (item.format == PictureFormat::Jpeg || item.format == PictureFormat::Bmp) {
        const qint64 size = in.size();
        qint64 copied = 0;
        bool byKernel = true;
        while (copied < size || (copied == 0 && !byKernel)) {
            if (cancel && cancel->load()) {
                out.error = QStringLiteral("добавление остановлено");
                return out;
            }
            if (byKernel) {
                // In the kernel, as cp copies: the bytes never pass through here.
                const ssize_t n = ::copy_file_range(in.handle(), nullptr, save.handle(), nullptr,
                                                    size_t(std::min(size - copied, kKernelPiece)), 0);
                if (n > 0) {
                    copied += n;
                    continue;
                }
                if (n < 0 && copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                    byKernel = false;
                    continue;
                }
                if (n < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EROFS || errno == EFBIG))
                    return failWrite();
                break;  // the source ended early or could not be read
            }
            const QByteArray piece = in.read(kPiece);
            if (piece.isEmpty())
                break;
            if (save.write(piece) != piece.size())
                return failWrite();
            copied += piece.size();
        }
        if (in.error() != QFileDevice::NoError || copied != size || copied == 0) {
            out.error = QStringLiteral("файл %1 прочитан не до конца: носитель извлечён или файл повреждён").arg(quoted(name));
            return out;
        }
    } else {
        in.close();
        const QString error = maker.writeJpeg(item.source, save);
        if (save.error() != QFileDevice::NoError)
            return failWrite();
        if (!error.isEmpty()) {
            out.error = QStringLiteral("%1: %2").arg(quoted(name), error);
            return out;
        }
    }
    if (!save.flush())
        return failWrite();
    // A rename never replaces a file: a name taken meanwhile gets the next one.
    save.setAutoRemove(false);
    bool renamed = save.rename(files::join(folder, target));
    if (!renamed) {
        target = NextFreeName(folder, PictureBaseName(target), PictureExtension(target));
        renamed = save.rename(files::join(folder, target));
    }
    if (!renamed) {
        save.remove();
        out.error = QStringLiteral("файл %1 не удалось записать в папку").arg(quoted(name));
        return out;
    }
    out.stored = target;
    return out;
}

ImportReport RunImport(const QString& folder, const QStringList& sources, const PictureMaker& maker,
                       const std::function<void(int, int)>& progress, const std::atomic<bool>* cancel, int limit)
{
    ImportReport report;
    ImportPlan plan = PlanImport(folder, sources, limit);
    report.refused = plan.refused;
    const int total = static_cast<int>(plan.items.size());
    QString folderFailure;
    for (int i = 0; i < total; ++i) {
        const ImportItem& item = plan.items[i];
        if (!folderFailure.isEmpty()) {
            report.refused.append({item.source, QStringLiteral("не добавлен: ") + folderFailure});
        } else if (cancel && cancel->load()) {
            report.cancelled = true;
            report.refused.append({item.source, QStringLiteral("не добавлен: добавление остановлено")});
        } else {
            const CopyOutcome copy = CopyPicture(folder, item, maker, cancel);
            if (!copy.stored.isEmpty())
                report.added << copy.stored;
            else
                report.refused.append({item.source, copy.error});
            if (copy.folderFailed)
                folderFailure = copy.error;
        }
        if (progress)
            progress(i + 1, total);
    }
    return report;
}

QString DescribeImport(const ImportReport& report)
{
    QStringList lines;
    lines << QStringLiteral("Добавлено картинок: %1.").arg(report.added.size());
    if (!report.refused.isEmpty()) {
        lines << QStringLiteral("Не добавлено: %1.").arg(report.refused.size());
        for (const ImportRefusal& r : report.refused)
            lines << QStringLiteral("%1 — %2").arg(QFileInfo(r.source).fileName(), r.reason);
    }
    return lines.join(u'\n');
}

}  // namespace zk
