// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A copy that crashed leaves its socket behind: the next copy listens all the
// same, and a later second start brings it to the front.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "app/OneCopy.h"
#include "platform/FileLock.h"

using namespace zk;

namespace {

// A socket file nobody listens on, as a killed copy leaves it.
bool leaveStaleSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 1) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound && QFile::exists(path);
}

TEST(OneCopyAfterCrash, TheNextCopyListensOnTheStaleSocketAndALaterStartBringsItToTheFront)
{
    QTemporaryDir program, runtime;
    ASSERT_TRUE(QDir(program.path()).mkpath("1"));
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    {
        const QString socket = ProgramFolderLock(program.path()).socketPath();
        ASSERT_TRUE(leaveStaleSocket(socket));
        EXPECT_EQ(OneCopy::askToFront(socket, 1000), OneCopy::Answer::NobodyThere);

        OneCopy next(program.path());
        ASSERT_EQ(next.claim(), OneCopy::Start::First);
        int requests = 0;
        QObject::connect(&next, &OneCopy::frontRequested, [&] { ++requests; });

        // The later start blocks on its answer; the running copy answers from
        // its event loop.
        std::atomic<int> start{-1}, answer{-1};
        std::thread later([&] {
            OneCopy second(program.path());
            const OneCopy::Start s = second.claim();
            answer = int(second.answer());
            start = int(s);
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return start >= 0; }, 60000));
        later.join();
        EXPECT_EQ(start, int(OneCopy::Start::Second));
        EXPECT_EQ(answer, int(OneCopy::Answer::CameToFront));
        EXPECT_EQ(requests, 1);
    }
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

}  // namespace
