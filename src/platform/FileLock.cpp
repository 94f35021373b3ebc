// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileLock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include "platform/Files.h"
#include "platform/System.h"

namespace zk {

SettingsFileLock::SettingsFileLock(const QString& settingsFile, int waitMs) : lock_(LockFileOf(settingsFile))
{
    lock_.setStaleLockTime(StaleMs);
    // QLockFile's own wait sleeps 100 ms, then ever longer: a copy that
    // writes often would keep the other waiting for seconds. Short tries
    // with a little jitter keep the wait close to the other copy's write.
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (lock_.tryLock(0))
            return;
        // No lock can be made here (a read-only or missing folder): the write
        // itself will tell what is wrong.
        if (lock_.error() != QLockFile::LockFailedError)
            return;
        if (removeEmptyLock())
            continue;
        if (deadline.hasExpired()) {
            waitedOut_ = true;
            return;
        }
        QThread::usleep(500 + QRandomGenerator::global()->bounded(2500));
    }
}

bool SettingsFileLock::removeEmptyLock()
{
    qint64 pid = 0;
    QString host, program;
    if (lock_.getLockInfo(&pid, &host, &program))
        return false;
    const QFileInfo info(lock_.fileName());
    if (!info.exists() || info.lastModified().msecsTo(QDateTime::currentDateTime()) < EmptyLockMs)
        return false;
    // QLockFile still refuses while a live holder keeps its native lock.
    return lock_.removeStaleLockFile();
}

QString SettingsFileLock::LockFileOf(const QString& settingsFile)
{
    const QFileInfo info(settingsFile);
    const QString asGiven = info.path();
    const QString folder = files::resolveDir(asGiven);
    return files::join(folder.isEmpty() ? asGiven : folder, info.fileName().toLower() + QStringLiteral(".lock"));
}

QString SettingsFileLock::WaitedOutMessage()
{
    return QStringLiteral("Файл настроек занят другой копией программы дольше 2 секунд: записано без ожидания");
}

ProgramFolderLock::ProgramFolderLock(const QString& programFolder, const QString& runtimeFolder)
    : lockPath_(files::join(runtimeFolder.isEmpty() ? RuntimeFolder() : runtimeFolder,
                            NameFor(programFolder) + QStringLiteral(".lock"))),
      socketPath_(os::LocalSocketName(runtimeFolder.isEmpty() ? RuntimeFolder() : runtimeFolder,
                                      NameFor(programFolder) + QStringLiteral(".socket"))),
      lock_(lockPath_)
{
    // Held for hours: age never makes it stale, only a holder that is gone.
    lock_.setStaleLockTime(0);
}

bool ProgramFolderLock::tryTake() { return lock_.tryLock(0); }

bool ProgramFolderLock::takeOver()
{
    lock_.removeStaleLockFile();
    return lock_.tryLock(0);
}

QString ProgramFolderLock::CanonicalFolder(const QString& folder)
{
    QString rest;
    QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath()));
    while (!info.exists() && !info.isRoot()) {
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + u'/' + rest;
        info = QFileInfo(info.path());
    }
    const QString base = info.canonicalFilePath();
    return rest.isEmpty() ? base : files::join(base, rest);
}

QString ProgramFolderLock::NameFor(const QString& programFolder)
{
    const QByteArray hash =
        QCryptographicHash::hash(CanonicalFolder(programFolder).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("zorilka-%1-%2").arg(os::UserTag()).arg(QString::fromLatin1(hash.left(24)));
}

QString ProgramFolderLock::RuntimeFolder()
{
    return os::RuntimeFolder();
}

}  // namespace zk
