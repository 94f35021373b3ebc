// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program as a process: however the run ends, the last folder and
// the history reach the program-wide settings file.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

#include "platform/Ini.h"

using namespace zk;

namespace {

class LifecycleTest : public ::testing::TestWithParam<int> {};

// True when process `pid` has a handler for `signal` (its SigCgt mask).
bool catches(pid_t pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// Starts the program on the program folder `program`, its window offscreen.
void start(QProcess& zorilka, const QString& program, QProcess::ProcessChannelMode channels)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    zorilka.setProcessEnvironment(env);
    zorilka.setProcessChannelMode(channels);
    zorilka.start(ZK_EXECUTABLE, {program});
}

// The CPU time process `pid` has used, in clock ticks; -1 when unknown.
qint64 cpuTicks(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's closing parenthesis; user and system
    // time are the 12th and 13th of them.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Waits until process `pid` has been idle for a third of a second, as it is
// once its start-up is over and it waits for input.
bool waitUntilIdle(pid_t pid)
{
    qint64 before = cpuTicks(pid);
    return QTest::qWaitFor(
        [&] {
            QTest::qSleep(330);
            const qint64 now = cpuTicks(pid);
            const bool idle = now >= 0 && now - before <= 1;
            before = now;
            return idle;
        },
        60000);
}

TEST_P(LifecycleTest, ASignalEndsTheRunTheOrderlyWay)
{
    QTemporaryDir program;
    QDir(program.path()).mkpath("1");
    const QString settingsFile = program.filePath("1/sys.ini");
    ASSERT_FALSE(QFile::exists(settingsFile));

    QProcess zorilka;
    start(zorilka, program.path(), QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(zorilka.waitForStarted(5000));
    // The signal is sent once the program catches it (a slow start, as in a
    // sanitizer build on a busy machine, must not turn it into a plain kill).
    const pid_t pid = static_cast<pid_t>(zorilka.processId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return catches(pid, GetParam()); }, 20000));
    QProcess::execute("sleep", {"1"});  // the window opens and its first activation runs
    ::kill(pid, GetParam());
    ASSERT_TRUE(zorilka.waitForFinished(10000));
    EXPECT_EQ(zorilka.exitStatus(), QProcess::NormalExit);

    const IniFile ini(settingsFile);
    ASSERT_TRUE(ini.exists());
    EXPECT_EQ(ini.read("SETTINGS", "pathfileGAME", "?"), "1");
    EXPECT_EQ(ini.read("SETTINGS", "History20", "?"), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, LifecycleTest, ::testing::Values(SIGTERM, SIGINT));

// A parent's settings file had grown to tens of megabytes: its exit save took
// longer than the two seconds a signal leaves, and the alarm ended the run
// before the last folder was written.
TEST(LifecycleTest, ASignalStillSavesTheLastFolderIntoALargeSettingsFile)
{
    QTemporaryDir program;
    QDir(program.path()).mkpath("1");
    const QString settingsFile = program.filePath("1/sys.ini");
    {
        QFile f(settingsFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray ini = "[SETTINGS]\r\nSaveFolderName=0\r\n";
        for (int i = 0; i < 800000; ++i)
            ini += "UnknownKey" + QByteArray::number(i) + "=some value that nobody reads, padded out to a hundred bytes..\r\n";
        f.write(ini);
    }

    QProcess zorilka;
    start(zorilka, program.path(), QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(zorilka.waitForStarted(5000));
    const pid_t pid = static_cast<pid_t>(zorilka.processId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return catches(pid, SIGTERM); }, 20000));
    ASSERT_TRUE(waitUntilIdle(pid));  // the large file is read and the window is open
    ::kill(pid, SIGTERM);
    ASSERT_TRUE(zorilka.waitForFinished(10000));
    EXPECT_EQ(zorilka.exitStatus(), QProcess::NormalExit);

    const IniFile ini(settingsFile);
    EXPECT_EQ(ini.read("SETTINGS", "pathfileGAME", "?"), "1");
    EXPECT_EQ(ini.read("SETTINGS", "UnknownKey799999", "?"),
              "some value that nobody reads, padded out to a hundred bytes..");
}

// Nobody answers a box after a log-out: when the common folder cannot be
// written, or its settings file is an endless device, a signal still ends the
// run within two seconds, and the failed write goes to the log.
TEST(LifecycleTest, ASignalEndsTheRunWithinTwoSecondsWhateverTheCommonFolderIs)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> prepare;
    };
    const Case cases[] = {
        {"no folder 1", [](const QString&) {}},
        {"1/sys.ini a folder", [](const QString& p) { QDir(p).mkpath("1/sys.ini"); }},
        {"1/sys.ini a link to /dev/zero",
         [](const QString& p) {
             QDir(p).mkpath("1");
             QFile::link("/dev/zero", p + "/1/sys.ini");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir program;
        c.prepare(program.path());
        QProcess zorilka;
        start(zorilka, program.path(), QProcess::SeparateChannels);
        ASSERT_TRUE(zorilka.waitForStarted(5000));
        QProcess::execute("sleep", {"1"});
        ASSERT_EQ(zorilka.state(), QProcess::Running);
        QElapsedTimer clock;
        clock.start();
        ::kill(static_cast<pid_t>(zorilka.processId()), SIGTERM);
        const bool ended = zorilka.waitForFinished(10000);
        const qint64 ms = clock.elapsed();
        if (!ended)
            zorilka.kill();
        ASSERT_TRUE(ended);
        EXPECT_LT(ms, 2000);
        EXPECT_EQ(zorilka.exitStatus(), QProcess::NormalExit);
        const QString log = QString::fromUtf8(zorilka.readAllStandardError());
        EXPECT_TRUE(log.contains("Unable to write to " + program.filePath("1/sys.ini"))) << log.toStdString();
    }
}

}  // namespace
