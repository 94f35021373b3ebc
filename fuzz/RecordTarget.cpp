// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The record text parser: any text, and every parsed record written again
// must read back the same.
#include "Targets.h"

#include "memory/Records.h"
#include "platform/Ini.h"

namespace zk::fuzz {

int RecordEntry(const uint8_t* data, size_t size)
{
    const QString text = cp1251::decode(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<Record> record = ParseRecord(text);
    if (!record)
        return 0;
    // Texts the game never writes: negative counts, or a game of 100 hours
    // and more, whose clock text no longer fits the eight characters read.
    if (record->clicks < 0 || record->seconds < 0 || record->seconds >= 100 * 3600)
        return 0;
    const std::optional<Record> again = ParseRecord(RecordText(record->clicks, record->seconds));
    if (!again || again->clicks != record->clicks || again->seconds != record->seconds)
        fail("a record written from a parsed record reads back otherwise");
    BeatsRecord(record->clicks, record->seconds, *record);
    return 0;
}

}  // namespace zk::fuzz
