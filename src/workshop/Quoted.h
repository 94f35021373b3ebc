#pragma once

#include <QString>

namespace zk {

// A name as the parent's window shows it inside a message: «кот».
inline QString quoted(const QString& text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

}  // namespace zk
