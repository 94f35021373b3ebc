// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The places the folder picker starts its folder tree from: the drives on
// Windows (C:\, D:\, a USB stick). Linux has no drive letters: the root file
// system, the user's home folder and every other mounted disk (a USB stick, a
// second partition) stand for them.
#include <QList>
#include <QString>

namespace zk {

struct Drive {
    QString root;   // absolute path with "/"; ends with "/" only for a root ("/", "C:/")
    QString label;  // what the drive list shows
};

// Linux: "/" first, then the home folder, then the other mounted disks by
// path; pseudo file systems and read-only images are left out. Windows: the
// drives that hold a medium, by letter.
QList<Drive> MountedDrives();

// The drive whose root holds `folder` most closely (the longest root that is
// `folder` or one of its ancestors); -1 when none does.
int DriveIndexOf(const QList<Drive>& drives, const QString& folder);

}  // namespace zk
