// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The card back the program draws itself, for when no picture is chosen.
#include <QImage>

namespace zk {

// A side x side green square with a bold darker green question mark, centred
// and about 70% of the side high. A null image when side is not positive.
QImage BuiltInCardBack(int side);

}  // namespace zk
