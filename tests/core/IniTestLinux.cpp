// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Settings files against what only a POSIX system can set up: a file size
// limit cutting a write short, a device and a pipe under a settings name.
#include "platform/Ini.h"

#include "platform/Failure.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zk;

namespace {

class IniPosixFixture : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    void put(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList entries() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.sort();
        return names;
    }
    QByteArray get(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QString readFailure(const QString& bad)
    {
        try {
            IniFile(bad).read("SETTINGS", "A", "");
        } catch (const Failure& f) {
            return f.message();
        }
        return "<no failure>";
    }

    QTemporaryDir dir;
};

// A write cut short (here by a file size limit, which binds root too) leaves
// the old file whole and no temporary file behind.
TEST_F(IniPosixFixture, InterruptedWriteKeepsOldFile)
{
    const QByteArray old = "[SETTINGS]\r\nA=1\r\n";
    put("sys.ini", old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 32;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    bool threw = false;
    try {
        IniFile(path("sys.ini")).write("SETTINGS", "Long", QString(100, u'x'));
    } catch (const Failure& f) {
        threw = true;
        EXPECT_EQ(f.message(), QStringLiteral("Unable to write to ") + path("sys.ini"));
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(get("sys.ini"), old);
    EXPECT_EQ(entries(), QStringList({"sys.ini"}));
}

TEST_F(IniPosixFixture, EndlessOrSpecialFilesAreRefusedAtOnceNamingTheReason)
{
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.ini")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.ini")).constData(), 0600), 0);  // would block an open
    QElapsedTimer clock;
    clock.start();
    for (const QString name : {"zero.ini", "pipe.ini"}) {
        EXPECT_EQ(readFailure(path(name)), "Unable to read " + path(name) + ": not a regular file");
        try {
            IniFile(path(name)).write("SETTINGS", "A", "1");
            ADD_FAILURE() << "no failure writing " << name.toStdString();
        } catch (const Failure& f) {
            EXPECT_EQ(f.message(), "Unable to write to " + path(name));
        }
    }
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(QFileInfo(path("zero.ini")).isSymLink());
}

}  // namespace
