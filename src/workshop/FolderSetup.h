// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a parent sets for the whole folder in the workshop: its caption
// (Description) and the memory game's grid size, kept in the folder's
// settings file through the settings store as the settings dialog keeps them,
// and its card back "1.jpg".
#include <QString>

#include "workshop/PictureImport.h"

namespace zk {

struct FolderSetup {
    QString description;
    int grid = 0;  // index into GridSizes()
};

// The folder's caption and grid size as its settings file holds them (the
// defaults when it has none). Throws Failure on an unreadable settings file.
FolderSetup ReadFolderSetup(const QString& programFolder, const QString& folder);

// Stores both in the folder's settings file (made with the folder when
// missing) as the settings dialog saves a folder: every folder key is
// written, and the program-wide keys keep the values they have. Throws
// Failure when the write fails.
void WriteFolderSetup(const QString& programFolder, const QString& folder, const FolderSetup& setup);

struct CardBackChoice {
    enum class Kind { BuiltIn, FolderPicture, Drawn } kind = Kind::BuiltIn;
    QString picture;  // for FolderPicture: its file name in the folder
    int drawn = 0;    // for Drawn: which of the program's backs
};

// The path of the folder's card back, letter case aside; empty when it has none.
QString CardBackPath(const QString& folder);

// Makes the choice the folder's "1.jpg": a folder picture's copy (a JPEG
// keeps its bytes), a drawn back, or, for BuiltIn, no file, so the game's
// own back applies. A back it replaces goes to the trash. Returns an error
// text in Russian; empty on success.
QString SetCardBack(const QString& folder, const CardBackChoice& choice, const PictureMaker& maker);

}  // namespace zk
