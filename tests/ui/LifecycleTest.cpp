// The whole program as a process: however the run ends, the last folder and
// the history reach the program-wide settings file.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

#include "platform/Ini.h"

using namespace zk;

namespace {

class LifecycleTest : public ::testing::TestWithParam<int> {};

TEST_P(LifecycleTest, ASignalEndsTheRunTheOrderlyWay)
{
    QTemporaryDir program;
    QDir(program.path()).mkpath("1");
    const QString settingsFile = program.filePath("1/sys.ini");
    ASSERT_FALSE(QFile::exists(settingsFile));

    QProcess zorilka;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    zorilka.setProcessEnvironment(env);
    zorilka.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    zorilka.start(ZK_EXECUTABLE, {program.path()});
    ASSERT_TRUE(zorilka.waitForStarted(5000));
    // Give the window time to open and its first activation to run.
    QProcess::execute("sleep", {"1"});
    ::kill(static_cast<pid_t>(zorilka.processId()), GetParam());
    ASSERT_TRUE(zorilka.waitForFinished(10000));
    EXPECT_EQ(zorilka.exitStatus(), QProcess::NormalExit);

    const IniFile ini(settingsFile);
    ASSERT_TRUE(ini.exists());
    EXPECT_EQ(ini.read("SETTINGS", "pathfileGAME", "?"), program.filePath("1"));
    EXPECT_EQ(ini.read("SETTINGS", "History20", "?"), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, LifecycleTest, ::testing::Values(SIGTERM, SIGINT));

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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        zorilka.setProcessEnvironment(env);
        zorilka.start(ZK_EXECUTABLE, {program.path()});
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
