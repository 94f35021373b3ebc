// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/PictureImport.h"
#include "workshop/Quoted.h"

#include "platform/PictureNames.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "workshop/PictureName.h"
#include "workshop/WorkshopFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QBuffer>
#include <QTemporaryFile>
#include <QThreadPool>

#include <deque>
#include <future>
#include <memory>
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

// The MD5 of the file's bytes; empty when it cannot be read whole.
QByteArray hashOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

// A picture already decided, met again by its size.
struct SizedPicture {
    QString path;
    QByteArray hash;  // computed when a second file of its size comes
};

bool stopped(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

QString stoppedReason() { return QStringLiteral("не добавлен: добавление остановлено"); }

// Why `info`, met below a dropped folder, is no file to copy; empty when it is one.
QString notAFileReason(const QFileInfo& info)
{
    if (info.isSymLink()) {
        if (!info.exists())
            return QStringLiteral("ссылка никуда не ведёт или ведёт по кругу");
        if (info.isDir())
            return QStringLiteral("ссылка на папку: папки по ссылкам не просматриваются");
    }
    if (!info.isFile())
        return QStringLiteral("это не обычный файл (канал, устройство или сокет)");
    return {};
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

DroppedFiles ExpandDropped(const QStringList& paths, int limit, const std::atomic<bool>* cancel)
{
    DroppedFiles out;
    for (const QString& path : paths) {
        if (out.files.size() >= limit)
            break;
        if (stopped(cancel)) {
            out.cancelled = true;
            break;
        }
        const QFileInfo info(path);
        if (!info.isDir()) {
            out.files << path;
            continue;
        }
        QStringList found;
        QList<ImportRefusal> skipped;
        // Links to folders are not followed, so a loop of links ends here.
        QDirIterator it(path, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext() && found.size() < limit - out.files.size()) {
            if (stopped(cancel)) {
                out.cancelled = true;
                break;
            }
            const QString file = it.next();
            const QFileInfo entry = it.fileInfo();
            if ((entry.isDir() && !entry.isSymLink()) || hiddenBelow(path, file))
                continue;
            if (const QString reason = notAFileReason(entry); !reason.isEmpty())
                skipped.append({file, reason});
            else
                found << file;
        }
        found.sort();
        std::sort(skipped.begin(), skipped.end(),
                  [](const ImportRefusal& a, const ImportRefusal& b) { return a.source < b.source; });
        out.files << found;
        out.skipped << skipped;
    }
    return out;
}

ImportPlan PlanImport(const QString& folder, const QStringList& sources, int limit, const std::atomic<bool>* cancel)
{
    ImportPlan plan;
    const QStringList existing = ListPictures(folder, limit);
    QHash<qint64, QList<SizedPicture>> bySize;  // pictures already decided, by their size
    for (const QString& name : existing) {
        const QString path = files::join(folder, name);
        bySize[QFileInfo(path).size()].append({path, {}});
    }
    // The names given so far, as NextFreeName compares them: one set kept
    // up to date, not one made anew for every file.
    QSet<QString> taken;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        taken.insert(PictureBaseName(name).toCaseFolded());
    const qsizetype room = std::max<qsizetype>(0, limit - existing.size());
    for (const QString& source : sources) {
        const auto refuse = [&](const QString& reason) { plan.refused.append({source, reason}); };
        if (stopped(cancel)) {
            refuse(stoppedReason());
            continue;
        }
        const QFileInfo info(source);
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
        // One hash per file, and only for files that share their size with
        // another: a folder of same-sized pictures costs one read of each.
        QString twin;
        QList<SizedPicture>& sameSize = bySize[info.size()];
        QByteArray hash;
        if (!sameSize.isEmpty())
            hash = hashOfFile(source);
        for (SizedPicture& other : sameSize) {
            if (other.hash.isEmpty())
                other.hash = hashOfFile(other.path);
            if (!hash.isEmpty() && other.hash == hash && sameBytes(source, other.path)) {
                twin = other.path;
                break;
            }
        }
        if (!twin.isEmpty()) {
            refuse(QStringLiteral("та же картинка, что %1: одинаковые картинки с разными именами в игре не пара")
                       .arg(quoted(QFileInfo(twin).fileName())));
            continue;
        }
        const QString extension = format == PictureFormat::Bmp ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
        const QString target =
            NextFreeNameAmong(QString(), baseFromSource(info.fileName(), extension), extension, taken);
        taken.insert(PictureBaseName(target).toCaseFolded());
        sameSize.append({source, hash});
        plan.items.append({source, format, target, info.size()});
        plan.bytes += info.size();
    }
    return plan;
}

CopyOutcome CopyPicture(const QString& folder, const ImportItem& item, const PictureMaker& maker,
                        const std::atomic<bool>* cancel, const std::function<QString()>& admit,
                        const MadeJpeg* made)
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
    // Fewer bytes than planned: the source was cut short meanwhile (a card
    // pulled out, a file being rewritten); its end would be missing.
    if (in.size() < item.bytes) {
        out.error = QStringLiteral("файл %1 прочитан не до конца: носитель извлечён или файл повреждён").arg(quoted(name));
        return out;
    }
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
                const os::KernelCopy step = os::CopyInKernel(in.handle(), save.handle(), std::min(size - copied, kKernelPiece));
                if (step.outcome == os::KernelCopy::Outcome::Copied) {
                    copied += step.bytes;
                    continue;
                }
                if (step.outcome == os::KernelCopy::Outcome::Unsupported && copied == 0) {
                    byKernel = false;
                    continue;
                }
                if (step.outcome == os::KernelCopy::Outcome::DiskFull)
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
        QString error;
        if (!made)
            error = maker.writeJpeg(item.source, save);
        else if (!made->error.isEmpty())
            error = made->error;
        else if (save.write(made->bytes) != made->bytes.size())
            return failWrite();
        if (save.error() != QFileDevice::NoError)
            return failWrite();
        if (!error.isEmpty()) {
            out.error = QStringLiteral("%1: %2").arg(quoted(name), error);
            return out;
        }
    }
    if (!save.flush())
        return failWrite();
    if (admit) {
        if (const QString reason = admit(); !reason.isEmpty()) {
            out.error = reason;
            return out;
        }
    }
    // The temporary file is private; the picture is not.
    save.setPermissions(files::newFilePermissions());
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

namespace {

bool turnedIntoJpeg(PictureFormat format) { return format == PictureFormat::Png || format == PictureFormat::Gif; }

// The work on the next few items, running on the global thread pool while
// the copy thread copies: a PNG or GIF turned into its JPEG, and with a
// keeper the decode of an item its look does not vouch for. A few ahead, so
// that every core is busy without holding every picture at once. An item
// the keeper's look vouches for is not decoded here: it is added at once and
// kept afterwards.
class WorkAhead {
public:
    struct Done {
        std::unique_ptr<PictureKeeper::Decoded> decoded;  // with a keeper, unless vouched
        std::unique_ptr<MadeJpeg> made;                  // a PNG or GIF as its JPEG
    };
    struct Pending {
        bool vouched = false;       // looks whole: to be kept by keepLater()
        std::future<Done> working;  // valid when there was work for the pool
    };

    WorkAhead(const PictureKeeper* keeper, const PictureMaker& maker, const QList<ImportItem>& items)
        : keeper_(keeper), maker_(maker), items_(items),
          ahead_(std::max(2, QThreadPool::globalInstance()->maxThreadCount() * 2))
    {
    }
    // Waits for the work still running: it uses the keeper and the maker.
    ~WorkAhead()
    {
        for (Pending& p : running_)
            if (p.working.valid())
                p.working.wait();
    }

    // What item `i` needs before it is added; items are asked for in order.
    Pending take(qsizetype i)
    {
        while (next_ < items_.size() && next_ < i + ahead_)
            startNext();
        Pending p = std::move(running_.front());
        running_.pop_front();
        return p;
    }

private:
    void startNext()
    {
        const ImportItem& item = items_[next_++];
        Pending p;
        p.vouched = keeper_ && item.format == PictureFormat::Jpeg && keeper_->looksWhole(item.source);
        const bool decode = keeper_ && !p.vouched;
        const bool convert = turnedIntoJpeg(item.format);
        if (decode || convert) {
            auto promise = std::make_shared<std::promise<Done>>();
            p.working = promise->get_future();
            QThreadPool::globalInstance()->start(
                [promise, keeper = decode ? keeper_ : nullptr, maker = convert ? &maker_ : nullptr,
                 source = item.source] {
                    Done done;
                    if (keeper)
                        done.decoded = keeper->decode(source);
                    if (maker && !(done.decoded && !done.decoded->error().isEmpty())) {
                        done.made = std::make_unique<MadeJpeg>();
                        QBuffer buffer(&done.made->bytes);
                        buffer.open(QIODevice::WriteOnly);
                        done.made->error = maker->writeJpeg(source, buffer);
                    }
                    promise->set_value(std::move(done));
                });
        }
        running_.push_back(std::move(p));
    }

    const PictureKeeper* keeper_;
    const PictureMaker& maker_;
    const QList<ImportItem>& items_;
    const qsizetype ahead_;
    qsizetype next_ = 0;
    std::deque<Pending> running_;
};

}  // namespace

ImportReport RunImport(const QString& folder, const QStringList& sources, const PictureMaker& maker,
                       const std::function<void(int, int)>& progress, const std::atomic<bool>* cancel, int limit,
                       const PictureKeeper* keeper)
{
    ImportReport report;
    ImportPlan plan = PlanImport(folder, sources, limit, cancel);
    report.refused = plan.refused;
    report.cancelled = stopped(cancel);
    const int total = static_cast<int>(plan.items.size());
    WorkAhead ahead(keeper, maker, plan.items);
    QString folderFailure;
    // Decoded for the store once every copy is made: the copies then have
    // the cores to themselves, and the report comes at the speed of the disk.
    QStringList keepLater;
    for (int i = 0; i < total; ++i) {
        const ImportItem& item = plan.items[i];
        if (!folderFailure.isEmpty()) {
            report.refused.append({item.source, QStringLiteral("не добавлен: ") + folderFailure});
        } else if (stopped(cancel)) {
            report.cancelled = true;
            report.refused.append({item.source, stoppedReason()});
        } else {
            WorkAhead::Pending pending = ahead.take(i);
            WorkAhead::Done done;
            bool waited = false;
            const auto wait = [&] {
                if (!waited && pending.working.valid())
                    done = pending.working.get();
                waited = true;
            };
            const auto admit = [&]() -> QString {
                if (pending.vouched)
                    return QString();
                wait();
                return done.decoded ? done.decoded->error() : QString();
            };
            // A conversion is needed before the copy; a decode only before
            // the copy takes its name.
            if (turnedIntoJpeg(item.format))
                wait();
            const CopyOutcome copy = CopyPicture(folder, item, maker, cancel,
                                                 keeper ? std::function<QString()>(admit) : nullptr, done.made.get());
            if (pending.working.valid())
                pending.working.wait();  // refused before its work was needed; it uses the keeper
            if (!copy.stored.isEmpty()) {
                report.added << copy.stored;
                if (pending.vouched)
                    keepLater << files::join(folder, copy.stored);
                else if (done.decoded)
                    done.decoded->keepFor(files::join(folder, copy.stored));
            } else {
                report.refused.append({item.source, copy.error});
            }
            if (copy.folderFailed)
                folderFailure = copy.error;
        }
        if (progress)
            progress(i + 1, total);
    }
    for (const QString& stored : keepLater)
        keeper->keepLater(stored);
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
