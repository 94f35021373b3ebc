// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Windows side of platform/System.h: drive letters, the user's Documents
// and local application data, the Recycle Bin, named pipes and Win32 files.
#include "platform/System.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include "platform/Files.h"

namespace zk::os {

namespace {

std::wstring nativePath(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// `text` in the ANSI code page, or nothing when that page lacks a letter of it.
QByteArray inAnsiCodePage(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    if (wide.empty())
        return QByteArray();
    BOOL lossy = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), int(wide.size()), nullptr, 0,
                                         nullptr, &lossy);
    if (size <= 0 || lossy)
        return QByteArray();
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), int(wide.size()), bytes.data(), size, nullptr,
                        &lossy);
    return lossy ? QByteArray() : bytes;
}

// FILETIME counts 100 ns steps.
qint64 fileTimeNs(const FILETIME& t) { return ((qint64(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 100; }

FileStamp windowsStampOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {qint64(info.dwVolumeSerialNumber), (qint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
            (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow, fileTimeNs(info.ftLastWriteTime),
            fileTimeNs(info.ftCreationTime)};
}

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle()
    {
        if (h_ != INVALID_HANDLE_VALUE)
            CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// Opens for reading (or, with `access` 0, only for its facts) and lets other
// programs read, write, rename and delete the file meanwhile.
HANDLE openShared(const QString& path, DWORD access)
{
    return CreateFileW(nativePath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

QList<Volume> Volumes()
{
    QList<Volume> volumes;
    for (const QFileInfo& drive : QDir::drives()) {
        const QString root = drive.absoluteFilePath();  // "C:/"
        const QStorageInfo info(root);
        // An empty card reader or CD drive has a letter but nothing to open.
        if (!info.isValid() || !info.isReady())
            continue;
        const QString name = info.displayName();
        QString label = QDir::toNativeSeparators(root);
        if (!name.isEmpty() && name != root && name != label)
            label += QStringLiteral("  (") + name + u')';
        volumes.append({root, label});
    }
    return volumes;
}

QString UserTag()
{
    // The name may hold any letters; pipe and file names get a short hash.
    const QByteArray user = qEnvironmentVariable("USERNAME").toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha256).toHex().left(8));
}

QString RuntimeFolder() { return QDir::tempPath(); }

QString LocalSocketName(const QString&, const QString& baseName) { return baseName; }

QString OwnProgramFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return QString();
    return files::join(documents, QStringLiteral("Зорилка"));
}

QByteArray NarrowPath(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (const QByteArray ansi = inAnsiCodePage(native); !ansi.isEmpty())
        return ansi;
    const std::wstring wide = native.toStdWString();
    const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (size == 0)
        return QByteArray();
    std::wstring shortPath(size, L'\0');
    const DWORD written = GetShortPathNameW(wide.c_str(), shortPath.data(), size);
    if (written == 0 || written >= size)
        return QByteArray();
    shortPath.resize(written);
    return inAnsiCodePage(QString::fromStdWString(shortPath));
}

QString ThumbnailRoot()
{
    // %LOCALAPPDATA%: this user's data that does not roam with the profile.
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (local.isEmpty() || QDir::isRelativePath(local))
        return QString();
    return QDir(local).filePath(QStringLiteral("zorilka/thumbnails"));
}

bool MoveToTrash(const QString& path, QString* inTrash)
{
    QString where;
    if (QFile::moveToTrash(path, &where)) {
        if (inTrash)
            *inTrash = where;
        return true;
    }
    if (!QFileInfo::exists(path))
        return false;
    // The shell's older call: it does not tell where the file went.
    std::wstring from = nativePath(QFileInfo(path).absoluteFilePath());
    from.push_back(L'\0');  // the list ends with two zeros
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    if (SHFileOperationW(&op) != 0 || op.fAnyOperationsAborted || QFileInfo::exists(path))
        return false;
    if (inTrash)
        inTrash->clear();
    return true;
}

ReadOutcome ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, FileStamp* stamp)
{
    if (QFileInfo(path).isDir())
        return ReadOutcome::Absent;
    Handle file(openShared(path, GENERIC_READ));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadOutcome::Absent
                                                                               : ReadOutcome::Unreadable;
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return ReadOutcome::NotRegular;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info))
        return ReadOutcome::Unreadable;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return ReadOutcome::Absent;
    *stamp = windowsStampOf(info);
    if (stamp->size > maxBytes)
        return ReadOutcome::TooLarge;
    // The file may grow while it is read: one byte beyond the bound tells.
    bytes->resize(qsizetype(stamp->size) + 1);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes->size()) {
            if (got > maxBytes)
                return ReadOutcome::TooLarge;
            bytes->resize(std::min<qsizetype>(got * 2, maxBytes + 1));
        }
        const DWORD want = DWORD(std::min<qsizetype>(bytes->size() - got, 1 << 30));
        DWORD n = 0;
        if (!ReadFile(file.get(), bytes->data() + got, want, &n, nullptr))
            return ReadOutcome::Unreadable;
        if (n == 0)
            break;
        got += n;
    }
    bytes->resize(got);
    return ReadOutcome::Ok;
}

std::optional<FileStamp> StampOfRegularFile(const QString& path)
{
    Handle file(openShared(path, 0));
    if (!file.valid())
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return windowsStampOf(info);
}

int OpenRegularFile(const QString& path, bool append)
{
    // Others may delete the file while it is open (a lock file is removed
    // by its holder while another copy waits on it). Append data without
    // write data: the system puts every write at the end.
    const HANDLE h = CreateFileW(nativePath(path).c_str(), append ? GENERIC_READ | FILE_APPEND_DATA : GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 append ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(h);
        return -1;
    }
    const int fd = _open_osfhandle(intptr_t(h), append ? _O_APPEND | _O_BINARY : _O_RDONLY | _O_BINARY);
    if (fd < 0)
        CloseHandle(h);
    return fd;
}

std::optional<FileStamp> StampOfOpenFile(int fd)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &info))
        return std::nullopt;
    return windowsStampOf(info);
}

bool TryLockFile(int fd)
{
    OVERLAPPED whole{};
    return LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                      0, MAXDWORD, MAXDWORD, &whole);
}

void UnlockFile(int fd)
{
    OVERLAPPED whole{};
    UnlockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), 0, MAXDWORD, MAXDWORD, &whole);
}

// Windows copies a file whole (CopyFileEx) but has no copy between two open
// files: the caller reads and writes.
KernelCopy CopyInKernel(int, int, qint64) { return {KernelCopy::Outcome::Unsupported, 0}; }

}  // namespace zk::os
