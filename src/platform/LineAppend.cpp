// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LineAppend.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

#include "platform/Failure.h"
#include "platform/System.h"

namespace zk {

QuickFileLock::QuickFileLock(QFile& file, int waitMs) : file_(file)
{
    const int fd = file.handle();
    if (fd < 0)
        return;
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (os::TryLockFile(fd)) {
            held_ = true;
            return;
        }
        if (deadline.hasExpired())
            return;
        QThread::usleep(200 + QRandomGenerator::global()->bounded(800));
    }
}

QuickFileLock::~QuickFileLock()
{
    if (held_ && file_.isOpen())
        os::UnlockFile(file_.handle());
}

void AppendLine(const QString& path, const QByteArray& header, const QByteArray& line)
{
    // Append mode: every write lands at the end of the file as it is then,
    // whatever another copy wrote since the open (where the system cannot say
    // so, the lock and the seek below do). Unbuffered: the line goes out in
    // one write, not in pieces a buffer cut.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        throwUnableToWrite(path);
    // Without the lock (another copy held it too long) the line is written
    // all the same: one write at the end of the file does not tear.
    const QuickFileLock lock(file);
    QByteArray bytes;
    const qint64 size = file.size();
    if (size == 0) {
        bytes = header;
    } else {
        char last = '\n';
        if (!file.seek(size - 1) || file.read(&last, 1) != 1)
            throwUnableToWrite(path);
        if (last != '\n')
            bytes = "\n";
    }
    bytes += line;
    if (!file.seek(file.size()) || file.write(bytes) != bytes.size())
        throwUnableToWrite(path);
}

QByteArray FirstLineOf(const QString& path, int limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = file.readLine(limit);
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

QByteArray LastBytesOf(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size > limit && !file.seek(size - limit))
        return {};
    return file.read(std::min(size, limit));
}

}  // namespace zk
