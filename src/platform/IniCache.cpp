// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniCache.h"

#include "platform/Failure.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>

#include <optional>

namespace zk::inicache {

namespace {

// Settings files are a few kilobytes; a bound keeps an endless or huge file
// (a link to /dev/zero, a disk image renamed) from taking the machine.
constexpr qint64 kMaxFileBytes = 64ll * 1024 * 1024;

using Stamp = os::FileStamp;

// Reads the regular file at `path` whole. Never blocks on a pipe or device
// and never reads more than the bound. A folder counts as absent.
ReadOutcome readRegularFile(const QString& path, QByteArray* bytes, Stamp* stamp)
{
    return os::ReadRegularFile(path, kMaxFileBytes, bytes, stamp);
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
        const std::optional<Stamp> stamp = os::StampOfRegularFile(path);
        if (!stamp)
            return nullptr;
        QMutexLocker lock(&mutex_);
        const auto it = entries_.find(path);
        if (it != entries_.end() && it->stamp == *stamp && trusted(*it))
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
