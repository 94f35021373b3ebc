// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The deal of a memory board from the pictures that can be shown: every
// distinct file of a deal is decoded once; a picture that cannot be shown
// leaves the folder's list for the run and the deal is made again from the
// rest, so that one damaged file does not make a folder unplayable.
#include <QSet>
#include <QString>
#include <QStringList>

#include "memory/Deal.h"
#include "platform/Random.h"

namespace zk {

// Decodes the files of one deal; the pictures themselves stay with the
// decoder, which the board takes them from.
class DeckDecoder {
public:
    virtual ~DeckDecoder() = default;
    // Decodes `paths` (duplicates once), forgetting what an earlier call decoded.
    virtual void decodeAll(const QStringList& paths) = 0;
    // Why `path` of the last decodeAll cannot be shown, as the status line
    // names it; empty when it decoded.
    virtual QString failureOf(const QString& path) const = 0;
    // True when the last decodeAll gave up before its pictures were decoded
    // (the program is ending): nothing is known of them, and no deal is made.
    virtual bool stopped() const { return false; }
};

struct ShowableDeal {
    bool dealt = false;  // false: fewer than two pictures were left, or the decoder stopped
    bool stopped = false;  // the decoder stopped (see DeckDecoder::stopped)
    Deal deal;
    bool coverDecoded = false;  // the folder's card back decoded (see the decoder for it)
    QStringList notes;          // the pictures left out, for the status line
};

// Deals `rows` x `columns` from `names` (the folder's pictures, in `folder`)
// and decodes the deal's files and the card back `coverPath` (empty when the
// folder has none) through `decoder`, dealing again without those that
// cannot be shown until every picture of the deal decodes. `leftOut` (the
// files' FileStamp, so that a picture put right plays again) gains each
// picture left out and a damaged card back, which is named in the notes once;
// pictures already in it are not dealt.
ShowableDeal DealShowable(QStringList names, const QString& folder, const QString& coverPath, int rows,
                          int columns, bool noNearCell, RandomSource& random, DeckDecoder& decoder,
                          QSet<QString>& leftOut);

}  // namespace zk
