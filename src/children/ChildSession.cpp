// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/ChildSession.h"

#include <QDir>

#include "children/Journal.h"
#include "platform/Failure.h"

namespace zk {

// programFolder_ is declared before store_, so it copies the folder before store_ takes it by
// move; if the two members were declared the other way round, programFolder_ would be left empty.
ChildSession::ChildSession(QString programFolder) : programFolder_(programFolder), store_(std::move(programFolder))
{
    reload();
}

void ChildSession::reload()
{
    children_ = store_.children();
    // chosen() gives "" when the stored id names no readable child, and child("") gives a Child
    // with an empty id, so the session then starts with nobody chosen.
    current_ = store_.child(store_.chosen());
}

QString ChildSession::choose(const QString& id)
{
    // The choice takes effect for this run even when it cannot be stored. An id that names no
    // child reads as an empty Child, so storing its empty id chooses nobody.
    current_ = store_.child(id);
    try {
        store_.choose(current_.id);
    } catch (const Failure&) {
        return QStringLiteral("Не удалось запомнить выбор ребёнка: папка «%1» недоступна для записи.")
            .arg(QDir::toNativeSeparators(store_.folder()));
    }
    return QString();
}

std::optional<QString> ChildSession::recordText(const QString& gameFolder, const QString& recordKey) const
{
    if (current_.id.isEmpty())
        return std::nullopt;
    // A ChildRecords is made on each call for the chosen child's own records file, so a change of
    // child needs no other reset.
    return ChildRecords(store_.recordsFile(current_.id)).recordText(FolderKey(programFolder_, gameFolder), recordKey);
}

std::optional<ChildRecordOutcome> ChildSession::memoryFinished(const QString& gameFolder, int rows, int cols,
                                                               const QString& recordKey, int clicks, int seconds,
                                                               const QDateTime& when)
{
    if (current_.id.isEmpty())
        return std::nullopt;
    const QString folder = FolderKey(programFolder_, gameFolder);
    ChildRecordOutcome outcome;
    ChildRecords records(store_.recordsFile(current_.id));
    try {
        // A Failure here means a better result could not be stored; the outcome is then read back
        // from disk with newRecord false, so an unstored result is never announced as a record.
        outcome = records.keepBetter(folder, recordKey, clicks, seconds);
    } catch (const Failure&) {
        trouble(store_.recordsFile(current_.id));
        outcome = {records.recordText(folder, recordKey), false};
    }
    JournalEntry e;
    e.kind = PlayKind::Memory;
    e.setWhen(when);
    e.folder = folder;
    e.rows = rows;
    e.cols = cols;
    e.clicks = clicks;
    e.seconds = seconds;
    e.newRecord = outcome.newRecord;
    // The game is journaled even when the record could not be kept; a failing journal write leaves
    // its own message through trouble().
    journal(e);
    return outcome;
}

void ChildSession::wordFinished(const QString& gameFolder, const QString& word, int seconds, int tilesMoved,
                                int tilesTakenBack, const QDateTime& when)
{
    // Without a chosen child a word leaves no trace at all.
    if (current_.id.isEmpty())
        return;
    JournalEntry e;
    e.kind = PlayKind::Word;
    e.setWhen(when);
    e.folder = FolderKey(programFolder_, gameFolder);
    e.word = word;
    e.seconds = seconds;
    e.tilesMoved = tilesMoved;
    e.tilesTakenBack = tilesTakenBack;
    journal(e);
}

void ChildSession::journal(const JournalEntry& entry)
{
    try {
        AppendToJournal(store_.journalFile(current_.id), entry);
    } catch (const Failure&) {
        // The game goes on after a failed append; the player only learns of it through
        // takeTrouble().
        trouble(store_.journalFile(current_.id));
    }
}

void ChildSession::trouble(const QString& path)
{
    // told_ is keyed by child id, so a child gets one message per run even when both the records
    // file and the journal fail, and choosing the child again does not repeat it.
    if (told_.contains(current_.id))
        return;
    told_.insert(current_.id);
    pendingTrouble_ = QStringLiteral("Не удалось записать успехи ребёнка «%1»: файл «%2» недоступен для записи. "
                                     "Игра продолжается, но успехи сейчас не сохраняются.")
                          .arg(current_.name, QDir::toNativeSeparators(path));
}

QString ChildSession::takeTrouble()
{
    // The pending message is emptied as it is taken, so a second call returns "" until another
    // failure.
    return std::exchange(pendingTrouble_, QString());
}

}  // namespace zk
