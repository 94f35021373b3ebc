// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Debian package as a parent gets it: unpacked into a throw-away root and
// started as from a desktop menu, from a home folder without a program folder;
// and as Debian's checker, lintian, sees it.
// Needs the package built by scripts/package.sh; skipped without it.
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "platform/Ini.h"
#include "support/ShownBoxes.h"

using namespace zk;

namespace {

// Every file below `dir`, hidden ones included, relative to it.
QStringList filesBelow(const QString& dir)
{
    QStringList names;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(dir).relativeFilePath(it.next());
    names.sort();
    return names;
}

// The PATH of a Debian desktop session (ENV_PATH of /etc/login.defs), which
// the menu's Exec= is looked up in.
const char* const kSessionPath[] = {"usr/local/bin", "usr/bin", "bin", "usr/local/games", "usr/games"};

QString lastFolder(const QString& programFolder)
{
    return IniFile(programFolder + "/1/sys.ini").read("SETTINGS", "pathfileGAME", "?");
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QFileInfo deb(QStringLiteral(ZK_PACKAGE_FILE));
        if (!deb.exists())
            GTEST_SKIP() << "no package: scripts/package.sh builds " << ZK_PACKAGE_FILE;
        if (deb.lastModified() < QFileInfo(QStringLiteral(ZK_EXECUTABLE)).lastModified())
            GTEST_SKIP() << "the package is older than the program: run scripts/package.sh";
        ASSERT_EQ(QProcess::execute("dpkg", {"-x", deb.filePath(), root.path()}), 0);
        for (const char* d : {"home", "cache", "run"})
            ASSERT_TRUE(QDir(tmp.path()).mkpath(d));
        QFile::setPermissions(at("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString at(const QString& name) const { return tmp.filePath(name); }
    QString home() const { return at("home"); }
    QString dataDir() const { return at("home/.local/share/zorilka"); }
    QString demo() const { return root.filePath("usr/share/zorilka/demo"); }

    // The program the menu entry starts: its Exec= line's program, an
    // absolute path or looked up on the session's PATH inside the root.
    QString programOfTheMenuEntry() const
    {
        QFile entry(root.filePath("usr/share/applications/org.zorilka.Zorilka.desktop"));
        if (!entry.open(QIODevice::ReadOnly))
            return {};
        QString program;
        for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n'))
            if (line.startsWith("Exec="))
                program = line.mid(5).section(' ', 0, 0);
        if (program.startsWith('/'))
            return QFileInfo(root.filePath(program.mid(1))).isExecutable() ? root.filePath(program.mid(1)) : QString();
        for (const char* dir : kSessionPath)
            if (const QFileInfo found(root.filePath(QString::fromLatin1(dir) + '/' + program));
                !program.isEmpty() && found.isExecutable())
                return found.filePath();
        return {};
    }

    // Starts the installed program in the home folder, lets it deal, ends it
    // the way a log-out does.
    void runFromMenu()
    {
        QProcess zorilka;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home());
        env.insert("XDG_DATA_HOME", home() + "/.local/share");
        env.insert("XDG_CONFIG_HOME", home() + "/.config");
        env.insert("XDG_CACHE_HOME", at("cache"));
        env.insert("XDG_RUNTIME_DIR", at("run"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        zorilka.setProcessEnvironment(env);
        zorilka.setWorkingDirectory(home());
        zorilka.setProcessChannelMode(QProcess::ForwardedChannels);
        const QString program = programOfTheMenuEntry();
        ASSERT_FALSE(program.isEmpty()) << "the menu entry names a program the package installs";
        zorilka.start(program, {});
        ASSERT_TRUE(zorilka.waitForStarted(5000));
        // The folder is complete once the common folder has its final name;
        // the deal follows at the first activation.
        for (int i = 0; i < 300 && !QFileInfo(dataDir() + "/1").isDir(); ++i)
            QThread::msleep(100);
        QThread::msleep(3000);
        ASSERT_EQ(zorilka.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(zorilka.processId()), SIGHUP);
        ASSERT_TRUE(zorilka.waitForFinished(10000));
        EXPECT_EQ(zorilka.exitStatus(), QProcess::NormalExit);
    }

    QTemporaryDir root;
    QTemporaryDir tmp;
};

TEST_F(InstallTest, StartedFromTheMenuItPlaysTheDemoInItsOwnFolderAndWritesNowhereElse)
{
    const QStringList shipped = filesBelow(demo());
    ASSERT_TRUE(shipped.contains("2/1.jpg")) << "the demo folders are in the package";
    EXPECT_EQ(lastFolder(demo()), "2") << "no build-tree path in the package";

    runFromMenu();

    // The demo was copied, and the copy resumes its last folder inside itself.
    EXPECT_EQ(lastFolder(dataDir()), "2");
    for (const QString& name : shipped)
        EXPECT_TRUE(QFileInfo::exists(dataDir() + "/" + name)) << name.toStdString();
    // Nothing in the home folder outside the program folder, the package unchanged.
    for (const QString& name : filesBelow(home()))
        EXPECT_TRUE(name.startsWith(".local/share/zorilka/")) << name.toStdString();
    EXPECT_EQ(filesBelow(demo()), shipped);
    EXPECT_EQ(lastFolder(demo()), "2");

    // The folder the program made deals the demo board at the next start.
    QStringList boxes;
    MainWindowServices services = MainWindowServices::real(dataDir());
    services.messages = std::make_unique<test::ShownBoxes>(&boxes);
    MainWindow window(std::move(services));
    window.LoadStartSettings();
    window.show();
    window.FirstActivation();
    EXPECT_EQ(window.folders().GameFolder, dataDir() + "/2");
    EXPECT_EQ(window.board().Cells, 16);
    EXPECT_EQ(static_cast<int>(window.board().cells.size()), 16);
    EXPECT_GE(window.lastDealMs(), 0);
    EXPECT_EQ(boxes, QStringList());
}

// Qt's own dialogs (the file dialog of the parent's window) read Russian
// only with Qt's translations installed.
TEST_F(InstallTest, ThePackageBringsQtsRussianTexts)
{
    QProcess dpkg;
    dpkg.start("dpkg-deb", {"-f", QStringLiteral(ZK_PACKAGE_FILE), "Depends"});
    ASSERT_TRUE(dpkg.waitForFinished(10000));
    const QString depends = QString::fromUtf8(dpkg.readAllStandardOutput());
    EXPECT_TRUE(depends.contains("qt6-translations-l10n")) << depends.toStdString();
}

// Debian's package checker has no error and no warning to give. A package
// built with the maintainer left at its placeholder gets the one complaint
// about that address, which only the packager can mend.
TEST_F(InstallTest, DebiansCheckerFindsNoFaultButAPlaceholderMaintainer)
{
    QProcess lintian;
    lintian.setProcessChannelMode(QProcess::MergedChannels);
    lintian.start("lintian", {"--tag-display-limit", "0", QStringLiteral(ZK_PACKAGE_FILE)});
    if (!lintian.waitForStarted(10000))
        GTEST_SKIP() << "no lintian: scripts/test.sh installs it";
    ASSERT_TRUE(lintian.waitForFinished(600000));
    const QString output = QString::fromUtf8(lintian.readAll());
    const QString placeholder = QStringLiteral(ZK_MAINTAINER).section('<', 1).section('>', 0, 0);
    QStringList faults;
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith("E: ") && !line.startsWith("W: "))
            continue;
        if (ZK_MAINTAINER_IS_PLACEHOLDER && line.contains(" bogus-mail-host") && line.contains(placeholder))
            continue;
        faults << line;
    }
    EXPECT_EQ(faults.join('\n').toStdString(), "") << output.toStdString();
    EXPECT_TRUE(lintian.exitCode() == 0 || ZK_MAINTAINER_IS_PLACEHOLDER) << output.toStdString();
}

}  // namespace
