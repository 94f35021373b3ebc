#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A child's own records of the memory game, per folder and grid, kept in the
// child's records.ini: section [RECORDS], key "<record key>@<folder key>"
// ("R4x4@5"), the value a record text as the folders' sys.ini hold it. The
// same rule as a folder's record decides: a first result is the record, a
// later one beats it with no more clicks and strictly less time.
#include <QString>

namespace zk {

struct ChildRecordOutcome {
    QString shown;           // the child's record in force after the game
    bool newRecord = false;  // an earlier record was beaten
};

class ChildRecords {
public:
    explicit ChildRecords(QString recordsFile) : file_(std::move(recordsFile)) {}

    // The record text, or "нет" when the child has none (or it cannot be
    // read). Never throws.
    QString recordText(const QString& folderKey, const QString& recordKey) const;
    // Compares the result with the stored record under the file's lock and
    // stores the better. Throws Failure("Unable to write to <path>") when
    // a better result cannot be stored (it is then not announced).
    ChildRecordOutcome keepBetter(const QString& folderKey, const QString& recordKey, int clicks, int seconds);

    // The key of a record: characters an INI line cannot hold in a key are
    // written as %XX.
    static QString KeyOf(const QString& folderKey, const QString& recordKey);

private:
    QString file_;
};

}  // namespace zk
