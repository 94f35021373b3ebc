// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// File names as a parent's folders hold them: every search and existence test
// of the program ignores letter case (Cyrillic included), as the folders were
// prepared on a system that does. Paths may use "/" or "\" as separators
// (values stored by another installation use "\").
#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace zk::files {

// Joins a folder and a name with "/" (either may already hold separators).
QString join(const QString& folder, const QString& name);

// The existing path that matches `path` component by component ignoring
// letter case; an exact match wins over a case-folded one. Returns an empty
// string when nothing matches. Never throws.
QString resolve(const QString& path);

// The regular file (or the folder) matching `path` as resolve() finds it;
// empty when there is none of that kind. Never throws.
QString resolveFile(const QString& path);
QString resolveDir(const QString& path);

// The recording `base` + ".mp3" in `folder`, else `base` + ".wav"; empty when
// neither exists. Never throws.
QString resolveRecording(const QString& folder, const QString& base);

// True when a regular file matches `path` ignoring letter case.
bool fileExists(const QString& path);
// True when a directory matches `path` ignoring letter case.
bool dirExists(const QString& path);

// Names (without folder) of the regular files in `folder` whose names match
// the wildcard `pattern` ("*" any run, "?" one character) ignoring letter
// case, in a stable order (code-point order of the names). At most `limit`
// names. A missing or unreadable folder gives an empty list. Names that are
// not valid text in the system's encoding are left out: they cannot be opened.
QStringList list(const QString& folder, const QString& pattern, int limit = 10000);

// The order of names as a person reads them: letter case does not matter, "ё"
// follows "е", and a run of digits counts as its number ("2" before "10").
// Names equal by these rules keep their code-point order, so the order is total.
bool nameLess(const QString& a, const QString& b);

// Moves `path` to the desktop's trash, where the user can get it back; the
// place it went to in `inTrash`. False, with the file where it was, when
// there is no trash to move it to. (Qt's own move, failing to make the trash
// folder, moves the file into "files/" of the working directory instead.)
bool moveToTrash(const QString& path, QString* inTrash = nullptr);

// The permissions the user's umask gives a new file (0644 under the usual
// umask 022), for a file first written under a private temporary name.
QFileDevice::Permissions newFilePermissions();

}  // namespace zk::files
