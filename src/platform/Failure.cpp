// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Failure.h"

namespace zk {

void throwNotInteger(const QString& text)
{
    throw Failure(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

void throwUnableToWrite(const QString& path)
{
    throw Failure(QStringLiteral("Unable to write to %1").arg(path));
}

bool tryParseInteger(const QString& text, int* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    // A single leading sign is allowed. A sign alone, as in "-", is refused by the next check.
    if (t[0] == u'+' || t[0] == u'-')
        ++i;
    if (i == t.size())
        return false;
    // Only ASCII digits may follow, so " 1 2 " or "1.5" fails before toInt sees it.
    for (int k = i; k < t.size(); ++k)
        if (t[k] < u'0' || t[k] > u'9')
            return false;
    bool ok = false;
    // toInt reports failure for values beyond int's range, such as "3000000000". `value` is then
    // left as it was, and a null `value` only tests the text.
    const int v = t.toInt(&ok, 10);
    if (ok && value)
        *value = v;
    return ok;
}

int parseInteger(const QString& text)
{
    int v = 0;
    if (!tryParseInteger(text, &v))
        throwNotInteger(text);
    return v;
}

}  // namespace zk
