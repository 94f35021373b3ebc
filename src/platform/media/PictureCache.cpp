// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/media/PictureCache.h"

#include <QFileInfo>
#include <cmath>

namespace zk {

namespace {
// True only when `have` is at least `need` on both sides.
bool covers(QSize have, QSize need) { return have.width() >= need.width() && have.height() >= need.height(); }
}  // namespace

std::optional<QImage> PictureCache::find(const QString& path, QSize atLeast)
{
    // The file's size and time are read before the lock is taken, so no file system call runs
    // while the mutex is held.
    const QFileInfo info(path);
    QMutexLocker lock(&mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end())
        return std::nullopt;
    // A changed file drops its entry, and its bytes leave the total so bytes_ stays the sum of the
    // kept images.
    if (it->fileSize != info.size() || it->modified != info.lastModified()) {
        bytes_ -= it->image.sizeInBytes();
        entries_.erase(it);
        return std::nullopt;
    }
    // A full-size entry serves any request, since no larger decode exists; a reduced one serves
    // only when it covers the request.
    if (!it->fullSize && !covers(it->image.size(), atLeast))
        return std::nullopt;
    // clock_ only grows, so the smallest `used` marks the least recently touched entry.
    it->used = ++clock_;
    return it->image;
}

void PictureCache::insert(const QString& path, const QImage& image, bool fullSize)
{
    // An image above the whole bound is never kept, since eviction would remove it again along
    // with every other entry.
    if (image.isNull() || image.sizeInBytes() > maxBytes_)
        return;
    const QFileInfo info(path);
    QMutexLocker lock(&mutex_);
    auto it = entries_.find(path);
    if (it != entries_.end())
        bytes_ -= it->image.sizeInBytes();
    entries_.insert(path, Entry{image, fullSize, info.size(), info.lastModified(), ++clock_});
    bytes_ += image.sizeInBytes();
    evict();
}

void PictureCache::evict()
{
    // A linear scan finds the oldest entry; the loop stops once the total is within the bound.
    while (bytes_ > maxBytes_ && !entries_.isEmpty()) {
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        bytes_ -= oldest->image.sizeInBytes();
        entries_.erase(oldest);
    }
}

qint64 PictureCache::bytes() const
{
    QMutexLocker lock(&mutex_);
    return bytes_;
}

int PictureCache::count() const
{
    QMutexLocker lock(&mutex_);
    return int(entries_.size());
}

QImage PictureCache::reducedToCover(const QImage& image, QSize target)
{
    if (image.isNull() || target.isEmpty())
        return image;
    // The larger ratio lets both sides still cover the target. For 4000x3000 and target 1200x600
    // the ratios are 0.3 and 0.2, so 0.3 gives 1200x900; at 0.75 or more the image is kept.
    const double factor = std::max(double(target.width()) / image.width(), double(target.height()) / image.height());
    if (factor >= 0.75)
        return image;
    // Rounding up keeps each side from falling below the target.
    const QSize size(int(std::ceil(image.width() * factor)), int(std::ceil(image.height() * factor)));
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace zk
