// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Linux side of platform/System.h: freedesktop places and POSIX files.
#include "platform/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Files.h"

namespace zk::os {

namespace {

// Keeps a mount only when it is valid and ready, is not a squashfs or iso9660 image or anything
// under /snap/, and its device name starts with /dev/; a mount whose device is not a /dev/ node is
// left out.
bool isDiskVolume(const QStorageInfo& v)
{
    if (!v.isValid() || !v.isReady())
        return false;
    const QByteArray type = v.fileSystemType();
    // Snap packages and live images mount read-only images; they hold no games.
    if (type == "squashfs" || type == "iso9660" || v.rootPath().startsWith(QStringLiteral("/snap/")))
        return false;
    return v.device().startsWith("/dev/");
}

// Each time becomes whole nanoseconds: tv_sec 2 with tv_nsec 500 gives 2000000500.
FileStamp linuxStampOf(const struct stat& st)
{
    return {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

}  // namespace

// The root comes first, then home unless home is "/", then the other disk mounts sorted by root
// path. Root and home are skipped in the loop so neither is listed twice.
QList<Volume> Volumes()
{
    QList<Volume> volumes{{QStringLiteral("/"), QStringLiteral("/")}};
    const QString home = QDir::cleanPath(QDir::homePath());
    if (home != QStringLiteral("/"))
        volumes.append({home, home + QStringLiteral("  (домашняя папка)")});
    QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    std::sort(mounted.begin(), mounted.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    for (const QStorageInfo& v : mounted) {
        const QString root = QDir::cleanPath(v.rootPath());
        if (!isDiskVolume(v) || root == QStringLiteral("/") || root == home)
            continue;
        const QString name = v.displayName();
        // The label is the bare root when the display name is empty or equals the root, else for
        // instance "/media/usb  (USB)".
        volumes.append({root, name.isEmpty() || name == root ? root : root + QStringLiteral("  (") + name + u')'});
    }
    return volumes;
}

// The numeric user id, such as "1000".
QString UserTag() { return QString::number(::getuid()); }

QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR is used only when it is set, is a folder and is writable; otherwise the
    // temporary folder is used.
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        return runtime;
    return QDir::tempPath();
}

QString LocalSocketName(const QString& runtimeFolder, const QString& baseName)
{
    return files::join(runtimeFolder, baseName);
}

QString OwnProgramFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QByteArray NarrowPath(const QString& path) { return QFile::encodeName(path); }

QString ThumbnailRoot()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // An empty or relative cache location gives an empty string, meaning no thumbnail folder.
    if (cache.isEmpty() || QDir::isRelativePath(cache))
        return QString();
    return QDir(cache).filePath(QStringLiteral("thumbnails"));
}

bool MoveToTrash(const QString& path, QString* inTrash)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The trash is only tried once the Trash folder under the data location exists or can be made.
    if (data.isEmpty() || !QDir().mkpath(data + QStringLiteral("/Trash")))
        return false;
    QString where;
    if (!QFile::moveToTrash(path, &where))
        return false;
    // A reported place that is not absolute is not accepted: the file is renamed back to its old
    // path and the call fails.
    if (!QFileInfo(where).isAbsolute()) {
        QFile::rename(where, path);
        return false;
    }
    if (inTrash)
        *inTrash = where;
    return true;
}

ReadOutcome ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, FileStamp* stamp)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the file's type is then
    // checked on the open descriptor.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Absent : ReadOutcome::Unreadable;
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return ReadOutcome::Unreadable;
    // A folder counts as Absent, not as an irregular file.
    if (S_ISDIR(st.st_mode))
        return ReadOutcome::Absent;
    if (!S_ISREG(st.st_mode))
        return ReadOutcome::NotRegular;
    // The size is checked before anything is read.
    if (st.st_size > maxBytes)
        return ReadOutcome::TooLarge;
    *stamp = linuxStampOf(st);
    // The file may grow while it is read: one byte beyond the bound tells.
    bytes->resize(qsizetype(st.st_size) + 1);
    qsizetype got = 0;
    for (;;) {
        // A full buffer past maxBytes means the file grew beyond the bound. With maxBytes 100 and
        // size 10, the buffer starts at 11, grows to min(22, 101) = 22 and so on up to 101; once
        // 101 bytes are read the result is TooLarge.
        if (got == bytes->size()) {
            if (got > maxBytes)
                return ReadOutcome::TooLarge;
            bytes->resize(std::min<qsizetype>(got * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes->data() + got, size_t(bytes->size() - got));
        // An interrupted read is simply retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadOutcome::Unreadable;
        if (n == 0)
            break;
        got += n;
    }
    // Trims to what was read, which is shorter than the stat size if the file shrank meanwhile.
    bytes->resize(got);
    return ReadOutcome::Ok;
}

std::optional<FileStamp> StampOfRegularFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file gets a stamp.
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return linuxStampOf(st);
}

int OpenRegularFile(const QString& path, bool append)
{
    // Without O_NONBLOCK the open of a pipe waits for its other end, for
    // ever; the type is then looked at on what was opened, so nothing can
    // be put at the name between a look and the open.
    const QByteArray name = QFile::encodeName(path);
    // Append mode opens read-write and creates a missing file with 0666, narrowed by the umask.
    const int flags = (append ? O_RDWR | O_APPEND | O_CREAT : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const int fd = ::open(name.constData(), flags, 0666);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<FileStamp> StampOfOpenFile(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return linuxStampOf(st);
}

// LOCK_NB makes the call fail at once, instead of waiting, when another descriptor holds the lock.
bool TryLockFile(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

void UnlockFile(int fd) { ::flock(fd, LOCK_UN); }

KernelCopy CopyInKernel(int fromFd, int toFd, qint64 maxBytes)
{
    // With null offsets the copy uses and advances both files' own positions, moving at most
    // maxBytes.
    const ssize_t n = ::copy_file_range(fromFd, nullptr, toFd, nullptr, size_t(maxBytes), 0);
    if (n > 0)
        return {KernelCopy::Outcome::Copied, qint64(n)};
    if (n == 0)
        return {KernelCopy::Outcome::Ended, 0};
    // Errors meaning the call cannot be used for these files give Unsupported; lack of space,
    // quota or a read-only target gives DiskFull; anything else gives Failed.
    switch (errno) {
    case EXDEV:
    case ENOSYS:
    case EINVAL:
    case EOPNOTSUPP:
        return {KernelCopy::Outcome::Unsupported, 0};
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EFBIG:
        return {KernelCopy::Outcome::DiskFull, 0};
    default:
        return {KernelCopy::Outcome::Failed, 0};
    }
}

}  // namespace zk::os
