// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Small pictures kept between runs where desktop programs keep theirs, so
// that a folder seen before is dealt at once after a restart, and so that
// thumbnails a file manager already made serve the game too.
//
// The store is a "thumbnails" folder (normally "$XDG_CACHE_HOME/thumbnails",
// else "~/.cache/thumbnails") with the size folders "normal", "large",
// "x-large" and "xx-large" for pictures whose longer side is 128, 256, 512 and
// 1024. Each file is a PNG named by the MD5 of the picture's "file://" URI
// and tagged with that URI ("Thumb::URI") and the picture's modification time
// in seconds ("Thumb::MTime"). Any thumbnail whose tags do not match the
// picture as it is now, or that does not read as a whole PNG, is ignored;
// the next decode replaces it. Files are written under a temporary name and
// renamed, readable by the user only, so other programs never see half a file.
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "platform/PictureKeeper.h"
#include "platform/media/PictureDecoder.h"

namespace zk {

// The picture file a thumbnail stands for, as it is on disk now.
struct ThumbnailSource {
    QString path;  // absolute, symbolic links resolved
    QString uri;   // "file://" + the path, escaped
    qint64 mtime = 0;  // seconds since 1970
    qint64 size = 0;   // bytes
    bool valid() const { return !path.isEmpty(); }

    // The source for the existing file `path`; invalid when there is none.
    static ThumbnailSource of(const QString& path);
};

class ThumbnailStore {
    struct Writer;

public:
    // A store in the folder `root` (the "thumbnails" folder itself); an empty
    // root is a store that finds and keeps nothing.
    explicit ThumbnailStore(QString root);
    // Waits for the expected pictures (see expect()), which are no longer
    // decoded, and writes what was queued before returning.
    ~ThumbnailStore();
    ThumbnailStore(const ThumbnailStore&) = delete;
    ThumbnailStore& operator=(const ThumbnailStore&) = delete;

    // This user's "thumbnails" folder; empty when the system names no
    // absolute cache folder.
    static QString standardRoot();

    const QString& root() const { return root_; }

    // The stored thumbnail of `source` whose both sides are at least
    // `atLeast`'s, upright; a null image when there is none that is valid.
    // Safe to call from several threads at once.
    QImage find(const ThumbnailSource& source, QSize atLeast) const;

    // Makes the thumbnail of `picture` (the upright picture of `source`) in
    // the smallest size folder whose thumbnail still covers `atLeast`, queues
    // it to be written on the store's own thread once decoding has paused
    // (see DecodeScope), and returns it. Returns a null image and keeps nothing when
    // no size folder serves without enlarging `picture`. Thread-safe.
    QImage keep(const ThumbnailSource& source, const QImage& picture, QSize atLeast);

    // Blocks until everything queued so far is written (or has failed).
    void flush();

    // `source` now lives at `to` (a rename keeps its time and size): its
    // thumbnails, written or queued, are filed under the new name and those
    // under the old one go. Nothing when `to` is not a file.
    void renamed(const QString& from, const QString& to);
    // Forgets every thumbnail, written or queued, of the file `path` (which
    // may be gone already).
    void removed(const QString& path);

    // Pictures whose thumbnails are on their way (an import decodes them
    // after it has added them): a reader of one takes their decode over when
    // it has not begun, or waits for it, instead of decoding the picture a
    // second time or waiting behind the others.
    //
    // What is kept of a decoded picture, for the path it has by then;
    // called under the lock that renames take, so that no rename slips
    // between that path and what is kept for it.
    using Keeping = std::function<void(DecodedPicture picture, const QString& path)>;
    // Queues the decode of the picture at `path` by `decoder` at `size` on
    // the store's own threads (never Qt's global pool, which painting uses),
    // then `keep`. A rename meanwhile is followed; a removal, or a rename
    // while it is decoded, keeps nothing. `decoder` must outlive the store.
    void expect(const QString& path, const PictureDecoder& decoder, QSize size, Keeping keep);
    // Called by a reader of the file `path` before it looks in the store:
    // runs its expected decode here when it has not begun, else waits for it
    // up to `ms`. Returns at once when nothing is expected of it.
    void settleExpected(const QString& path, int ms);
    // Blocks up to `ms` until no thumbnails are expected; true when none is.
    bool awaitAllExpected(int ms) const;
    // Why the expected decode of `source` failed, while the file is as it was
    // then (its data damaged in the middle, say, which a smaller decode from
    // the picture's own small copy would not see); empty otherwise. Kept for
    // the run; a rename is followed.
    QString damageFound(const ThumbnailSource& source) const;

    // Held while a picture is decoded: writing waits until no decode has
    // run for a while, so that it never slows a deal down.
    class DecodeScope {
    public:
        explicit DecodeScope(ThumbnailStore& store);
        ~DecodeScope();
        DecodeScope(const DecodeScope&) = delete;
        DecodeScope& operator=(const DecodeScope&) = delete;

    private:
        Writer& writer_;
    };

    // The longer side of the thumbnails in each size folder, smallest first.
    struct SizeFolder {
        const char* name;
        int side;
    };
    static const SizeFolder kSizes[4];

    // Where the thumbnail of `source` in `folder` lives.
    QString pathOf(const ThumbnailSource& source, const SizeFolder& folder) const;
    QString pathOfUri(const QString& uri, const SizeFolder& folder) const;

    // "file://" + `path` with every byte outside the unreserved characters
    // and "!$&'()*+,=:@/" escaped as %XX, as the desktop's own file
    // managers name files, so that their thumbnails and ours meet.
    static QString uriOf(const QString& absolutePath);

private:
    struct Expected;
    QString root_;
    std::unique_ptr<Writer> writer_;
    std::unique_ptr<Expected> expected_;
};

// A decoder that asks the store first and keeps in it what the decoder it
// wraps makes. Requests for the full size (no `atLeast`) go straight through.
class StoredPictureDecoder final : public PictureDecoder {
public:
    StoredPictureDecoder(std::unique_ptr<PictureDecoder> inner, std::unique_ptr<ThumbnailStore> store);
    DecodedPicture decode(const QString& path, QSize atLeast) const override;
    ThumbnailStore& store() const { return *store_; }
    const PictureDecoder& inner() const { return *inner_; }

private:
    std::unique_ptr<PictureDecoder> inner_;
    std::unique_ptr<ThumbnailStore> store_;
};

// A picture being added, decoded once by the decoder under `stored` and kept
// in its store at the "normal" and "large" sizes (those a deal reads on
// boards of every size); a picture too small for a size is kept at the
// sizes it covers. Thread-safe.
class StorePictureKeeper final : public PictureKeeper {
public:
    explicit StorePictureKeeper(const StoredPictureDecoder& stored) : stored_(stored) {}
    std::unique_ptr<Decoded> decode(const QString& source) const override;
    bool looksWhole(const QString& source) const override;
    void keepLater(const QString& storedPath) const override;
    void renamed(const QString& from, const QString& to) const override;
    void removed(const QString& path) const override;

private:
    const StoredPictureDecoder& stored_;
};

}  // namespace zk
