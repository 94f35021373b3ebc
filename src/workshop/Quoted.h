// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace zk {

// A name as the parent's window shows it inside a message: «кот».
inline QString quoted(const QString& text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

}  // namespace zk
