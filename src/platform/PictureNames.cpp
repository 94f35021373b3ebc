// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/PictureNames.h"

#include <limits>

#include "platform/Files.h"

namespace zk {

namespace {

// Appends the names of `folder` matching `pattern`, except the card back,
// until `names` holds `limit` entries.
void appendPictures(QStringList& names, const QString& folder, const QString& pattern, int limit)
{
    const int room = limit - static_cast<int>(names.size());
    if (room <= 0) {
        return;
    }
    // The card back may be among the found names, in each of its eight
    // spellings, and the search must only stop once the list itself is full.
    constexpr int kCardBackSpellings = 8;
    const int ask = room < std::numeric_limits<int>::max() - kCardBackSpellings ? room + kCardBackSpellings : room;
    for (const QString& name : files::list(folder, pattern, ask)) {
        if (IsCardBackName(name)) {
            continue;
        }
        if (names.size() >= limit) {
            break;
        }
        names.append(name);
    }
}

}  // namespace

bool IsCardBackName(const QString& name)
{
    return name.compare(QLatin1String("1.jpg"), Qt::CaseInsensitive) == 0;
}

QStringList ListPictures(const QString& folder, int limit)
{
    QStringList names;
    appendPictures(names, folder, QStringLiteral("*.jpg"), limit);
    appendPictures(names, folder, QStringLiteral("*.bmp"), limit);
    return names;
}

}  // namespace zk
