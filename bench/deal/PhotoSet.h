// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The photos the deal benchmark plays with: folders of large, distinct,
// photo-like JPEGs as a phone writes them (4000 x 3000, EXIF orientation,
// some with an EXIF thumbnail), generated once and reused.
#include <QString>
#include <QStringList>
#include <vector>

namespace zk::bench {

struct PhotoFolder {
    QString name;      // folder name inside the program folder
    int photos = 0;    // distinct JPEG files
    QString cellTabl;  // the board size its sys.ini selects
    int cells = 0;
};

const std::vector<PhotoFolder>& photoFolders();

// The program folder inside `dataDir` ("1" plus one folder per photoFolders()
// entry). Generates the photos when the data is missing or was made by an
// older version of this generator; prints progress to stdout. Returns an
// empty string and sets `error` when the files cannot be written.
QString ensurePhotoSet(const QString& dataDir, QString* error);

// Writes the folder's sys.ini again when the game changed it, so that every
// run starts from the same settings. The common folder is emptied likewise.
void restoreSettings(const QString& programFolder);

}  // namespace zk::bench
