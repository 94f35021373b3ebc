// The Debian package as a parent gets it: unpacked into a throw-away root and
// started as from a desktop menu, from a home folder without a program folder.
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
        zorilka.start(root.filePath("usr/bin/zorilka"), {});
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
    EXPECT_EQ(lastFolder(dataDir()), dataDir() + "/2");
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

}  // namespace
