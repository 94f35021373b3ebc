// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Settings and records survive a kill at any moment of a write: a write loop
// is killed with SIGKILL hundreds of times, and each time every sys.ini must
// be one whole version, old or new.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <random>

#include "memory/Records.h"
#include "platform/Ini.h"

using namespace zk;

namespace {

// The version of the exit state in `file`, or -1 when it is not one whole version.
qint64 exitStateVersion(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    const IniFile ini(file);
    // The folder n inside the program folder, stored by its relative name.
    const QString folder = ini.read("SETTINGS", "pathfileGAME", "");
    bool ok = false;
    const qint64 n = folder.toLongLong(&ok);
    if (!ok)
        return -1;
    QByteArray expected = "[SETTINGS]\r\npathfileGAME=" + folder.toUtf8() + "\r\n";
    for (int i = 1; i <= 20; ++i)
        expected += QStringLiteral("History%1=%2-%1\r\n").arg(i).arg(n).toUtf8();
    return bytes == expected ? n : -1;
}

bool wholeRecordFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    const std::optional<Record> r = ParseRecord(IniFile(file).read("SETTINGS", "R4x4", ""));
    return r && bytes == "[SETTINGS]\r\nR4x4=" + cp1251::encode(RecordText(r->clicks, r->seconds)) + "\r\n";
}

TEST(TornWriteTest, EverySettingsFileIsOldOrNewWholeAfterAKillAtAnyMoment)
{
    QTemporaryDir dir;
    const QString program = dir.path();
    QDir(program).mkpath("1");
    QDir(program).mkpath("5");
    std::mt19937 random(13);
    constexpr int kKills = 200;
    int killedWhileWriting = 0;
    for (int round = 0; round < kKills; ++round) {
        QProcess writer;
        writer.start(ZK_TORN_WRITER, {program});
        ASSERT_TRUE(writer.waitForStarted(5000));
        // The first versions are on disk; the loop now rewrites both files.
        ASSERT_TRUE(writer.waitForReadyRead(5000));
        QThread::usleep(std::uniform_int_distribution<int>(0, 8000)(random));
        writer.kill();  // SIGKILL on Linux, TerminateProcess on Windows: no clean-up runs
        ASSERT_TRUE(writer.waitForFinished(5000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);
        ++killedWhileWriting;

        const qint64 version = exitStateVersion(program + "/1/sys.ini");
        ASSERT_GT(version, 0) << "round " << round << ": 1/sys.ini is not one whole version";
        ASSERT_TRUE(wholeRecordFile(program + "/5/sys.ini")) << "round " << round << ": 5/sys.ini is torn";
    }
    EXPECT_EQ(killedWhileWriting, kKills);
    // A kill before the rename leaves the temporary file; it is no settings
    // file ("sys*.ini") and the next write removes it once it is stale. A
    // kill during the write leaves its lock, which the next writer takes over.
    for (const QString folder : {"1", "5"})
        for (const QString& name : QDir(program + "/" + folder).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(name == "sys.ini" || name == "sys.ini.lock"
                        || QRegularExpression("^sys\\.ini\\.[A-Za-z0-9]{6}$").match(name).hasMatch())
                << name.toStdString();
}

// A full disk (a 64 KB tmpfs filled up) and a read-only mount, each made in
// a private mount namespace: the write fails with "Unable to write to" and
// the old file stays as it was.
TEST(TornWriteTest, AFullDiskOrAReadOnlyFolderFailsTheWriteAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    const char* script = R"(
d=$1; w=$2
old='[SETTINGS]\r\nHistory1=old\r\n'
mkdir -p "$d/full" "$d/ro/1"
mount -t tmpfs -o size=64k tmpfs "$d/full" || exit 77
mkdir "$d/full/1"
printf "$old" > "$d/full/1/sys.ini"
dd if=/dev/zero of="$d/full/filler" bs=4k 2>/dev/null
printf "$old" > "$d/ro/1/sys.ini"
mount --bind "$d/ro" "$d/ro" && mount -o remount,ro,bind "$d/ro" || exit 77
for m in full ro; do
  "$w" --once "$d/$m" 2> "$d/$m-error.txt" && echo "$m wrote" || echo "$m failed"
  cat "$d/$m/1/sys.ini" > "$d/$m-after.txt"
done
)";
    QProcess shell;
    shell.start("unshare", {"-rm", "sh", "-c", script, "sh", d, ZK_TORN_WRITER});
    if (!shell.waitForStarted(5000) || !shell.waitForFinished(30000) || shell.exitCode() == 77
        || shell.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "no private mount namespace here; IniTest injects the failure instead. "
                     << shell.readAllStandardError().toStdString();
    EXPECT_EQ(shell.readAllStandardOutput(), "full failed\nro failed\n");
    for (const QString m : {"full", "ro"}) {
        SCOPED_TRACE(m.toStdString());
        QFile error(d + "/" + m + "-error.txt"), after(d + "/" + m + "-after.txt");
        ASSERT_TRUE(error.open(QIODevice::ReadOnly));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(error.readAll()).trimmed(), "Unable to write to " + d + "/" + m + "/1/sys.ini");
        EXPECT_EQ(after.readAll(), QByteArray("[SETTINGS]\r\nHistory1=old\r\n"));
    }
}

}  // namespace
