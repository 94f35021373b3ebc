// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file as it is now: its path with its size and modification time. A file
// replaced under the same name (a damaged picture the parent put right) gets
// another stamp, so what was decided of the old file does not stick to it.
#include <QDateTime>
#include <QFileInfo>
#include <QString>

namespace zk {

// The path alone when nothing is there.
inline QString FileStamp(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return path;
    return QStringLiteral("%1\n%2\n%3").arg(path).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

}  // namespace zk
