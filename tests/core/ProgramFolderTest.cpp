// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folders/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/Failure.h"
#include "platform/Ini.h"
#include "settings/SettingsStore.h"

using namespace zk;

namespace {

// A folder tree from names: "a/b.txt" is a file holding its own name, "a/" an
// empty folder.
class ProgramFolderTest : public ::testing::Test {
protected:
    // For each name, makes its folder (the name itself when it ends in "/", else its parent
    // folder) and, for a file, writes the name's UTF-8 bytes. Later text() checks can then tell
    // which source a copied file came from.
    void make(const QStringList& names)
    {
        for (const QString& name : names) {
            const QString path = dir.filePath(name);
            // The parent folder must exist before QFile::open can create the file, so a file name
            // makes only the folder above it.
            ASSERT_TRUE(QDir().mkpath(name.endsWith(u'/') ? path : QFileInfo(path).path()));
            if (name.endsWith(u'/'))
                continue;
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(name.toUtf8());
        }
    }
    QString at(const QString& name) const { return dir.filePath(name); }
    // Gives "<missing>" when the file cannot be opened, so an absent file never equals real
    // content, not even an empty file.
    QString text(const QString& name) const
    {
        QFile f(at(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }
    // Reads pathfileGAME from the folder's "1/sys.ini"; the "?" default shows that the key was
    // never written there.
    QString lastFolder(const QString& programFolder) const
    {
        return IniFile(at(programFolder + "/1/sys.ini")).read("SETTINGS", "pathfileGAME", "?");
    }
    void storeLastFolder(const QString& programFolder, const QString& value)
    {
        IniFile(at(programFolder + "/1/sys.ini")).write("SETTINGS", "pathfileGAME", value);
    }

    QTemporaryDir dir;
};

TEST_F(ProgramFolderTest, ChoosesTheNamedFolderThenAProgramFolderHereThenTheUsersOwn)
{
    // The home folder holds a "1" of its own; it still is no program folder.
    make({"home/1/", "home/games/1/", "home/photos/", "home/.local/share/zorilka/"});
    // A symbolic link to the home folder, for the case where the working directory reaches home
    // through a link and ends in "/".
    ASSERT_TRUE(QFile::link(at("home"), at("home-link")));
    const QString data = at("home/.local/share/zorilka");
    const struct {
        const char* name;
        std::optional<QString> argument;
        const char* workingDir;
        const char* chosen;  // "" = the data folder
    } cases[] = {
        {"no argument, a plain folder", std::nullopt, "home/photos", ""},
        {"an argument wins over a program folder here", at("home/photos"), "home/games", "home/photos"},
        {"the working directory is a program folder", std::nullopt, "home/games", "home/games"},
        {"the home folder, as from a desktop menu", std::nullopt, "home", ""},
        {"the home folder through a link", std::nullopt, "home-link/", ""},
    };
    for (const auto& c : cases) {
        // The choice gets the optional argument, the working directory, the home folder and the
        // user's data folder.
        const ProgramFolderChoice got = ChooseProgramFolder({c.argument, at(c.workingDir), at("home"), data});
        // An empty `chosen` expects the data folder, with the choice's second field true; any
        // other expects that folder with it false.
        const bool own = *c.chosen == 0;
        const ProgramFolderChoice want{own ? data : at(c.chosen), own};
        EXPECT_EQ(got, want) << c.name << ": got " << got.folder.toStdString();
    }
}

TEST_F(ProgramFolderTest, TheFirstStartCopiesTheDemoAndMovesTheLastFolderIntoTheCopy)
{
    make({"demo/1/1.wav", "demo/2/кот.jpg", "demo/12/Буква_А.wav", "demo/4/", "demo/.manifest"});
    const struct {
        const char* stored;
        const char* inCopy;  // a relative name is the copy's own folder
    } cases[] = {
        {"2", "2"},
        {"DEMO", "2"},  // the demo folder's own absolute path
        {"/elsewhere/5", "/elsewhere/5"},
    };
    for (const auto& c : cases) {
        QDir(at("own")).removeRecursively();
        // The DEMO case stores the absolute path of demo/2, which the copy must turn into the
        // relative "2".
        const QString stored = QString::fromUtf8(c.stored) == "DEMO" ? at("demo/2") : QString::fromUtf8(c.stored);
        storeLastFolder("demo", stored);

        // "own" is removed before each case, so every run is a first start and the fill reports
        // true.
        EXPECT_TRUE(FillProgramFolder(at("own"), at("demo"), SettingsStore::LastFolderPlace()));

        EXPECT_EQ(lastFolder("own"), QString::fromUtf8(c.inCopy)) << c.stored;
        EXPECT_EQ(lastFolder("demo"), stored) << "the demo stays as it was";
    }
    // These checks see the copy from the last case; every copied file holds the demo path it was
    // made from.
    EXPECT_EQ(text("own/2/кот.jpg"), "demo/2/кот.jpg");
    EXPECT_EQ(text("own/12/Буква_А.wav"), "demo/12/Буква_А.wav");
    EXPECT_EQ(text("own/1/1.wav"), "demo/1/1.wav");
    EXPECT_TRUE(QFileInfo(at("own/4")).isDir());
    // The dot-file in the demo's top folder is not copied.
    EXPECT_FALSE(QFile::exists(at("own/.manifest")));
    EXPECT_FALSE(QFile::exists(at("own/1.part")));
}

TEST_F(ProgramFolderTest, APartialCopyIsRedoneAndTheParentsFilesAreKept)
{
    make({"demo/1/1.wav", "demo/1/sys.ini", "demo/2/кот.jpg", "demo/2/пёс.jpg",
          // An interrupted first start, and a picture the parent put there since.
          "own/2/пёс.jpg", "own/1.part/sys.ini", "own/1.part/stale.wav"});
    // Truncating makes the parent's picture empty, so the "" checked below proves it was kept and
    // not overwritten by the demo's copy.
    QFile(at("own/2/пёс.jpg")).open(QIODevice::WriteOnly | QIODevice::Truncate);

    EXPECT_TRUE(FillProgramFolder(at("own"), at("demo"), SettingsStore::LastFolderPlace()));

    EXPECT_TRUE(IsProgramFolder(at("own")));
    EXPECT_EQ(text("own/2/пёс.jpg"), "");
    EXPECT_EQ(text("own/2/кот.jpg"), "demo/2/кот.jpg");
    EXPECT_EQ(text("own/1/sys.ini"), "demo/1/sys.ini");
    // Files in the interrupted "1.part" do not reach the finished "1"; its sys.ini comes from the
    // demo instead.
    EXPECT_FALSE(QFile::exists(at("own/1/stale.wav")));

    // A program folder is never filled again.
    QFile::remove(at("own/2/кот.jpg"));
    // Once "own" is a program folder the fill reports false and copies nothing, so the removed
    // picture is not restored.
    EXPECT_FALSE(FillProgramFolder(at("own"), at("demo"), SettingsStore::LastFolderPlace()));
    EXPECT_FALSE(QFile::exists(at("own/2/кот.jpg")));
}

TEST_F(ProgramFolderTest, WithoutDemoFoldersTheSettingsStillGetACommonFolder)
{
    // An empty demo path still makes a program folder.
    EXPECT_TRUE(FillProgramFolder(at("own"), QString(), SettingsStore::LastFolderPlace()));
    EXPECT_TRUE(IsProgramFolder(at("own")));
}

TEST_F(ProgramFolderTest, AFolderThatCannotBeMadeIsAFailure)
{
    // "blocked" is a file, so no folder can be made below it, and the fill throws Failure rather
    // than returning false.
    make({"demo/1/1.wav", "blocked"});
    EXPECT_THROW(FillProgramFolder(at("blocked/own"), at("demo"), SettingsStore::LastFolderPlace()), Failure);
}

TEST_F(ProgramFolderTest, DemoFoldersAreFoundInstalledOrInTheBuildTree)
{
    make({"usr/bin/", "usr/games/", "usr/share/zorilka/demo/1/", "build/demo/1/", "bare/"});
    // Found from the program's folder: its sibling share/zorilka/demo when installed, a "demo"
    // inside it in a build tree, otherwise an empty string.
    EXPECT_EQ(DemoFolderFor(at("usr/games")), at("usr/share/zorilka/demo")) << "Debian's place for a game";
    EXPECT_EQ(DemoFolderFor(at("usr/bin")), at("usr/share/zorilka/demo"));
    EXPECT_EQ(DemoFolderFor(at("build")), at("build/demo"));
    EXPECT_EQ(DemoFolderFor(at("bare")), QString());
}

}  // namespace
