// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Rules of the settings dialog that need no window: what the number boxes
// accept, the steps of the up-down arrows and the caption.
#include <QChar>
#include <QString>

#include "settings/Settings.h"

namespace zk {

// The time and count boxes (DialogBox::NumberBox of the key table). Their
// text is range-corrected after every change.
bool IsNumberBox(Key key);

// Whether a number box lets a typed character through: the digits 0 to 9 and
// Backspace do; so do the other control characters (Enter, Tab, Escape,
// shortcuts), which edit nothing and must still reach the dialog; every other
// character is dropped.
bool NumberBoxTakes(QChar typed);

// The text after one press of an up-down arrow (delta +1 or -1) beside a
// count box: one step from the box's value, stopping at the ends of its range
// without wrapping. A text that is no integer steps from the range's start.
QString ArrowStep(Key key, const QString& text, int delta);

// "Настройки  (папка: "<last component of the game folder>")"; either
// separator counts, trailing separators are ignored.
QString SettingsCaption(const QString& gameFolder);

}  // namespace zk
