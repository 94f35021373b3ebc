// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One running copy per program folder: the real program started twice.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

#include "app/OneCopy.h"
#include "platform/FileLock.h"

using namespace zk;

namespace {

class OneCopyTest : public ::testing::Test {
protected:
    OneCopyTest() { QDir(program.path()).mkpath("1"); }

    // Starts the program on `folder` with its window offscreen and its
    // runtime folder the test's own.
    void start(QProcess& zorilka, const QString& folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        zorilka.setProcessEnvironment(env);
        zorilka.start(ZK_EXECUTABLE, {folder});
        ASSERT_TRUE(zorilka.waitForStarted(5000));
    }
    // Starts the first copy on `folder` and waits until its window is up
    // and answers.
    void startFirst(QProcess& zorilka, const QString& folder)
    {
        start(zorilka, folder);
        // (A killed copy's socket may still be there: nobody answers on it.)
        const QString socket = ProgramFolderLock(folder, runtime.path()).socketPath();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return zorilka.state() != QProcess::Running
                    || OneCopy::askToFront(socket, 5000) == OneCopy::Answer::CameToFront;
            },
            30000));
        ASSERT_EQ(zorilka.state(), QProcess::Running);
    }
    static void stop(QProcess& zorilka)
    {
        if (zorilka.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(zorilka.processId()), SIGTERM);
        if (!zorilka.waitForFinished(10000))
            zorilka.kill();
    }
    // Names, sizes and contents of every file under `folder`.
    static QStringList snapshot(const QString& folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            files << f.fileName() + " " + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
        }
        files.sort();
        return files;
    }

    QTemporaryDir program, other, runtime;
};

TEST_F(OneCopyTest, ASecondStartOnTheSameFolderBringsTheFirstToTheFrontAndEndsWithoutATrace)
{
    QProcess first;
    startFirst(first, program.path());
    const QStringList before = snapshot(program.path());
    // The same folder under another name: a link to it.
    const QString link = other.filePath("link");
    ASSERT_TRUE(QFile::link(program.path(), link));
    for (const QString& folder : {program.path(), link}) {
        SCOPED_TRACE(folder.toStdString());
        QProcess second;
        start(second, folder);
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(second.readAllStandardError().contains("its window came to the front"));
        EXPECT_EQ(first.state(), QProcess::Running);
    }
    EXPECT_EQ(snapshot(program.path()), before);
    stop(first);
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    // A normal end leaves neither lock nor socket.
    EXPECT_EQ(QDir(runtime.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList());
}

TEST_F(OneCopyTest, TheActivationTokenOfASecondStartReachesTheRunningCopyWhole)
{
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR"), oldToken = qgetenv("XDG_ACTIVATION_TOKEN");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    {
        OneCopy running(program.path());
        ASSERT_EQ(running.claim(), OneCopy::Start::First);
        QList<QByteArray> received;
        QObject::connect(&running, &OneCopy::frontRequested, [&](const QByteArray& token) { received << token; });
        const QString socket = running.lock().socketPath();
        const QByteArray tokens[] = {"", "gnome-shell/zorilka/1234_TIME5678", "kwin-7f3a+9/b=:x", QByteArray(6000, 't')};
        for (const QByteArray& token : tokens) {
            SCOPED_TRACE(token.left(40).toStdString());
            qputenv("XDG_ACTIVATION_TOKEN", token);
            // The second start blocks on its answer; the running copy answers
            // from its event loop.
            std::atomic<int> answer{-1};
            std::thread second([&] { answer = int(OneCopy::askToFront(socket, 5000)); });
            EXPECT_TRUE(QTest::qWaitFor([&] { return answer >= 0; }, 10000));
            second.join();
            EXPECT_EQ(answer, int(OneCopy::Answer::CameToFront));
            ASSERT_FALSE(received.isEmpty());
            EXPECT_EQ(received.takeLast(), token);
        }
    }
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    qputenv("XDG_ACTIVATION_TOKEN", oldToken);
}

TEST_F(OneCopyTest, ACopyOnAnotherFolderStartsAndAKilledCopysLockIsTakenOver)
{
    QProcess first, elsewhere;
    startFirst(first, program.path());
    QDir(other.path()).mkpath("1");
    startFirst(elsewhere, other.path());  // runs beside the first

    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(5000));
    ASSERT_TRUE(QFile::exists(ProgramFolderLock(program.path(), runtime.path()).lockFile()));
    QProcess again;
    startFirst(again, program.path());  // its own window: it listens
    EXPECT_EQ(again.state(), QProcess::Running);
    stop(again);
    stop(elsewhere);
    EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(elsewhere.exitStatus(), QProcess::NormalExit);
}

}  // namespace
