// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files IniFile reads, and their parsed content kept by path, each for
// as long as the file's size, times and inode stay the same: the forty reads
// of a load cost one parse, while any change on disk is seen by the next read.
// Safe to use from several threads.
#include "platform/IniText.h"
#include "platform/System.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace zk::inicache {

using os::ReadOutcome;

// Reads the regular file at `path` whole. Never blocks on a pipe or device
// and never reads more than 64 MB. A folder counts as absent.
ReadOutcome readWhole(const QString& path, QByteArray* bytes);

// Throws Failure("Unable to read <path>: <reason>") for `outcome`.
[[noreturn]] void throwUnableToRead(const QString& path, ReadOutcome outcome);

// The parsed content of the file at `path` (a name as found on disk) as it
// is now; null when there is no file (or a folder). Throws Failure for
// anything else that cannot be read.
std::shared_ptr<const initext::ParsedIni> parsed(const QString& path);

// The parsed content kept of the file at `path` when it is still the file on
// disk; null otherwise. Never reads the file.
std::shared_ptr<const initext::ParsedIni> keptIfCurrent(const QString& path);

// Drops what is kept of `path` (after a write).
void forget(const QString& path);

}  // namespace zk::inicache
