// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small pictures kept between runs, as the parent's folder work sees
// them: a picture being added is decoded once, at the sizes the games show
// it, so that the first deal of the new folder reads them instead of
// decoding; a rename or a removal keeps what is kept true to the names. The
// pixel work needs the media libraries, so the rules see only this
// interface; the real one is StorePictureKeeper in platform/media, tests use
// a double.
#include <QString>
#include <memory>

namespace zk {

class PictureKeeper {
public:
    // One decoded picture, held until it is kept or dropped.
    class Decoded {
    public:
        virtual ~Decoded() = default;
        // Why the picture cannot be shown, in Russian; empty when it can.
        virtual QString error() const = 0;
        // Keeps the small pictures for the file `storedPath` (the copy, as it
        // is on disk now). Nothing when error() is not empty.
        virtual void keepFor(const QString& storedPath) = 0;
    };

    virtual ~PictureKeeper() = default;
    // Decodes `source`. Never throws; safe to call from several threads.
    virtual std::unique_ptr<Decoded> decode(const QString& source) const = 0;
    // Whether a look at `source` that decodes no pixels (its header and its
    // last bytes) vouches that it decodes: such a picture may be added first
    // and kept afterwards by keepLater(); any other is decoded before it is
    // added. Safe to call from several threads.
    virtual bool looksWhole(const QString& source) const = 0;
    // Decodes the picture now at `storedPath` on the global thread pool and
    // keeps its small pictures; returns at once. Until they are kept, the
    // store's readers wait for them rather than decode the picture a second
    // time; a rename or a removal meanwhile is followed. Safe to call from
    // several threads.
    virtual void keepLater(const QString& storedPath) const = 0;
    // `from` was renamed to `to`: what is kept for `from` now stands for `to`.
    virtual void renamed(const QString& from, const QString& to) const = 0;
    // `path` is gone (to the trash): nothing kept stands for it any more.
    virtual void removed(const QString& path) const = 0;
};

}  // namespace zk
