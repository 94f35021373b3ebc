// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/ChildRecords.h"

#include <optional>

#include "memory/Records.h"
#include "platform/Failure.h"
#include "platform/LineAppend.h"
#include "platform/Ini.h"

namespace zk {

namespace {
const QString kRecordsSection = QStringLiteral("RECORDS");
const QString kNone = QStringLiteral("нет");
}  // namespace

QString ChildRecords::KeyOf(const QString& folderKey, const QString& recordKey)
{
    QString key = recordKey + u'@';
    for (QChar c : folderKey) {
        if (c == u'%' || c == u'=' || c == u'[' || c == u']' || c == u';' || c.category() == QChar::Other_Control)
            key += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            key += c;
    }
    return key;
}

QString ChildRecords::recordText(const QString& folderKey, const QString& recordKey) const
{
    try {
        const QString text = IniFile(file_).read(kRecordsSection, KeyOf(folderKey, recordKey), kNone);
        return ParseRecord(text) ? text : kNone;
    } catch (const Failure&) {
        return kNone;
    }
}

ChildRecordOutcome ChildRecords::keepBetter(const QString& folderKey, const QString& recordKey, int clicks, int seconds)
{
    const QString key = KeyOf(folderKey, recordKey);
    // Another copy may have stored this child's record since: the rule meets
    // what is on disk now, under the lock. Older versions never write this
    // file, so the system's lock serves, on a lock file beside it that is
    // there only while held (when it cannot be made, the write below says why).
    const ShortLivedLockFile lock(file_ + QStringLiteral(".lck"));
    IniFile ini(file_);
    const QString stored = ini.read(kRecordsSection, key, kNone);
    const std::optional<Record> record = ParseRecord(stored);
    if (record && !BeatsRecord(clicks, seconds, *record))
        return {stored, false};
    const QString result = RecordText(clicks, seconds);
    ini.write(kRecordsSection, key, result);
    return {result, record.has_value()};
}

}  // namespace zk
