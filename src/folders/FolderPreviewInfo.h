// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the preview panel tells about a folder button's folder: the kind of
// game from the folder's settings file, its description and its pictures.
#include <QString>

namespace zk {

// The pictures a folder holds as the preview counts them: the files matching
// "*.*p*" whose names end in "jpg" or "bmp", the card back "1.jpg" excepted,
// letter case aside, as the deal lists them. At most MaxCount are counted.
struct PreviewPictures {
    static constexpr int MaxCount = 10000;
    int count = 0;
    QString first;  // names within the folder, in listing order; empty when count is 0
    QString last;
};

// A stored setting the preview reads: its key and the value a file without
// it gives.
struct PreviewKey {
    QString name;
    QString ifAbsent;
};

// Where a folder's settings file keeps what the preview tells; the settings
// declare the keys, the preview only reads them.
struct PreviewKeys {
    QString section;
    PreviewKey gridSize;     // the grid's text, "4 X 5"
    PreviewKey wordGame;     // "0" for the memory game
    PreviewKey description;
};

struct FolderPreviewInfo {
    QString path;         // the folder's full path
    QString folderText;   // Папка: "<caption>"
    QString gameText;     // Игра: ...
    QString description;  // empty when the folder has none
    PreviewPictures pictures;
};

// The full path a folder button stands for.
QString PreviewFolderPath(const QString& programFolder, const QString& caption);

// True when a listed name counts as a picture of the preview.
bool IsPreviewPicture(const QString& name);

// Counts the pictures of `folder`; a missing folder has none. Never throws.
PreviewPictures CountPreviewPictures(const QString& folder);

// Reads the folder's "sys.ini" (when it has one) at `keys` and counts its
// pictures. Never throws: a missing folder gives the default game and no pictures.
FolderPreviewInfo ReadFolderPreview(const QString& programFolder, const QString& caption, const PreviewKeys& keys);

}  // namespace zk
