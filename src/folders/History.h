// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The history of games played and the names it keeps: folder names relative
// to the program folder, always written with "/" by this program. Entries
// loaded from a file written by another installation may hold "\"; the two
// separators name the same folder.
#include <QString>

#include "folders/HistoryList.h"

namespace zk {

// True when both names are the same folder: equal letter for letter (case
// respected) once "\" is read as "/".
bool SameFolderName(const QString& a, const QString& b);

// Move-to-front: an entry naming the same folder moves to the front (the
// entries before it move down by one); an unknown name pushes every entry
// down, dropping the last. The front entry takes `name` as given, so an entry
// with "\" is rewritten with "/". An empty name changes nothing. The name
// becomes the most recent of the history's unsaved folders.
void AddToHistory(HistoryList& history, const QString& name);

// The part of `gameFolder` after `programFolder` + "/" when the game folder
// lies inside the program folder, with "/" separators and no trailing one;
// empty otherwise (also for the program folder itself). Either path may use
// "\" as separator.
QString RelativeFolderName(const QString& programFolder, const QString& gameFolder);

// How the program-wide settings keep a folder: its name relative to the
// program folder when it lies inside it, so that a copied program folder
// plays (and writes records into) its own folders; else its full path.
QString StoredFolderName(const QString& programFolder, const QString& folder);
// The folder a stored text names: a relative name lies in the program folder;
// a full path (older versions stored every folder so) is taken as it is,
// unless it names a folder inside another program folder (one with its own
// "1/sys.ini") and this program folder has a folder of the same name: then
// it is this one's (a program folder copied from an older version).
QString FolderFromStored(const QString& programFolder, const QString& stored);
// A history entry as read: a full path inside the program folder, or one that
// FolderFromStored takes as this program folder's, becomes its relative
// name; anything else stays as stored.
QString HistoryNameFromStored(const QString& programFolder, const QString& stored);

}  // namespace zk
