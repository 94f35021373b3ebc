// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Appends journal lines as a copy of the program does at each game end, for
// the test of two copies writing one journal:
//   zorilka-journal-writer JOURNAL WORD COUNT
// appends COUNT finished words WORD to JOURNAL, the i-th taking i seconds.
#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

#include "children/Journal.h"
#include "platform/Failure.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Qt's arguments, not argv: on Windows argv holds the system's 8-bit code
    // page, which has no Cyrillic unless the locale is Russian.
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: zorilka-journal-writer JOURNAL WORD COUNT\n");
        return 2;
    }
    const QString journal = args[1];
    zk::JournalEntry e;
    e.kind = zk::PlayKind::Word;
    e.folder = QStringLiteral("5");
    e.word = args[2];
    const int count = args[3].toInt();
    try {
        for (int i = 0; i < count; ++i) {
            e.setWhen(QDateTime::currentDateTime());
            e.seconds = i;
            e.tilesMoved = i % 7;
            zk::AppendToJournal(journal, e);
        }
    } catch (const zk::Failure& f) {
        std::fprintf(stderr, "%s\n", f.what());
        return 1;
    }
    return 0;
}
