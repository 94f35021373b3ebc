// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SaveWhole.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace zk::files {

QString safeFileName(const QString& wanted, const QString& fallback)
{
    static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
    QString name = wanted;
    for (QChar& c : name) {
        if (kRefused.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'_';
    }
    name = name.trimmed();
    while (name.toUtf8().size() > 200)
        name.chop(1);
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    return name.isEmpty() ? fallback : name;
}

namespace {

// Why a write to `path` failed, in Russian.
QString writeFailure(const QFileDevice& file, const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QStorageInfo storage(folder);
    if (file.error() == QFileDevice::ResourceError ||
        (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < (1 << 16)))
        return QStringLiteral("на диске не хватает места");
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("папки «%1» нет").arg(QDir::toNativeSeparators(folder));
    if (info.isDir())
        return QStringLiteral("на этом месте папка");
    if (storage.isValid() && storage.isReadOnly())
        return QStringLiteral("диск только для чтения");
    return QStringLiteral("в папку «%1» нельзя записывать").arg(QDir::toNativeSeparators(folder));
}

}  // namespace

QString saveWhole(const QString& path, const std::function<QString(QIODevice& out)>& content)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return writeFailure(file, path);
    QString problem = content(file);
    // A write that a full disk refused may still have been counted as
    // written (the bytes waited in a buffer), and commit() would give the
    // file its name short of them: the file must hold every byte first.
    if (problem.isEmpty() && (!file.flush() || file.error() != QFileDevice::NoError || file.size() != file.pos()))
        problem = writeFailure(file, path);
    if (!problem.isEmpty()) {
        file.cancelWriting();
        return problem;
    }
    if (!file.commit())
        return writeFailure(file, path);
    return {};
}

}  // namespace zk::files
