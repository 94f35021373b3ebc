// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WriteProblem.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace zk {

namespace {

// Shown as the system writes paths ("C:\\Игры" on Windows).
QString quotedPath(const QString& path)
{
    return QStringLiteral("«") + QDir::toNativeSeparators(path) + QStringLiteral("»");
}

}  // namespace

QString FolderWriteProblem(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("папки %1 нет").arg(quotedPath(folder));
    if (!info.isDir())
        return QStringLiteral("%1 не папка").arg(quotedPath(folder));
    if (!info.isWritable())
        return QStringLiteral("в папку %1 нельзя записывать: она только для чтения").arg(quotedPath(folder));
    return {};
}

QString FileWriteProblem(const QString& path, qint64 needed, const QString& fallback)
{
    const QFileInfo file(path);
    if (const QString problem = FolderWriteProblem(file.absolutePath()); !problem.isEmpty())
        return problem;
    if (file.isDir())
        return QStringLiteral("на месте файла лежит папка");
    if (file.exists() && !file.isWritable())
        return QStringLiteral("файл только для чтения");
    // A little room is kept for the file system's own bookkeeping.
    const QStorageInfo storage(file.absolutePath());
    if (storage.isValid() && storage.bytesAvailable() < needed + 64 * 1024)
        return kDiskFullText;
    return fallback;
}

}  // namespace zk
