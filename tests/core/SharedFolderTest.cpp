// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Copies of the program that share one program folder (a second window, or
// the computers of a school lab) lose neither a record nor a history entry,
// and a lock left by a killed copy stands in nobody's way.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>


#include "memory/Records.h"
#include "platform/FileLock.h"
#include "platform/Ini.h"
#include "settings/SettingsStore.h"

using namespace zk;

namespace {

// Every file under `folder` whose name ends in ".lock".
QStringList lockFilesIn(const QString& folder)
{
    QStringList found;
    for (const QString& sub : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& name : QDir(folder + "/" + sub).entryList(QDir::Files | QDir::Hidden))
            if (name.endsWith(".lock") || name.contains(".lock."))
                found << sub + "/" + name;
    return found;
}

TEST(SharedFolderTest, TwoCopiesFinishingGamesSideBySideKeepTheBestRecordAndEveryHistoryEntry)
{
    QTemporaryDir dir;
    const QString program = dir.path();
    QDir(program).mkpath("1");
    QDir(program).mkpath("5");
    constexpr int kGames = 200;
    QProcess copies[2];
    const char* tags[2] = {"a", "b"};
    for (int i = 0; i < 2; ++i) {
        copies[i].start(ZK_COPY_PLAYER, {"play", program, tags[i], QString::number(kGames), QString::number(11 + i)});
        ASSERT_TRUE(copies[i].waitForStarted(5000));
    }
    std::vector<Record> results;
    for (QProcess& copy : copies) {
        ASSERT_TRUE(copy.waitForFinished(120000));
        ASSERT_EQ(copy.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.exitCode(), 0);
        EXPECT_EQ(copy.readAllStandardError(), "");  // no failure, no write without the lock
        for (const QByteArray& line : copy.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 3 && f[0] == "result")
                results.push_back({f[1].toInt(), f[2].toInt()});
        }
    }
    ASSERT_EQ(results.size(), size_t(2 * kGames));

    // The record kept is one of the results, and none of them beats it.
    const QString stored = IniFile(program + "/5/sys.ini").read("SETTINGS", "R2x2", "");
    const std::optional<Record> record = ParseRecord(stored);
    ASSERT_TRUE(record) << stored.toStdString();
    EXPECT_TRUE(std::any_of(results.begin(), results.end(),
                            [&](const Record& r) { return r.clicks == record->clicks && r.seconds == record->seconds; }));
    for (const Record& r : results)
        EXPECT_FALSE(BeatsRecord(r.clicks, r.seconds, *record))
            << RecordText(r.clicks, r.seconds).toStdString() << " beats the kept " << stored.toStdString();

    // Both copies' five folders are in the history, each once.
    const IniFile common(program + "/1/sys.ini");
    QStringList history;
    for (int i = 1; i <= 20; ++i)
        history << common.read("SETTINGS", QStringLiteral("History%1").arg(i), "?");
    QStringList expected;
    for (const char* tag : tags)
        for (int k = 0; k < 5; ++k)
            expected << QStringLiteral("%1-%2").arg(tag).arg(k);
    QStringList entries = history.mid(0, 10);
    entries.sort();
    EXPECT_EQ(entries, expected) << history.join(", ").toStdString();
    EXPECT_EQ(history.mid(10), QStringList(10, QString()));

    EXPECT_EQ(lockFilesIn(program), QStringList());
}

// A copy killed while it held a lock leaves the lock file behind; the next
// writer on this computer takes it over at once instead of waiting it out.
TEST(SharedFolderTest, ALockLeftByAKilledCopyIsTakenOverAtOnce)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("sys.ini");
    const QString runtime = dir.filePath("run");
    QDir().mkpath(runtime);
    struct Case {
        const char* name;
        QStringList args;
        QString lockFile;
    };
    const Case cases[] = {
        {"settings file", {"hold-file", file}, SettingsFileLock::LockFileOf(file)},
        {"program folder", {"hold-copy", dir.path(), runtime}, ProgramFolderLock(dir.path(), runtime).lockFile()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess holder;
        holder.start(ZK_COPY_PLAYER, c.args);
        ASSERT_TRUE(holder.waitForReadyRead(5000));
        // Trimmed: a Windows console program ends its lines in CRLF.
        ASSERT_EQ(holder.readAllStandardOutput().trimmed(), "held");
        ASSERT_TRUE(QFile::exists(c.lockFile));
        // While its holder runs, the lock is not had.
        {
            const SettingsFileLock fileLock(file, 50);
            ProgramFolderLock copyLock(dir.path(), runtime);
            if (c.args[0] == "hold-file") {
                EXPECT_FALSE(fileLock.held());
                EXPECT_TRUE(fileLock.waitedOut());
            } else {
                EXPECT_FALSE(copyLock.tryTake());
                EXPECT_FALSE(copyLock.mayRun());
            }
        }
        holder.kill();  // SIGKILL on Linux, TerminateProcess on Windows: no clean-up runs
        ASSERT_TRUE(holder.waitForFinished(5000));
        ASSERT_TRUE(QFile::exists(c.lockFile));

        const SettingsFileLock fileLock(file, 0);
        ProgramFolderLock copyLock(dir.path(), runtime);
        if (c.args[0] == "hold-file") {
            EXPECT_TRUE(fileLock.held());
            EXPECT_FALSE(fileLock.waitedOut());
        } else {
            EXPECT_TRUE(copyLock.tryTake());
        }
    }
}

// A copy killed between making its lock file and writing its name into it
// leaves an empty lock file, which names no process to look up. The next
// writer takes it over as soon as it is a second old, instead of waiting the
// whole wait at every save until the file is old enough to count as stale.
TEST(SharedFolderTest, AnEmptyLockLeftByACopyKilledWhileTakingItIsTakenOverAfterAMoment)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("sys.ini");
    const QString lockFile = SettingsFileLock::LockFileOf(file);
    const struct {
        const char* name;
        int ageMs;
        qint64 atLeastMs, atMostMs;
    } cases[] = {
        {"left a while ago", 5000, 0, 500},
        {"just left", 0, SettingsFileLock::EmptyLockMs - 100, SettingsFileLock::EmptyLockMs + 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile lock(lockFile);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addMSecs(-c.ageMs), QFileDevice::FileModificationTime));
        lock.close();
        QElapsedTimer clock;
        clock.start();
        {
            const SettingsFileLock fileLock(file);
            EXPECT_TRUE(fileLock.held());
            EXPECT_FALSE(fileLock.waitedOut());
        }
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        EXPECT_LE(clock.elapsed(), c.atMostMs);
    }
}

// A copy that holds the lock longer than the wait does not block the save:
// it goes ahead, the status line is told, and the other's lock stays its own.
TEST(SharedFolderTest, ASaveGoesAheadWhenAnotherCopyHoldsTheLockTooLong)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("1");
    const QString file = dir.filePath("1/sys.ini");
    QProcess holder;
    holder.start(ZK_COPY_PLAYER, {"hold-file", file});
    ASSERT_TRUE(holder.waitForReadyRead(5000));

    struct NoticeHost : SettingsHost {
        void showNotice(const QString& text) override { notices << text; }
        QStringList notices;
    } host;
    Settings settings;
    FolderState folders = FolderState::startingIn(dir.path());
    HistoryList history;
    SettingsStore store(settings, folders, history, host);
    QElapsedTimer clock;
    clock.start();
    store.SaveExitState();
    EXPECT_GE(clock.elapsed(), SettingsFileLock::WaitMs);
    EXPECT_EQ(host.notices, QStringList{SettingsFileLock::WaitedOutMessage()});
    EXPECT_EQ(IniFile(file).read("SETTINGS", "pathfileGAME", ""), "1");  // the common folder
    EXPECT_TRUE(QFile::exists(SettingsFileLock::LockFileOf(file)));
    holder.kill();
    holder.waitForFinished(5000);
}

}  // namespace
