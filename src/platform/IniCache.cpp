// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniCache.h"

#include "platform/Failure.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zk::inicache {

namespace {

// Settings files are a few kilobytes; a bound keeps an endless or huge file
// (a link to /dev/zero, a disk image renamed) from taking the machine.
constexpr qint64 kMaxFileBytes = 64ll * 1024 * 1024;

// One version of a file on disk: a rewrite in place changes the size or a
// time, a replacement by rename the inode.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const struct stat& st)
{
    return {st.st_dev, st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

// Reads the regular file at `path` whole. Never blocks on a pipe or device
// and never reads more than the bound. A folder counts as absent.
ReadOutcome readRegularFile(const QString& path, QByteArray* bytes, Stamp* stamp)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Absent : ReadOutcome::Unreadable;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return ReadOutcome::Unreadable;
    if (S_ISDIR(st.st_mode))
        return ReadOutcome::Absent;
    if (!S_ISREG(st.st_mode))
        return ReadOutcome::NotRegular;
    if (st.st_size > kMaxFileBytes)
        return ReadOutcome::TooLarge;
    *stamp = stampOf(st);
    // The file may grow while it is read: one byte beyond the bound tells.
    bytes->resize(qsizetype(st.st_size) + 1);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes->size()) {
            if (got > kMaxFileBytes)
                return ReadOutcome::TooLarge;
            bytes->resize(std::min<qsizetype>(got * 2, kMaxFileBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes->data() + got, size_t(bytes->size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadOutcome::Unreadable;
        if (n == 0)
            break;
        got += n;
    }
    bytes->resize(got);
    return ReadOutcome::Ok;
}

}  // namespace

[[noreturn]] void throwUnableToRead(const QString& path, ReadOutcome outcome)
{
    QString reason = QStringLiteral("the file cannot be read");
    if (outcome == ReadOutcome::NotRegular)
        reason = QStringLiteral("not a regular file");
    else if (outcome == ReadOutcome::TooLarge)
        reason = QStringLiteral("larger than %1 MB").arg(kMaxFileBytes / (1024 * 1024));
    throw Failure(QStringLiteral("Unable to read %1: %2").arg(path, reason));
}

namespace {

// Parsed files by path, each valid for one Stamp, so that the forty reads of
// a load cost one parse while any change on disk is seen by the next read.
class ParsedCache {
public:
    static ParsedCache& instance()
    {
        static ParsedCache cache;
        return cache;
    }

    // The parsed content of the file at `path` as it is on disk now; null when
    // there is no file (or a folder). Throws Failure for anything else that
    // cannot be read.
    std::shared_ptr<const initext::ParsedIni> get(const QString& path)
    {
        if (auto kept = current(path))
            return kept;
        QByteArray bytes;
        Stamp stamp;
        const ReadOutcome outcome = readRegularFile(path, &bytes, &stamp);
        if (outcome == ReadOutcome::Absent)
            return nullptr;
        if (outcome != ReadOutcome::Ok)
            throwUnableToRead(path, outcome);
        Entry entry{stamp, QDateTime::currentMSecsSinceEpoch(), initext::parseIni(std::move(bytes))};
        QMutexLocker lock(&mutex_);
        if (entries_.size() >= kMaxEntries && !entries_.contains(path))
            entries_.erase(entries_.begin());
        entries_.insert(path, entry);
        return entry.parsed;
    }

    // The parsed content kept of the file at `path` when it is still the file
    // on disk; null otherwise. Never reads the file.
    std::shared_ptr<const initext::ParsedIni> current(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return nullptr;
        QMutexLocker lock(&mutex_);
        const auto it = entries_.find(path);
        if (it != entries_.end() && it->stamp == stampOf(st) && trusted(*it))
            return it->parsed;
        return nullptr;
    }

    void forget(const QString& path)
    {
        QMutexLocker lock(&mutex_);
        entries_.remove(path);
    }

private:
    struct Entry {
        Stamp stamp;
        qint64 readAtMs = 0;
        std::shared_ptr<const initext::ParsedIni> parsed;
    };
    static constexpr qsizetype kMaxEntries = 8;
    // Another program may rewrite a file within the resolution of its time
    // stamps (two seconds on a memory stick) keeping its size: a small file
    // that changed that recently is read again, which costs little.
    static bool trusted(const Entry& e)
    {
        constexpr qint64 kSmallBytes = 256 * 1024;
        return e.stamp.size > kSmallBytes || e.stamp.modifiedNs / 1'000'000 + 2000 < e.readAtMs;
    }

    QMutex mutex_;
    QHash<QString, Entry> entries_;
};

}  // namespace

ReadOutcome readWhole(const QString& path, QByteArray* bytes)
{
    Stamp stamp;
    return readRegularFile(path, bytes, &stamp);
}

std::shared_ptr<const initext::ParsedIni> parsed(const QString& path)
{
    return ParsedCache::instance().get(path);
}

std::shared_ptr<const initext::ParsedIni> keptIfCurrent(const QString& path)
{
    return ParsedCache::instance().current(path);
}

void forget(const QString& path)
{
    ParsedCache::instance().forget(path);
}

}  // namespace zk::inicache
