// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which folder a run uses as its program folder, and the user's own program
// folder that an installed program fills with the demo folders on first start.
//
// A program folder is a folder that holds the common folder "1" (shared sounds
// and the program-wide settings). The home folder never counts as one: started
// from a desktop menu the working directory is the home folder, and the game
// must not spread its folders and settings there.
#include <QString>
#include <optional>

namespace zk {

bool IsProgramFolder(const QString& folder);

struct StartPlace {
    std::optional<QString> argument;  // the folder named on the command line
    QString workingDir;
    QString homeDir;
    QString dataDir;  // the user's own program folder (os::OwnProgramFolder)
};

struct ProgramFolderChoice {
    QString folder;
    bool own = false;  // the user's own folder: fill it when empty, say where it is
    bool operator==(const ProgramFolderChoice&) const = default;
};

// A named folder wins; else the working directory when it is a program folder
// other than the home folder; else the user's own folder.
ProgramFolderChoice ChooseProgramFolder(const StartPlace& place);

// The demo folders shipped with the program at `executableDir`: installed
// under <prefix>/share/zorilka/demo, or generated into the build tree
// ("demo" beside the executable). Empty when there are none.
QString DemoFolderFor(const QString& executableDir);

// Makes `target` a program folder with a copy of the program folder `demo`
// unless it already is one. Files already in `target` are kept. The common
// folder is copied last under a temporary name and renamed at the end, so an
// interrupted copy is redone at the next start. The last folder stored in the
// copy's program-wide settings is moved from `demo` into `target`. Returns
// false when there was nothing to do. Throws Failure when a copy or write
// fails.
//
// `lastFolder` says where the program-wide settings keep the last folder; the
// settings own that key, so the caller passes its place in.
struct StoredKey {
    QString section;
    QString key;
    QString missing;  // what a read of an absent key returns
};
bool FillProgramFolder(const QString& target, const QString& demo, const StoredKey& lastFolder);

}  // namespace zk
