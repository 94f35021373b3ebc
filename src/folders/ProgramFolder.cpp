// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folders/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/Ini.h"

namespace zk {

namespace {

const QString kCommon = QStringLiteral("1");

// The same folder however it is spelled (a symbolic link, a trailing "/").
bool samePlace(const QString& a, const QString& b)
{
    const auto real = [](const QString& p) {
        const QString c = QFileInfo(p).canonicalFilePath();
        return c.isEmpty() ? QDir::cleanPath(p) : c;
    };
    return real(a) == real(b);
}

void makeDir(const QString& path)
{
    if (!QDir().mkpath(path))
        throwUnableToWrite(path);
}

// Copies the visible files and folders below `from` into `to`, keeping every
// file `to` already has.
void copyTree(const QString& from, const QString& to, const QString& skip = QString())
{
    makeDir(to);
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.fileName() == skip)
            continue;
        const QString dest = files::join(to, e.fileName());
        if (e.isDir())
            copyTree(e.filePath(), dest);
        else if (!QFileInfo::exists(dest) && !QFile::copy(e.filePath(), dest))
            throwUnableToWrite(dest);
    }
}

// A folder path stored in the demo's settings, as it reads in the copy: one
// inside `demo` becomes relative, so that it names the copy's own folder; a
// relative one already does; any other stays.
QString movedInto(const QString& value, const QString& demo)
{
    const QString v = QDir::fromNativeSeparators(value);
    if (QDir::isRelativePath(v))
        return value;
    for (const QString& root : {QDir::cleanPath(demo), QFileInfo(demo).canonicalFilePath()}) {
        if (!root.isEmpty() && v.startsWith(root + u'/'))
            return v.mid(root.size() + 1);
    }
    return value;
}

}  // namespace

bool IsProgramFolder(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(files::join(folder, kCommon)).isDir();
}

ProgramFolderChoice ChooseProgramFolder(const StartPlace& place)
{
    if (place.argument)
        return {*place.argument, false};
    if (!samePlace(place.workingDir, place.homeDir) && IsProgramFolder(place.workingDir))
        return {place.workingDir, false};
    return {place.dataDir, true};
}

QString DemoFolderFor(const QString& executableDir)
{
    for (const char* rel : {"../share/zorilka/demo", "demo"}) {
        const QString demo = QDir::cleanPath(files::join(executableDir, QString::fromLatin1(rel)));
        if (IsProgramFolder(demo))
            return demo;
    }
    return {};
}

bool FillProgramFolder(const QString& target, const QString& demo, const StoredKey& lastFolder)
{
    if (IsProgramFolder(target))
        return false;
    const QString common = files::join(target, kCommon);
    if (!IsProgramFolder(demo)) {
        // An empty common folder still gives the settings a place.
        makeDir(common);
        return true;
    }
    copyTree(demo, target, kCommon);

    const QString part = common + QStringLiteral(".part");
    QDir(part).removeRecursively();
    copyTree(files::join(demo, kCommon), part);
    IniFile settings(files::join(part, QStringLiteral("sys.ini")));
    const QString last = settings.read(lastFolder.section, lastFolder.key, lastFolder.missing);
    if (last != lastFolder.missing && !last.isEmpty()) {
        const QString moved = movedInto(last, demo);
        if (moved != last)
            settings.write(lastFolder.section, lastFolder.key, moved);
    }
    if (!QDir().rename(part, common))
        throwUnableToWrite(common);
    return true;
}

}  // namespace zk
