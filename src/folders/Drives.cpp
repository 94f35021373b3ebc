// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folders/Drives.h"

#include <QDir>

#include "platform/System.h"

namespace zk {

namespace {

// A root ends with "/" only when it is one ("/", "C:/").
bool holds(const QString& root, const QString& folder)
{
    if (root.endsWith(u'/'))
        return folder.startsWith(root) || folder + u'/' == root;
    return folder == root || folder.startsWith(root + u'/');
}

}  // namespace

QList<Drive> MountedDrives()
{
    QList<Drive> drives;
    for (const os::Volume& v : os::Volumes())
        drives.append({v.root, v.label});
    return drives;
}

int DriveIndexOf(const QList<Drive>& drives, const QString& folder)
{
    const QString f = QDir::cleanPath(folder);
    int best = -1;
    for (int i = 0; i < drives.size(); ++i)
        if (holds(drives[i].root, f) && (best < 0 || drives[i].root.size() > drives[best].root.size()))
            best = i;
    return best;
}

}  // namespace zk
