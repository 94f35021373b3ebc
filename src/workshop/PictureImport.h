// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Adding pictures to a game folder: which of the given files become which
// pictures, and the copy itself. A copy is written under a temporary name in
// the folder and renamed only when complete, so a full disk or a source that
// vanishes halfway (a memory card pulled out) leaves no half picture. JPEG and
// BMP keep their bytes; PNG and GIF are stored as JPEG, the form the games
// play, by a PictureMaker. Sources are only read, never moved.
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

#include "platform/PictureFormat.h"
#include "platform/PictureKeeper.h"
#include "platform/PictureMaker.h"

namespace zk {

struct ImportItem {
    QString source;  // full path
    PictureFormat format = PictureFormat::Unknown;
    QString target;  // file name in the folder
    qint64 bytes = 0;
};

struct ImportRefusal {
    QString source;  // full path
    QString reason;  // Russian, starts in lower case
};

struct ImportPlan {
    QList<ImportItem> items;
    QList<ImportRefusal> refused;
    qint64 bytes = 0;  // of all items
};

struct DroppedFiles {
    QStringList files;               // full paths, to be planned
    QList<ImportRefusal> skipped;    // met below a dropped folder, never to be copied
    bool cancelled = false;          // `cancel` was seen: the lists are incomplete
};

// Files a dropped folder contributes: every regular file below it (or a link
// to one), hidden ones and those in hidden folders left out, in name order;
// at most `limit` paths. Anything else met below it (a pipe, a device, a
// link to a folder, a link that leads nowhere or round in a loop) is listed
// as skipped with the reason. Reads `cancel` (may be null) between entries.
DroppedFiles ExpandDropped(const QStringList& paths, int limit, const std::atomic<bool>* cancel = nullptr);

// Decides every source: its format by its bytes, the name it gets (its own
// name with the extension the games expect, the next free "_N" on a clash),
// or why it is refused: not a picture, unreadable, gone, the same picture as
// one the folder or the batch already holds, or beyond the number of pictures
// a game folder may hold (`limit`). Sameness is decided by size first; only
// files that share a size are read, each once, for a hash. Reads `cancel`
// (may be null) between files; once it is set the rest is refused as
// stopped.
ImportPlan PlanImport(const QString& folder, const QStringList& sources, int limit = 10000,
                      const std::atomic<bool>* cancel = nullptr);

// Copies one planned item into `folder`. Returns the file name it was stored
// under (the planned one, or the next free one when that appeared meanwhile)
// or, with an empty name, the reason in `error`. `cancel` (may be null) stops
// the copy between pieces. `admit` (may be empty) is asked once the copy is
// whole and before it takes its name: a reason it returns refuses the
// picture and leaves nothing. The file gets the mode the user's umask gives
// a new file.
// `made` (may be null) is a PNG or GIF item already turned into its JPEG by
// the maker: it is written as it is.
struct CopyOutcome {
    QString stored;
    QString error;
    bool folderFailed = false;  // the folder takes nothing more (full, read-only)
};
struct MadeJpeg {
    QByteArray bytes;
    QString error;  // the maker's; the bytes are empty then
};
CopyOutcome CopyPicture(const QString& folder, const ImportItem& item, const PictureMaker& maker,
                        const std::atomic<bool>* cancel = nullptr, const std::function<QString()>& admit = {},
                        const MadeJpeg* made = nullptr);

struct ImportReport {
    QStringList added;             // file names now in the folder
    QList<ImportRefusal> refused;  // planned refusals, failed copies and what the failure left unadded
    bool cancelled = false;
};

// Plans and copies `sources` into `folder`, item by item. `progress` (may be
// empty) is called after each item with the items done and the total. A
// failure of the folder (full disk, read-only) lists the remaining items as
// not added. A PNG or GIF is turned into its JPEG on the global thread pool,
// a few items ahead of the copy, so that the conversions use every core. With
// a `keeper`: a JPEG whose look the keeper vouches for
// (looksWhole) is added as soon as it is copied and given to keepLater once
// every copy is made, so that adding goes at the speed of the disk; any
// other item is decoded on the global thread pool while it is copied, refused
// with the reason when it cannot be decoded, and otherwise kept in the
// keeper's store for its new place.
ImportReport RunImport(const QString& folder, const QStringList& sources, const PictureMaker& maker,
                       const std::function<void(int, int)>& progress = {}, const std::atomic<bool>* cancel = nullptr,
                       int limit = 10000, const PictureKeeper* keeper = nullptr);

// The Russian lines of a report for the parent: what was added and each
// refused file with its reason.
QString DescribeImport(const ImportReport& report);

}  // namespace zk
