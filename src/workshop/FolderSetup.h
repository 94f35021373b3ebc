// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a parent sets for the whole folder in the workshop: its caption
// (Description) and the memory game's grid size, kept in the folder's
// settings file through the settings store as the settings dialog keeps them,
// and its card back "1.jpg".
#include <QList>
#include <QString>
#include <QStringList>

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

// A card back the parent may give the folder: the folder's own back as it is
// (Keep), the game's back (BuiltIn: no file), a picture of the folder, or one
// of the program's drawn backs.
struct CardBackChoice {
    enum class Kind { Keep, BuiltIn, FolderPicture, Drawn } kind = Kind::BuiltIn;
    QString picture;  // for FolderPicture: its file name in the folder
    int drawn = 0;    // for Drawn: which of the program's backs
    QString caption{};  // what the window's choice says
};

// What the window's card-back choice offers, in order: the folder's own back
// when `hasOwnBack`, the game's back, each drawn back (`drawnBacks`: their
// names in the maker's order), each picture of the folder (`pictures`: file
// names, in the grid's order).
QList<CardBackChoice> CardBackChoices(bool hasOwnBack, const QStringList& drawnBacks, const QStringList& pictures);

// The path of the folder's card back, letter case aside; empty when it has none.
QString CardBackPath(const QString& folder);

// Makes the choice the folder's "1.jpg": a folder picture's copy (a JPEG
// keeps its bytes), a drawn back, or, for BuiltIn, no file, so the game's
// own back applies. A back it replaces goes to the trash. Returns an error
// text in Russian; empty on success. Keep changes nothing.
QString SetCardBack(const QString& folder, const CardBackChoice& choice, const PictureMaker& maker);

}  // namespace zk
