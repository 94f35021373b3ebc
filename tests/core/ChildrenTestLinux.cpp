// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A child's files against what only a POSIX system can put at their names:
// a pipe, whose open would wait for its other end for ever.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include "children/ChildSession.h"

using namespace zk;

namespace {

void makePipe(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

// Runs `step`; if it has not ended after a generous wait it is stuck on the
// pipe: the pipe's other end is opened and closed to let it go, and false
// tells the test.
template <class Step>
bool endsWithoutWaitingOn(const QString& pipe, Step step)
{
    std::future<void> done = std::async(std::launch::async, step);
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
        return true;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) {
            char sink[4096];
            while (::read(fd, sink, sizeof sink) > 0) {
            }
            ::close(fd);
        }
    }
    return false;
}

TEST(ChildrenLinuxTest, AJournalThatIsAPipeIsToldOnceLikeAFolderAndTheGameGoesOn)
{
    QTemporaryDir dir;
    const Child anya = ChildrenStore(dir.path()).add("Аня", 1);
    ChildSession session(dir.path());
    session.choose(anya.id);
    const QString journal = session.store().journalFile(anya.id);
    makePipe(journal);

    const QDateTime when(QDate(2026, 12, 17), QTime(10, 0));
    EXPECT_TRUE(endsWithoutWaitingOn(journal, [&] { session.wordFinished(dir.filePath("5"), "кот", 5, 3, 1, when); }));
    const QString told = session.takeTrouble();
    EXPECT_TRUE(told.startsWith("Не удалось записать успехи ребёнка «Аня»")) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(journal))) << told.toStdString();

    // The memory game's end: the record is kept, nothing more is told.
    std::optional<ChildRecordOutcome> outcome;
    EXPECT_TRUE(endsWithoutWaitingOn(
        journal, [&] { outcome = session.memoryFinished(dir.filePath("5"), 2, 2, "R2x2", 4, 7, when); }));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->shown, "4 кликов за время 00:00:07");
    EXPECT_EQ(session.takeTrouble(), "");
    EXPECT_EQ(ReadJournalFile(journal).skipped, 1);  // not read, as a folder is not
    EXPECT_FALSE(QFileInfo(journal).isFile());
}

}  // namespace
