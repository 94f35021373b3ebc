// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's fonts by their design names, each followed by the free
// look-alikes a Linux desktop has, so the layout keeps its proportions.
#include <QFont>
#include <QStringList>

namespace zk {

inline QFont designFont(const QStringList& families, int pixels, bool bold)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

inline QFont sansFont(int pixels, bool bold = false)
{
    return designFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                      pixels, bold);
}

inline QFont serifFont(int pixels, bool bold = false)
{
    return designFont(
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}, pixels,
        bold);
}

inline QFont monoFont(int pixels, bool bold = false)
{
    return designFont(
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}, pixels,
        bold);
}

}  // namespace zk
