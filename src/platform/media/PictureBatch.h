// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Decodes a set of picture files in parallel on threads of its own (never
// Qt's global pool, which Qt's scaling and painting wait for) while the
// caller collects them in its own order. Each file is decoded once, at
// the size it is shown.
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/media/PictureCache.h"
#include "platform/media/PictureDecoder.h"

namespace zk {

class PictureBatch {
public:
    // Starts decoding every path of `paths` at once (duplicates are decoded
    // once). Pictures found in `cache` (may be null) are not decoded again, and
    // every decoded one is kept there, reduced to what the board may need.
    // `decoder` and `cache` must outlive the batch's jobs: the batch waits for
    // its running jobs when destroyed and drops those not yet started.
    PictureBatch(const PictureDecoder& decoder, PictureCache* cache, const QStringList& paths, QSize atLeast);
    ~PictureBatch();
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

    // Blocks until `path` (one of the paths given) is decoded, then returns it.
    DecodedPicture take(const QString& path);
    // Blocks up to `ms` until every path is decoded; true when each is.
    bool waitAll(int ms);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace zk
