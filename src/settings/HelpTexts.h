// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The two help texts of the settings dialog, one advice per line.
#include <QStringList>

namespace zk {

// Where the memory game finds its pictures and sounds.
QStringList MainHelpLines();
// Advice to the adult on the options of the word game.
QStringList WordHelpLines();

}  // namespace zk
