// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/DialogRules.h"

#include <QStringList>

#include "platform/Failure.h"

namespace zk {

bool IsNumberBox(Key key) { return DefOf(key).box == DialogBox::NumberBox; }

bool NumberBoxTakes(QChar typed)
{
    return (typed >= u'0' && typed <= u'9') || typed.category() == QChar::Other_Control;
}

QString ArrowStep(Key key, const QString& text, int delta)
{
    // The counts clamp at both ends, so the range correction is the stop.
    int value = 0;
    if (!tryParseInteger(text, &value))
        return RangeCorrected(key, QString());
    return RangeCorrected(key, QString::number(static_cast<qint64>(value) + delta));
}

QString SettingsCaption(const QString& gameFolder)
{
    QString path = gameFolder;
    path.replace(u'\\', u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    const QString last = parts.isEmpty() ? QString() : parts.last();
    return QStringLiteral("Настройки  (папка: \"%1\")").arg(last);
}

}  // namespace zk
