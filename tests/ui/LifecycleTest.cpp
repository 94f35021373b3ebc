// The whole program as a process: however the run ends, the last folder and
// the history reach the program-wide settings file.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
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

}  // namespace
