// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts a build brings beside the program: the Windows build carries the
// Liberation fonts, the free look-alikes of the design fonts (Fonts.h), which
// Wine and some Windows lack.
#include <QDir>
#include <QFontDatabase>
#include <QString>

namespace zk {

// Makes every "*.ttf" in the folder "fonts" beside the program known to this
// run. Nothing when there is no such folder (the Linux package uses the
// system's fonts).
inline void AddFontsBeside(const QString& programDir)
{
    const QDir fonts(QDir(programDir).filePath(QStringLiteral("fonts")));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
}

}  // namespace zk
