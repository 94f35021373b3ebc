// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/media/ThumbnailStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <QTemporaryFile>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>

#include "platform/Files.h"
#include "platform/System.h"

namespace zk {

namespace {

// The longest a reader waits for the thumbnails of a picture being added.
constexpr int kExpectedWaitMs = 20000;

// Writing waits until no picture has been decoded for this long, so that it
// never takes a core from a deal in progress, nor from the board laid out
// right after it.
constexpr qint64 kQuietNs = 500'000'000;

const char* const kUriKey = "Thumb::URI";
const char* const kMTimeKey = "Thumb::MTime";
const char* const kSizeKey = "Thumb::Size";

// True when a stored picture of size `have` is large enough for `need`.
bool storedCovers(QSize have, QSize need) { return have.width() >= need.width() && have.height() >= need.height(); }

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Creates `path` readable by the user only unless it exists as a folder.
bool makePrivateDir(const QString& path)
{
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    return QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(path).isDir();
}

// The thumbnail in `file` when it is a whole PNG no larger than `side` that
// stands for `source` as it is now; otherwise a null image.
QImage readThumbnail(const QString& file, const ThumbnailSource& source, int side)
{
    // Opened first: most thumbnails asked for do not exist, which is no error.
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&device, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > side || size.height() > side)
        return QImage();
    QImage image;
    if (!reader.read(&image) || image.size() != size)
        return QImage();
    if (image.text(QLatin1String(kUriKey)) != source.uri)
        return QImage();
    // Some programs write the time with a fraction; the whole seconds count.
    bool ok = false;
    const double mtime = image.text(QLatin1String(kMTimeKey)).toDouble(&ok);
    if (!ok || qint64(mtime) != source.mtime)
        return QImage();
    const QString fileSize = image.text(QLatin1String(kSizeKey));
    if (!fileSize.isEmpty() && fileSize.toLongLong() != source.size)
        return QImage();
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

}  // namespace

// ------------------------------------------------------------------ source

ThumbnailSource ThumbnailSource::of(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    ThumbnailSource source;
    source.path = info.canonicalFilePath();
    if (source.path.isEmpty())
        return {};
    source.uri = ThumbnailStore::uriOf(source.path);
    source.mtime = info.lastModified().toSecsSinceEpoch();
    source.size = info.size();
    return source;
}

// ------------------------------------------------------------------ writer

struct ThumbnailStore::Writer {
    struct Job {
        QString folder;  // the size folder
        QString target;
        ThumbnailSource source;
        QImage image;
        quint64 serial = 0;
    };

    explicit Writer(QString r) : root(std::move(r)) {}

    ~Writer()
    {
        {
            QMutexLocker lock(&mutex);
            stopping = true;
            wake.wakeAll();
        }
        if (thread)
            thread->wait();
    }

    void beginDecode() { ++decoding; }
    void endDecode()
    {
        lastBusyNs.store(nowNs(), std::memory_order_relaxed);
        --decoding;
    }

    // False when writing was given up for this run.
    bool push(Job job)
    {
        QMutexLocker lock(&mutex);
        if (givenUp)
            return false;
        job.serial = ++pushed;
        queued.insert(job.target, job);
        jobs.push_back(std::move(job));
        if (!thread) {
            thread.reset(QThread::create([this] { run(); }));
            thread->start();
        }
        wake.wakeAll();
        return true;
    }

    void flush()
    {
        QMutexLocker lock(&mutex);
        ++hurry;
        wake.wakeAll();
        while (!jobs.empty() || writing)
            done.wait(&mutex);
        --hurry;
    }

    // The image queued for `target` when it stands for `source`; null otherwise.
    QImage queuedFor(const QString& target, const ThumbnailSource& source) const
    {
        QMutexLocker lock(&mutex);
        const auto it = queued.constFind(target);
        if (it == queued.cend() || it->source.uri != source.uri || it->source.mtime != source.mtime
            || it->source.size != source.size)
            return QImage();
        return it->image;
    }

    // Takes the job queued for `target` out of the queue and returns its
    // image; null when none is queued.
    QImage takeQueued(const QString& target)
    {
        QMutexLocker lock(&mutex);
        const auto it = queued.find(target);
        if (it == queued.end())
            return QImage();
        const QImage image = it->image;
        const quint64 serial = it->serial;
        queued.erase(it);
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [serial](const Job& j) { return j.serial == serial; }),
                   jobs.end());
        return image;
    }

    bool writable() const
    {
        QMutexLocker lock(&mutex);
        return !givenUp;
    }

    void run()
    {
        QMutexLocker lock(&mutex);
        for (;;) {
            if (jobs.empty()) {
                if (stopping)
                    return;
                wake.wait(&mutex);
                continue;
            }
            if (!stopping && hurry == 0) {
                const qint64 quietFor =
                    decoding > 0 ? 0 : nowNs() - lastBusyNs.load(std::memory_order_relaxed);
                if (quietFor < kQuietNs) {
                    wake.wait(&mutex, QDeadlineTimer((kQuietNs - quietFor) / 1'000'000 + 1));
                    continue;
                }
            }
            Job job = std::move(jobs.front());
            jobs.pop_front();
            writing = true;
            lock.unlock();
            const Outcome outcome = write(job);
            lock.relock();
            writing = false;
            if (const auto it = queued.find(job.target); it != queued.end() && it->serial == job.serial)
                queued.erase(it);
            // A folder that cannot be made or written into stays so for the
            // run: the pictures are decoded as without a store.
            if (outcome == Outcome::FolderUnusable) {
                givenUp = true;
                jobs.clear();
                queued.clear();
            }
            done.wakeAll();
        }
    }

    enum class Outcome { Written, Failed, FolderUnusable };

    Outcome write(const Job& job) const
    {
        if (!makePrivateDir(root) || !makePrivateDir(job.folder))
            return Outcome::FolderUnusable;
        // In the target's folder, so that the rename cannot cross devices.
        QTemporaryFile file(job.folder + QStringLiteral("/zorilka-XXXXXX.png"));
        if (!file.open())
            return Outcome::FolderUnusable;
        // On the image, not the writer: the writer cuts its keys at the
        // first colon.
        QImage image = job.image;
        image.setText(QLatin1String(kUriKey), job.source.uri);
        image.setText(QLatin1String(kMTimeKey), QString::number(job.source.mtime));
        image.setText(QLatin1String(kSizeKey), QString::number(job.source.size));
        image.setText(QStringLiteral("Software"), QStringLiteral("Zorilka"));
        QImageWriter writer(&file, "png");
        if (!writer.write(image) || !file.flush())
            return Outcome::Failed;  // the temporary file goes with `file`
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.close();
        if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(job.target).constData())
            != 0)
            return Outcome::Failed;
        file.setAutoRemove(false);
        return Outcome::Written;
    }

    const QString root;
    mutable QMutex mutex;
    QWaitCondition wake;  // a job, a hurry or the end
    QWaitCondition done;  // a job finished
    std::deque<Job> jobs;
    // The last job pushed for each target until it is written: what is
    // queued is found as if it were written already.
    QHash<QString, Job> queued;
    quint64 pushed = 0;
    std::unique_ptr<QThread> thread;
    std::atomic<qint64> lastBusyNs{0};
    std::atomic<int> decoding{0};
    int hurry = 0;
    bool writing = false;
    bool stopping = false;
    bool givenUp = false;
};

// ------------------------------------------------------------------ expected

namespace {

// The URI `path` had while it existed: its folder's canonical path and its
// own name.
QString uriOfGone(const QString& path)
{
    const QFileInfo info(path);
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    return ThumbnailStore::uriOf((dir.isEmpty() ? info.absolutePath() : dir) + QLatin1Char('/') + info.fileName());
}

}  // namespace

struct ThumbnailStore::Expected {
    struct Picture {
        QString uri;  // of its path now, as uriOfGone gives it
        QString path;
        int renames = 0;
        bool removed = false;
        bool taken = false;  // its decode has begun
        const PictureDecoder* decoder = nullptr;
        QSize size;
        Keeping keep;
    };
    // A picture whose expected decode failed, as the file was then.
    struct Damage {
        qint64 mtime = 0;
        qint64 size = 0;
        QString error;
    };
    mutable QMutex mutex;
    mutable QWaitCondition fulfilled;
    QHash<quint64, Picture> pictures;
    QHash<QString, Damage> damaged;  // by URI
    quint64 issued = 0;
    std::atomic<int> count{0};  // of pictures, read without the lock
    std::atomic<bool> closing{false};
    QThreadPool threads;

    // Under the lock: the ticket of the picture expected at `uri`; 0 if none.
    quint64 ticketOf(const QString& uri) const
    {
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
            if (it->uri == uri && !it->removed)
                return it.key();
        return 0;
    }

    // Decodes the picture of `ticket` and keeps it, unless its decode has
    // begun elsewhere.
    void work(quint64 ticket)
    {
        QMutexLocker lock(&mutex);
        auto it = pictures.find(ticket);
        if (it == pictures.end() || it->taken)
            return;
        it->taken = true;
        const QString seenPath = it->removed ? QString() : it->path;
        const int seenRenames = it->renames;
        const PictureDecoder* decoder = it->decoder;
        const QSize size = it->size;
        lock.unlock();
        DecodedPicture picture;
        if (!seenPath.isEmpty() && !closing.load())
            picture = decoder->decode(seenPath, size);
        lock.relock();
        it = pictures.find(ticket);
        if (it == pictures.end())
            return;
        // A rename while it was decoded may have given the old name to
        // another picture, whose pixels these may be: nothing is kept then.
        const bool stillItsOwn = !it->removed && it->renames == seenRenames && it->path == seenPath;
        if (picture.ok() && stillItsOwn) {
            it->keep(std::move(picture), it->path);
        } else if (stillItsOwn && !seenPath.isEmpty() && !closing.load()) {
            // Its readers are told, so that no smaller decode (the small copy
            // a camera puts in the file) shows a damaged picture as whole.
            if (const ThumbnailSource source = ThumbnailSource::of(seenPath); source.valid())
                damaged.insert(source.uri, Damage{source.mtime, source.size, picture.error});
        }
        pictures.erase(it);
        --count;
        fulfilled.wakeAll();
    }
};

void ThumbnailStore::expect(const QString& path, const PictureDecoder& decoder, QSize size, Keeping keep)
{
    quint64 ticket = 0;
    {
        QMutexLocker lock(&expected_->mutex);
        ticket = ++expected_->issued;
        expected_->pictures.insert(ticket,
                                   Expected::Picture{uriOfGone(path), path, 0, false, false, &decoder, size, std::move(keep)});
        ++expected_->count;
    }
    Expected* expected = expected_.get();
    expected->threads.start([expected, ticket] { expected->work(ticket); });
}

void ThumbnailStore::settleExpected(const QString& path, int ms)
{
    if (expected_->count.load() == 0)
        return;
    const QString uri = uriOfGone(path);
    const QDeadlineTimer deadline(ms);
    QMutexLocker lock(&expected_->mutex);
    while (const quint64 ticket = expected_->ticketOf(uri)) {
        if (!expected_->pictures.value(ticket).taken) {
            lock.unlock();
            expected_->work(ticket);
            return;
        }
        if (!expected_->fulfilled.wait(&expected_->mutex, deadline))
            return;
    }
}

bool ThumbnailStore::awaitAllExpected(int ms) const
{
    const QDeadlineTimer deadline(ms);
    QMutexLocker lock(&expected_->mutex);
    while (!expected_->pictures.isEmpty())
        if (!expected_->fulfilled.wait(&expected_->mutex, deadline))
            return expected_->pictures.isEmpty();
    return true;
}

QString ThumbnailStore::damageFound(const ThumbnailSource& source) const
{
    QMutexLocker lock(&expected_->mutex);
    if (expected_->damaged.isEmpty())
        return QString();
    const auto it = expected_->damaged.constFind(source.uri);
    if (it == expected_->damaged.cend() || it->mtime != source.mtime || it->size != source.size)
        return QString();
    return it->error.isEmpty() ? QStringLiteral("рисунок повреждён") : it->error;
}

// ------------------------------------------------------------------ store

const ThumbnailStore::SizeFolder ThumbnailStore::kSizes[4] = {
    {"normal", 128}, {"large", 256}, {"x-large", 512}, {"xx-large", 1024}};

ThumbnailStore::ThumbnailStore(QString root)
    : root_(root.isEmpty() ? QString() : QDir::cleanPath(root)), writer_(std::make_unique<Writer>(root_)),
      expected_(std::make_unique<Expected>())
{
}

ThumbnailStore::~ThumbnailStore()
{
    // The decodes still queued use this store: they skip their pixels now,
    // and the one in hand ends within one picture's decode.
    expected_->closing.store(true);
    awaitAllExpected(-1);
}

QString ThumbnailStore::standardRoot()
{
    return os::ThumbnailRoot();
}

QString ThumbnailStore::uriOf(const QString& absolutePath)
{
    static const QByteArray kept("-_.!~*'()/&=:@+$,");
    static const char hex[] = "0123456789ABCDEF";
    QByteArray uri("file://");
    if (!absolutePath.startsWith(QLatin1Char('/')))
        uri += '/';
    for (const char c : absolutePath.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
            || kept.contains(c)) {
            uri += c;
        } else {
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 15];
        }
    }
    return QString::fromLatin1(uri);
}

QString ThumbnailStore::pathOf(const ThumbnailSource& source, const SizeFolder& folder) const
{
    return pathOfUri(source.uri, folder);
}

QString ThumbnailStore::pathOfUri(const QString& uri, const SizeFolder& folder) const
{
    const QByteArray md5 = QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex();
    return root_ + QLatin1Char('/') + QLatin1String(folder.name) + QLatin1Char('/') + QLatin1String(md5)
         + QStringLiteral(".png");
}

QImage ThumbnailStore::find(const ThumbnailSource& source, QSize atLeast) const
{
    if (root_.isEmpty() || !source.valid() || !atLeast.isValid())
        return QImage();
    const int longer = std::max(atLeast.width(), atLeast.height());
    for (const SizeFolder& folder : kSizes) {
        if (folder.side < longer)
            continue;
        const QString file = pathOf(source, folder);
        if (QImage queued = writer_->queuedFor(file, source); !queued.isNull() && storedCovers(queued.size(), atLeast))
            return queued;
        QImage image = readThumbnail(file, source, folder.side);
        if (!image.isNull() && storedCovers(image.size(), atLeast))
            return image;
    }
    return QImage();
}

QImage ThumbnailStore::keep(const ThumbnailSource& source, const QImage& picture, QSize atLeast)
{
    if (root_.isEmpty() || !source.valid() || picture.isNull() || atLeast.isEmpty() || !writer_->writable())
        return QImage();
    // The store's own files are no pictures of the parent's.
    if (source.path.startsWith(root_ + QLatin1Char('/')))
        return QImage();
    const int longer = std::max(picture.width(), picture.height());
    for (const SizeFolder& folder : kSizes) {
        if (folder.side > longer)
            break;  // a thumbnail is never enlarged
        const QSize size = picture.size().scaled(folder.side, folder.side, Qt::KeepAspectRatio);
        if (!storedCovers(size, atLeast))
            continue;
        QImage thumbnail = size == picture.size()
                               ? picture
                               : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString folderPath = root_ + QLatin1Char('/') + QLatin1String(folder.name);
        if (!writer_->push(Writer::Job{folderPath, pathOf(source, folder), source, thumbnail}))
            return QImage();
        return thumbnail;
    }
    return QImage();
}

void ThumbnailStore::flush() { writer_->flush(); }

void ThumbnailStore::renamed(const QString& from, const QString& to)
{
    if (root_.isEmpty())
        return;
    {
        const QString fromUri = uriOfGone(from);
        QMutexLocker lock(&expected_->mutex);
        if (const auto damage = expected_->damaged.find(fromUri); damage != expected_->damaged.end()) {
            const Expected::Damage moved = *damage;
            expected_->damaged.erase(damage);
            expected_->damaged.insert(uriOfGone(to), moved);
        }
        for (Expected::Picture& p : expected_->pictures) {
            if (p.uri == fromUri && !p.removed) {
                p.uri = uriOfGone(to);
                p.path = to;
                ++p.renames;
            }
        }
    }
    const ThumbnailSource now = ThumbnailSource::of(to);
    if (!now.valid())
        return;
    ThumbnailSource before = now;
    before.uri = uriOfGone(from);
    if (before.uri == now.uri)
        return;
    for (const SizeFolder& folder : kSizes) {
        const QString old = pathOfUri(before.uri, folder);
        QImage image = writer_->takeQueued(old);
        if (image.isNull())
            image = readThumbnail(old, before, folder.side);
        QFile::remove(old);
        // Whatever stood for the new name before is no thumbnail of this file.
        writer_->takeQueued(pathOf(now, folder));
        QFile::remove(pathOf(now, folder));
        if (!image.isNull())
            writer_->push(Writer::Job{root_ + QLatin1Char('/') + QLatin1String(folder.name), pathOf(now, folder), now,
                                      image});
    }
}

void ThumbnailStore::removed(const QString& path)
{
    if (root_.isEmpty())
        return;
    const QString uri = uriOfGone(path);
    {
        QMutexLocker lock(&expected_->mutex);
        expected_->damaged.remove(uri);
        for (Expected::Picture& p : expected_->pictures)
            if (p.uri == uri)
                p.removed = true;
        expected_->fulfilled.wakeAll();
    }
    for (const SizeFolder& folder : kSizes) {
        writer_->takeQueued(pathOfUri(uri, folder));
        QFile::remove(pathOfUri(uri, folder));
    }
}

ThumbnailStore::DecodeScope::DecodeScope(ThumbnailStore& store) : writer_(*store.writer_) { writer_.beginDecode(); }

ThumbnailStore::DecodeScope::~DecodeScope() { writer_.endDecode(); }

// ------------------------------------------------------------------ decoder

StoredPictureDecoder::StoredPictureDecoder(std::unique_ptr<PictureDecoder> inner,
                                           std::unique_ptr<ThumbnailStore> store)
    : inner_(std::move(inner)), store_(std::move(store))
{
}

DecodedPicture StoredPictureDecoder::decode(const QString& path, QSize atLeast) const
{
    if (atLeast.isEmpty() || store_->root().isEmpty())
        return inner_->decode(path, atLeast);
    const ThumbnailStore::DecodeScope decoding(*store_);
    // The name as the disk spells it: the URI must be the file's own.
    const QString found = files::resolveFile(path);
    const ThumbnailSource source = ThumbnailSource::of(found);
    if (!source.valid())
        return inner_->decode(path, atLeast);
    // A picture just added may still be on its way to the store: its
    // decode is done here or waited for, not made a second time. The wait
    // is bounded, so that a stuck decode costs time, never the game.
    store_->settleExpected(found, kExpectedWaitMs);
    if (QString damage = store_->damageFound(source); !damage.isEmpty())
        return DecodedPicture{QImage(), std::move(damage)};
    QImage stored = store_->find(source, atLeast);
    if (!stored.isNull())
        return DecodedPicture{std::move(stored), QString()};
    DecodedPicture picture = inner_->decode(found, atLeast);
    if (picture.ok()) {
        // What is kept is what is shown, so a deal after a restart looks
        // the same as this one.
        QImage thumbnail = store_->keep(source, picture.image, atLeast);
        if (!thumbnail.isNull())
            picture.image = std::move(thumbnail);
    }
    return picture;
}

// ------------------------------------------------------------------ keeper

namespace {

class StoreDecoded final : public PictureKeeper::Decoded {
public:
    StoreDecoded(ThumbnailStore& store, DecodedPicture picture) : store_(store), picture_(std::move(picture)) {}
    QString error() const override
    {
        if (picture_.ok())
            return QString();
        return QStringLiteral("рисунок не открывается (%1)")
            .arg(picture_.error.isEmpty() ? QStringLiteral("файл повреждён") : picture_.error);
    }
    void keepFor(const QString& storedPath) override
    {
        if (!picture_.ok())
            return;
        const ThumbnailSource source = ThumbnailSource::of(files::resolveFile(storedPath));
        // The larger first: the smaller is made from it, not from the picture.
        const QSize normal = picture_.image.size().scaled(ThumbnailStore::kSizes[0].side,
                                                          ThumbnailStore::kSizes[0].side, Qt::KeepAspectRatio);
        const QImage large = store_.keep(source, picture_.image, normal + QSize(1, 1));
        store_.keep(source, large.isNull() ? picture_.image : large, QSize(1, 1));
        picture_ = DecodedPicture();
    }

private:
    ThumbnailStore& store_;
    DecodedPicture picture_;
};

}  // namespace

namespace {

// Large enough for the "large" size, so that one decode serves both.
QSize keptDecodeSize() { return QSize(ThumbnailStore::kSizes[1].side, ThumbnailStore::kSizes[1].side); }

}  // namespace

std::unique_ptr<PictureKeeper::Decoded> StorePictureKeeper::decode(const QString& source) const
{
    return std::make_unique<StoreDecoded>(stored_.store(), stored_.inner().decode(source, keptDecodeSize()));
}

bool StorePictureKeeper::looksWhole(const QString& source) const { return JpegLooksWhole(source); }

void StorePictureKeeper::keepLater(const QString& storedPath) const
{
    ThumbnailStore* store = &stored_.store();
    if (store->root().isEmpty())
        return;
    store->expect(storedPath, stored_.inner(), keptDecodeSize(), [store](DecodedPicture picture, const QString& path) {
        StoreDecoded(*store, std::move(picture)).keepFor(path);
    });
}

void StorePictureKeeper::renamed(const QString& from, const QString& to) const { stored_.store().renamed(from, to); }

void StorePictureKeeper::removed(const QString& path) const { stored_.store().removed(path); }

}  // namespace zk
