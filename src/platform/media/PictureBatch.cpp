// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/media/PictureBatch.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <algorithm>
#include <atomic>

namespace zk {

namespace {

// The batches' own threads. Never Qt's global pool: Qt's smooth scaling and
// the raster engine's fills split their work onto that pool and wait for it,
// so a batch job waiting there (for a picture the thumbnail store is still
// decoding, whose scaling needs that pool) would hold up the store and every
// paint of the window, the window's thread included.
QThreadPool& batchThreads()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        return p;
    }();
    return *pool;
}

}  // namespace

struct PictureBatch::Shared {
    const PictureDecoder& decoder;
    PictureCache* cache;
    QSize atLeast;
    QMutex mutex;
    QWaitCondition done;
    QHash<QString, DecodedPicture> results;
    std::atomic<bool> cancelled{false};
    int running = 0;  // jobs started and not yet finished
    qsizetype expected = 0;  // distinct paths

    Shared(const PictureDecoder& d, PictureCache* c, QSize s) : decoder(d), cache(c), atLeast(s) {}

    DecodedPicture load(const QString& path) const
    {
        if (cache)
            if (std::optional<QImage> image = cache->find(path, atLeast))
                return DecodedPicture{*image, QString()};
        DecodedPicture picture = decoder.decode(path, atLeast);
        if (!picture.ok())
            return picture;
        // A picture smaller than asked for is the whole picture.
        const bool full = picture.image.width() < atLeast.width() || picture.image.height() < atLeast.height();
        // Keep some room, so a slightly larger window needs no new decode.
        picture.image = PictureCache::reducedToCover(picture.image, atLeast * 3 / 2);
        if (cache)
            cache->insert(path, picture.image, full);
        return picture;
    }
};

PictureBatch::PictureBatch(const PictureDecoder& decoder, PictureCache* cache, const QStringList& paths,
                           QSize atLeast)
    : shared_(std::make_shared<Shared>(decoder, cache, atLeast))
{
    QStringList unique = paths;
    unique.removeDuplicates();
    shared_->expected = unique.size();
    for (const QString& path : unique) {
        std::shared_ptr<Shared> shared = shared_;
        batchThreads().start(QRunnable::create([shared, path] {
            {
                QMutexLocker lock(&shared->mutex);
                if (shared->cancelled) {
                    shared->results.insert(path, DecodedPicture{QImage(), QStringLiteral("cancelled")});
                    shared->done.wakeAll();
                    return;
                }
                ++shared->running;
            }
            DecodedPicture picture = shared->load(path);
            QMutexLocker lock(&shared->mutex);
            shared->results.insert(path, std::move(picture));
            --shared->running;
            shared->done.wakeAll();
        }));
    }
}

PictureBatch::~PictureBatch()
{
    QMutexLocker lock(&shared_->mutex);
    shared_->cancelled = true;
    // The decoder may go away after us: wait for the jobs that use it.
    while (shared_->running > 0)
        shared_->done.wait(&shared_->mutex);
}

DecodedPicture PictureBatch::take(const QString& path)
{
    QMutexLocker lock(&shared_->mutex);
    while (!shared_->results.contains(path))
        shared_->done.wait(&shared_->mutex);
    return shared_->results.value(path);
}

bool PictureBatch::waitAll(int ms)
{
    const QDeadlineTimer deadline(ms);
    QMutexLocker lock(&shared_->mutex);
    while (shared_->results.size() < shared_->expected)
        if (!shared_->done.wait(&shared_->mutex, deadline))
            return shared_->results.size() >= shared_->expected;
    return true;
}

}  // namespace zk
