// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's names: the title its main window and its error boxes wear,
// and the names the desktop knows it by.
//
// No application display name is set: Qt appends one to the title of every
// window that does not already end in it (" — Зорилка ЮН v1.6" on X11, " - "
// on Windows), so that a box titled "Внимание !!!" would read "Внимание !!! —
// Зорилка ЮН v1.6". The main window says the program's name in its own title,
// which is what the taskbar shows.
#include <QApplication>
#include <QString>

namespace zk {

inline const QString kProgramTitle = QStringLiteral("Зорилка ЮН v1.6");

inline void NameTheProgram()
{
    QApplication::setApplicationName(QStringLiteral("zorilka"));
    QApplication::setDesktopFileName(QStringLiteral("org.zorilka.Zorilka"));
}

}  // namespace zk
