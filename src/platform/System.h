// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What differs between the systems the program runs on: where per-user files
// live, the drives a folder can be chosen from, the trash, the local socket's
// name and the plain read of a file. One adapter per system, chosen by the
// build (SystemLinux.cpp, SystemWindows.cpp); the rest of the program asks
// here and never tests which system it runs on.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace zk::os {

// A place the folder picker's tree starts from: a drive on Windows; the root
// file system, the home folder and each mounted disk on Linux.
struct Volume {
    QString root;   // absolute, with "/" separators and a trailing "/" only for a root
    QString label;  // what the drive list shows
};
// The volumes in the order the drive list shows them. Never throws.
QList<Volume> Volumes();

// Names this user in the names of per-user lock files and sockets.
QString UserTag();
// A folder of this user's for lock files and sockets of a running copy.
QString RuntimeFolder();
// The name a local server listens on for `baseName` in `runtimeFolder`: a
// socket file there on Linux; a named pipe (which has no folder) on Windows.
QString LocalSocketName(const QString& runtimeFolder, const QString& baseName);

// The user's own program folder: used when the program starts neither with a
// folder named nor inside a program folder. Empty when the system names none.
QString OwnProgramFolder();
// This user's persistent store of picture thumbnails (the "thumbnails" folder
// itself); empty when the system names no absolute place for it.
QString ThumbnailRoot();

// `path` as a C library's narrow file functions (fopen) take it: in the file
// system's encoding on Linux; on Windows in the ANSI code page, or as its
// short (8.3) form when the path has letters that code page lacks (a Cyrillic
// user name on an English Windows). Empty when there is no such form.
QByteArray NarrowPath(const QString& path);

// Moves `path` to the desktop's trash (the Recycle Bin on Windows), where the
// user can get it back; where it went in `inTrash` when the system tells.
// False, with the file where it was, when there is no trash to move it to.
bool MoveToTrash(const QString& path, QString* inTrash);

// One version of a file on disk: a rewrite in place changes the size or a
// time, a replacement by rename the file's identity.
struct FileStamp {
    qint64 device = 0;
    qint64 file = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

enum class ReadOutcome { Ok, Absent, NotRegular, TooLarge, Unreadable };

// Reads the regular file at `path` whole, at most `maxBytes`. Never blocks on
// a pipe or device. A folder counts as absent. Never throws.
ReadOutcome ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, FileStamp* stamp);
// The stamp of the regular file at `path`; none for anything else.
std::optional<FileStamp> StampOfRegularFile(const QString& path);

// Opens the regular file at `path` for QFile::open(int, ...) with
// QFileDevice::AutoCloseHandle: for reading, or, with `append`, for reading
// and appending (every write lands at the file's end as it is then), made
// when absent. Anything else at the name (a pipe, a device, a folder) is
// never waited on nor kept open: -1, as for a file that cannot be opened.
// Never throws.
int OpenRegularFile(const QString& path, bool append);
// The stamp of the open file `fd` (a QFile::handle()); none when the system
// cannot tell.
std::optional<FileStamp> StampOfOpenFile(int fd);

// Takes the system's exclusive lock on the whole open file `fd` (a
// QFile::handle()) without waiting: flock on Linux, LockFileEx on Windows.
// False when another process holds it. The lock ends with UnlockFile, the
// file's close or the process, however it ends. Never throws.
bool TryLockFile(int fd);
void UnlockFile(int fd);

// One step of a copy made by the system without the bytes passing through
// the program (copy_file_range on Linux).
struct KernelCopy {
    enum class Outcome {
        Copied,       // `bytes` (> 0) were copied; both files' positions moved on
        Ended,        // nothing left to read at the source's position
        Unsupported,  // not between these files or not on this system: copy by reading and writing
        DiskFull,     // the target's disk is full, over quota or read-only
        Failed,       // anything else (the source could not be read)
    };
    Outcome outcome = Outcome::Failed;
    qint64 bytes = 0;
};
// Copies at most `maxBytes` from the open file `fromFd` to the open file
// `toFd` at their positions. Never throws.
KernelCopy CopyInKernel(int fromFd, int toFd, qint64 maxBytes);

}  // namespace zk::os
