#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Files a parent saves (a report, a table): under a name every system takes,
// written whole or not at all.
#include <QString>
#include <functional>

class QIODevice;

namespace zk::files {

// A file name made of `wanted` that every system takes as one name: the
// separators and the characters Windows refuses ("/\\:*?\"<>|") and control
// characters become "_", blanks and dots at the end are dropped, and the
// name is cut to fit 200 bytes. `fallback` when nothing is left.
QString safeFileName(const QString& wanted, const QString& fallback);

// Writes the file at `path` whole or not at all: `content` writes into a
// temporary file beside it (returning "" or why it could not), which takes
// the name only once every byte is on the disk. Returns "" or what failed,
// in Russian ("на диске не хватает места"); the old file then stays as it
// was and no temporary file is left.
QString saveWhole(const QString& path, const std::function<QString(QIODevice& out)>& content);

}  // namespace zk::files
