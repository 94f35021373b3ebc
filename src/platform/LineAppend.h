#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Appending whole lines to a text file that several copies of the program may
// write at once (a journal on a shared program folder), and the quick lock
// such files use.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace zk {

// An exclusive lock of the operating system on an open file (flock, or
// LockFileEx on Windows), released with the lock or when the process ends,
// however it ends: no lock file is made, flushed or left behind, so it costs
// far less than a SettingsFileLock. Only for files that older versions of
// the program never write (they know only the SettingsFileLock).
class QuickFileLock {
public:
    // Takes the lock on `file` (open), waiting at most `waitMs` while another
    // copy holds it; held() says whether it was taken. Never throws.
    explicit QuickFileLock(QFile& file, int waitMs = 2000);
    ~QuickFileLock();
    QuickFileLock(const QuickFileLock&) = delete;
    QuickFileLock& operator=(const QuickFileLock&) = delete;
    bool held() const { return held_; }

private:
    QFile& file_;
    bool held_ = false;
};

// Appends `line` (ending in '\n') to `path`, creating the file with `header`
// (ending in '\n') first when it is absent or empty. Holds a QuickFileLock on
// the file and writes the line with one write at the file's end, so two
// copies never interleave their lines. A file whose last line was torn (a
// copy killed mid-write) gets a '\n' first, so the torn line stays a line of
// its own and the new one is whole. Throws Failure("Unable to write to
// <path>") when the file cannot be written.
void AppendLine(const QString& path, const QByteArray& header, const QByteArray& line);

// The first line of `path` without its '\n' (at most `limit` bytes), empty
// when the file is absent, empty or unreadable.
QByteArray FirstLineOf(const QString& path, int limit = 4096);
// The last `limit` bytes of `path` (all of a shorter file), empty when the
// file is absent or unreadable.
QByteArray LastBytesOf(const QString& path, qint64 limit);

}  // namespace zk
