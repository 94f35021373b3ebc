// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a name typed for a picture means to the games: the file name it gives,
// the word the word game will ask the child to build from it, and what keeps
// it from being a file name or from being spoken tile by tile.
#include <QString>

namespace zk {

// The longest file name a picture may get, in UTF-8 bytes; a Cyrillic letter
// takes two. File systems stop at 255, and a parent's copy to a memory card
// adds a folder to it.
inline constexpr int kMaxNameBytes = 200;

struct NameCheck {
    QString typed;     // the typed name, blanks at its ends removed
    QString refusal;   // why it cannot be a picture's name; empty when it can
    QString fileName;  // typed + extension ("кот_2.jpg"); empty when refused
    QString word;      // the word the game builds; empty when the name carries none
    bool cutAtUnderscore = false;  // the word stops at a "_"
    bool cutAtHyphen = false;      // a long name: the word is what stands before its hyphen
    QString silent;    // the word's characters that have no tile sound, each once, in order

    bool accepted() const { return refusal.isEmpty(); }
    // What the window tells the parent, in Russian, one sentence a line.
    QString explanation() const;
};

// Checks `typed` as the name of a picture whose file ends in `extension`
// (".jpg" or ".bmp"). When `programFolder` is given and has a folder "12",
// a letter whose sound file is missing from it is pointed out as well.
NameCheck CheckPictureName(const QString& typed, const QString& extension, const QString& programFolder = {});

// The name without its extension (the part the parent sees and types).
QString PictureBaseName(const QString& fileName);
// The extension with its dot, lower case; ".jpg" when there is none.
QString PictureExtension(const QString& fileName);

}  // namespace zk
