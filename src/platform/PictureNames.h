// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which files of a game folder are pictures and which is the card back. The
// deal and the folder preview both count pictures by these rules.
#include <QString>
#include <QStringList>

namespace zk {

// True for the card back's name, "1.jpg" in any letter case ("1.JPG" from a
// phone or camera folder too).
bool IsCardBackName(const QString& name);

// The picture list of a folder: every "*.jpg", then every "*.bmp", except
// the card back; letter case does not matter anywhere. At most `limit` names
// in all; each search stops when the list is full.
QStringList ListPictures(const QString& folder, int limit = 10000);

}  // namespace zk
