// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A box is titled exactly with its caption, as the window system shows it:
// Qt appends an application display name to every title that does not end
// in it, which only a real window system shows. This program runs again on
// a private X server (Xvfb) for that, and xprop reads the titles.
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "TestProgram.h"
#include "platform/ui/ProgramName.h"
#include "platform/ui/UserMessages.h"

using namespace zk;

namespace {

// The title the X server holds for `window`.
QString titleOnX(QWidget* window)
{
    QProcess xprop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    xprop.setProcessEnvironment(env);
    xprop.start("xprop", {"-id", QString::number(window->winId()), "-notype", "_NET_WM_NAME"});
    if (!xprop.waitForFinished(20000))
        return "(xprop did not answer)";
    // _NET_WM_NAME = "Внимание !!!"
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype open = out.indexOf('"');
    return open < 0 ? out : out.mid(open + 1, out.lastIndexOf('"') - open - 1);
}

// Runs on the private X server only (see below).
TEST(BoxTitlesOnX, ABoxWearsExactlyItsCaption)
{
    if (qEnvironmentVariableIsEmpty("ZK_ON_XVFB"))
        GTEST_SKIP() << "runs inside BoxTitles.AreExactlyTheGivenTextsOnARealWindowSystem";
    NameTheProgram();
    BoxMessages boxes;
    QStringList titles;
    const auto read = [&titles] {
        fixture::whenModal([&titles](QWidget* box) {
            QTimer::singleShot(300, box, [&titles, box] {
                titles << titleOnX(box);
                box->close();
            });
        });
    };
    read();
    boxes.messageBox("Внимание !!!", "Меню разблокировано");
    read();
    boxes.errorBox("Unable to write to /x");
    QWidget window;
    window.setWindowTitle("Подготовить папку");
    window.show();
    QTest::qWait(300);
    titles << titleOnX(&window);
    EXPECT_EQ(titles, QStringList({"Внимание !!!", kProgramTitle, "Подготовить папку"}));
}

TEST(BoxTitles, AreExactlyTheGivenTextsOnARealWindowSystem)
{
    if (!qEnvironmentVariableIsEmpty("ZK_ON_XVFB"))
        GTEST_SKIP();
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xprop").isEmpty())
        GTEST_SKIP() << "Xvfb or xprop is not installed (scripts/common.sh installs both)";
    QProcess server;
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(10000));
    QByteArray display;
    while (!display.contains('\n') && server.waitForReadyRead(30000))
        display += server.readAllStandardOutput();
    ASSERT_TRUE(display.contains('\n')) << server.readAllStandardError().toStdString();

    QProcess inner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("ZK_ON_XVFB", "1");
    env.remove("GTEST_TOTAL_SHARDS");
    env.remove("GTEST_SHARD_INDEX");
    // The X libraries keep what they allocate until the end: under the
    // sanitizers the leak checker would fail the run that checks titles.
    const QString asan = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", asan.isEmpty() ? "detect_leaks=0" : asan + ":detect_leaks=0");
    inner.setProcessEnvironment(env);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=BoxTitlesOnX.*"});
    const bool finished = inner.waitForFinished(120000);
    const QString log = QString::fromUtf8(inner.readAll());
    server.terminate();
    server.waitForFinished(10000);
    ASSERT_TRUE(finished) << log.toStdString();
    EXPECT_EQ(inner.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains("[  PASSED  ] 1 test")) << log.toStdString();
}

}  // namespace
