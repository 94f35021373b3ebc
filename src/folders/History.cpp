// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folders/History.h"

#include "platform/Files.h"

namespace zk {

namespace {
QString withSlashes(QString path)
{
    return path.replace(u'\\', u'/');
}
}  // namespace

bool SameFolderName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    return withSlashes(a) == withSlashes(b);
}

void AddToHistory(HistoryList& history, const QString& name)
{
    if (name.isEmpty())
        return;
    int found = HistoryList::Size - 1;  // unknown: the last entry is dropped
    for (int i = 0; i < HistoryList::Size; ++i) {
        if (SameFolderName(history.at(i), name)) {
            found = i;
            break;
        }
    }
    for (int i = found; i > 0; --i)
        history.set(i, history.at(i - 1));
    history.set(0, name);
    for (qsizetype i = history.unsaved().size() - 1; i >= 0; --i)
        if (SameFolderName(history.unsaved()[i], name))
            history.dropUnsaved(i);
    history.noteUnsaved(name);
}

QString RelativeFolderName(const QString& programFolder, const QString& gameFolder)
{
    QString prefix = withSlashes(programFolder);
    if (!prefix.endsWith(u'/'))
        prefix += u'/';
    const QString game = withSlashes(gameFolder);
    if (!game.startsWith(prefix))
        return {};
    QString rel = game.mid(prefix.size());
    while (rel.endsWith(u'/'))
        rel.chop(1);
    return rel;
}

namespace {

// "/x", "\\server\x" and "C:\x" (as a Windows installation stores it).
bool isFullPath(const QString& stored)
{
    if (stored.startsWith(u'/') || stored.startsWith(u'\\'))
        return true;
    return stored.size() >= 2 && stored[0].isLetter() && stored[1] == u':';
}

// The name below `programFolder` of the folder `stored` names inside another
// program folder (an ancestor with its own "1/sys.ini"), when this program
// folder has a folder of that name too; else empty. A program folder copied
// from an older version holds full paths into the one it was copied from,
// and would otherwise play, and write records into, the original's folders.
QString OwnCounterpart(const QString& programFolder, const QString& stored)
{
    const QString path = withSlashes(stored);
    for (qsizetype cut = path.lastIndexOf(u'/'); cut > 0; cut = path.lastIndexOf(u'/', cut - 1)) {
        const QString other = path.left(cut);
        if (!files::fileExists(files::join(other, QStringLiteral("1/sys.ini"))))
            continue;
        QString rel = path.mid(cut + 1);
        while (rel.endsWith(u'/'))
            rel.chop(1);
        if (!rel.isEmpty() && files::dirExists(files::join(programFolder, rel)))
            return rel;
        return {};
    }
    return {};
}

}  // namespace

QString StoredFolderName(const QString& programFolder, const QString& folder)
{
    const QString rel = RelativeFolderName(programFolder, folder);
    return rel.isEmpty() ? folder : rel;
}

QString FolderFromStored(const QString& programFolder, const QString& stored)
{
    if (stored.isEmpty())
        return stored;
    if (isFullPath(stored)) {
        const QString own = RelativeFolderName(programFolder, stored).isEmpty() ? OwnCounterpart(programFolder, stored)
                                                                             : QString();
        return own.isEmpty() ? stored : files::join(programFolder, own);
    }
    return files::join(programFolder, withSlashes(stored));
}

QString HistoryNameFromStored(const QString& programFolder, const QString& stored)
{
    if (!isFullPath(stored))
        return stored;
    QString rel = RelativeFolderName(programFolder, stored);
    if (rel.isEmpty())
        rel = OwnCounterpart(programFolder, stored);
    return rel.isEmpty() ? stored : rel;
}

}  // namespace zk
