// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A deck decoder for which the files named damaged (by their file name) fail
// and every other file decodes; it counts how often each path was decoded.
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "memory/ShowableDeal.h"

namespace zk::test {

class FakeDeckDecoder : public DeckDecoder {
public:
    explicit FakeDeckDecoder(QSet<QString> damaged) : damaged_(std::move(damaged)) {}

    void decodeAll(const QStringList& paths) override
    {
        ++batches;
        last_.clear();
        for (const QString& path : paths) {
            if (last_.contains(path))
                continue;
            last_.insert(path);
            ++decodes[path];
        }
    }
    QString failureOf(const QString& path) const override
    {
        if (!last_.contains(path))
            return QStringLiteral("not in the batch: ") + path;
        const QString name = QFileInfo(path).fileName();
        return damaged_.contains(name) ? name + QStringLiteral(" is damaged") : QString();
    }

    int batches = 0;
    QHash<QString, int> decodes;

private:
    QSet<QString> damaged_;
    QSet<QString> last_;
};

}  // namespace zk::test
