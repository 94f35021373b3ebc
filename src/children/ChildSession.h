#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The child playing now, and what a finished memory game or word does for
// them: the child's own record, a line in the child's journal. With no child
// chosen (and there is none until a parent adds one) it does nothing at all,
// so the game is as it always was.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

#include "children/ChildRecords.h"
#include "children/Children.h"
#include "children/Journal.h"
#include "word/Progress.h"

namespace zk {

class ChildSession {
public:
    explicit ChildSession(QString programFolder);

    // Reads the children and the one chosen last (at start, and after the
    // parent's page changed them). Never throws.
    void reload();
    bool hasChildren() const { return !children_.isEmpty(); }
    const QList<Child>& children() const { return children_; }
    // The child playing; its id is empty when nobody is chosen.
    const Child& current() const { return current_; }
    const ChildrenStore& store() const { return store_; }

    // Chooses child `id` ("" for nobody) and remembers it for the next start.
    // Returns a Russian message when it could not be remembered, else "".
    QString choose(const QString& id);

    // The chosen child's record of the folder and grid ("нет" for none);
    // nothing without a chosen child.
    std::optional<QString> recordText(const QString& gameFolder, const QString& recordKey) const;

    // A memory game was finished: the child's record is kept and the game
    // journaled. Nothing without a chosen child; a write that fails leaves a
    // message for takeTrouble() and the outcome says no new record.
    std::optional<ChildRecordOutcome> memoryFinished(const QString& gameFolder, int rows, int cols,
                                                     const QString& recordKey, int clicks, int seconds,
                                                     const QDateTime& when = QDateTime::currentDateTime());
    // A word was finished: journaled for the chosen child.
    void wordFinished(const QString& gameFolder, const QString& word, int seconds, int tilesMoved, int tilesTakenBack,
                      const QDateTime& when = QDateTime::currentDateTime());

    // The message of a failed write, once per child and run ("" when there
    // is none, or it was told already).
    QString takeTrouble();

    // The word game's progress line of the child playing (of nobody's, when
    // none is chosen): each child keeps their own count.
    ProgressLine& progressLine() { return progress_[current_.id]; }

private:
    void journal(const JournalEntry& entry);
    void trouble(const QString& path);

    QString programFolder_;
    ChildrenStore store_;
    QList<Child> children_;
    Child current_;
    QString pendingTrouble_;
    QSet<QString> told_;
    QHash<QString, ProgressLine> progress_;
};

}  // namespace zk
