// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that wraps its text wraps it at blanks and after "/" only: a
// picture's name of 250 letters would keep the label, and the window with
// it, as wide as the name, past the screen's edge. A zero-width space every
// `longest` characters of such a run lets it wrap there too; it shows nothing.
#include <QString>

namespace zk {

inline QString BreakLongWords(const QString& text, int longest = 30)
{
    QString out;
    out.reserve(text.size() + text.size() / longest);
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace() || c == u'/' || c == u'\\' || c == u'-' || c == QChar(0x200B))
            run = 0;
        else if (++run > longest && !c.isLowSurrogate()) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

}  // namespace zk
