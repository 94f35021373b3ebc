// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/ShowableDeal.h"

#include "platform/FileStamp.h"
#include "platform/Files.h"

namespace zk {

ShowableDeal DealShowable(QStringList names, const QString& folder, const QString& coverPath, int rows,
                          int columns, bool noNearCell, RandomSource& random, DeckDecoder& decoder,
                          QSet<QString>& leftOut)
{
    // Most deals have nothing left out, and then no file is looked at.
    const auto isLeftOut = [&](const QString& name) {
        return !leftOut.isEmpty() && leftOut.contains(FileStamp(files::join(folder, name)));
    };
    // Pictures already left out in an earlier deal are dropped before the first deal, so they are
    // never dealt again.
    names.removeIf(isLeftOut);
    ShowableDeal out;
    for (;;) {
        if (names.size() < 2)
            return out;
        // Each pass deals afresh from the names still left and draws anew from `random`, so a
        // retry is a new deck, not the old one minus its bad pictures.
        out.deal = DealBoard(names, rows, columns, noNearCell, random);
        QStringList paths;
        for (const QString& name : out.deal.deck)
            paths << files::join(folder, name);
        if (!coverPath.isEmpty())
            paths << coverPath;
        // The card back is decoded in the same call as the deck, since each decodeAll forgets what
        // the one before it decoded.
        decoder.decodeAll(paths);
        if (decoder.stopped()) {
            out.stopped = true;
            return out;
        }
        QStringList bad, good;
        for (const QString& name : out.deal.deck) {
            // The deck holds each name twice, so each name is judged once: a damaged picture gives
            // one note, not two.
            if (good.contains(name) || bad.contains(name))
                continue;
            const QString path = files::join(folder, name);
            const QString failure = decoder.failureOf(path);
            if (failure.isEmpty()) {
                good << name;
            } else {
                bad << name;
                leftOut.insert(FileStamp(path));
                out.notes << failure + QStringLiteral(" — рисунок пропущен");
            }
        }
        if (!coverPath.isEmpty()) {
            const QString failure = decoder.failureOf(coverPath);
            out.coverDecoded = failure.isEmpty();
            // The cover's stamp is checked first so that a damaged card back is noted only once
            // over all passes and deals, while coverDecoded is set again on every pass.
            if (!out.coverDecoded && !leftOut.contains(FileStamp(coverPath))) {
                leftOut.insert(FileStamp(coverPath));
                out.notes << failure + QStringLiteral(" — взята обычная рубашка");
            }
        }
        if (bad.isEmpty()) {
            out.dealt = true;
            return out;
        }
        // The pictures just added to leftOut leave the names, and the loop deals again from the
        // rest.
        names.removeIf(isLeftOut);
    }
}

}  // namespace zk
