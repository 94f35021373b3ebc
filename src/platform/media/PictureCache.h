// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Decoded pictures kept between deals, bounded by bytes, least recently used
// first out. An entry stands for the file as it was when decoded (size and
// modification time); a changed file is decoded again. Thread-safe.
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>
#include <optional>

namespace zk {

class PictureCache {
public:
    explicit PictureCache(qint64 maxBytes = qint64(96) << 20) : maxBytes_(maxBytes) {}

    // The cached picture of `path` when it covers `atLeast` on both sides (or
    // is the file's full size) and the file has not changed since.
    std::optional<QImage> find(const QString& path, QSize atLeast);
    // Keeps `image` for `path`; `fullSize` when it is the whole picture.
    // Replaces an entry for the same path; evicts the oldest beyond the bound.
    void insert(const QString& path, const QImage& image, bool fullSize);

    qint64 bytes() const;
    int count() const;

    // A smaller copy of `image` that still covers `target` on both sides, at
    // least; `image` itself when it is not much larger.
    static QImage reducedToCover(const QImage& image, QSize target);

private:
    struct Entry {
        QImage image;
        bool fullSize = false;
        qint64 fileSize = -1;
        QDateTime modified;
        quint64 used = 0;
    };
    void evict();

    mutable QMutex mutex_;
    QHash<QString, Entry> entries_;
    qint64 bytes_ = 0;
    qint64 maxBytes_;
    quint64 clock_ = 0;
};

}  // namespace zk
