// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file cannot be written, said in Russian from what the system shows
// once the write failed: the folder is missing or read-only, a folder lies in
// the file's place, the file is read-only, the disk is full. Qt's own text of
// such a failure is often "Unknown error", and the same for every file.
#include <QString>

namespace zk {

// The disk's cause, the same for every file the full disk refused.
inline const QString kDiskFullText = QStringLiteral("диск заполнен");

// Why nothing can be written into `folder`; empty when it can.
QString FolderWriteProblem(const QString& folder);

// Why the file `path` (`needed` bytes) could not be written, as far as the
// system shows it; `fallback` when it shows nothing. The file's own name is
// not in it (the caller names it): files refused alike get the same text.
QString FileWriteProblem(const QString& path, qint64 needed, const QString& fallback);

}  // namespace zk
