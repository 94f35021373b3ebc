// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which folders the program plays from. Paths use "/" and are absolute.
#include <QString>

#include "platform/Files.h"

namespace zk {

struct FolderState {
    QString ProgramFolder;   // the start directory; never changes during a run
    QString GameFolder;      // the folder of the current or next game
    QString PendingFolder;   // chosen by a folder button; the next game start takes it over

    QString CommonFolder() const { return files::join(ProgramFolder, QStringLiteral("1")); }
    QString ProgramSettingsFile() const { return files::join(CommonFolder(), QStringLiteral("sys.ini")); }
    QString FolderSettingsFile() const { return files::join(GameFolder, QStringLiteral("sys.ini")); }

    // Program folder as given, game folder the common folder, nothing pending.
    static FolderState startingIn(const QString& programFolder)
    {
        FolderState f;
        f.ProgramFolder = programFolder;
        f.GameFolder = f.CommonFolder();
        return f;
    }
};

}  // namespace zk
