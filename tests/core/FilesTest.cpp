// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zk;

namespace {

// A folder tree from names: "a/b.txt" is a file (folders made on the way),
// "a/" is an empty folder.
class FilesFixture : public ::testing::Test {
protected:
    // Names ending in "/" become empty folders; any other name gets its parent folders made and is
    // then opened for writing, which leaves an empty file. A failed ASSERT ends only this helper,
    // not the test that called it.
    void make(const QStringList& names)
    {
        for (const QString& name : names) {
            const QString path = dir.filePath(name);
            if (name.endsWith(u'/')) {
                ASSERT_TRUE(QDir().mkpath(path));
                continue;
            }
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // An empty name maps to an empty QString, the result resolve gives when nothing matches, so a
    // case can write "" for "not found".
    QString at(const QString& name) const { return name.isEmpty() ? QString() : dir.filePath(name); }

    // A fresh temporary folder for each test, removed with the fixture.
    QTemporaryDir dir;
};

// Whichever side holds the separator, a slash or a backslash, exactly one "/" joins the two parts;
// separators inside the name are kept as they are, and an empty part leaves the other one alone.
TEST(FilesJoin, AddsExactlyOneSeparator)
{
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"a", "b.ini", "a/b.ini"},   {"a/", "b.ini", "a/b.ini"},  {"a\\", "b.ini", "a/b.ini"},
        {"a", "/b.ini", "a/b.ini"},  {"a", "\\b\\c", "a/b\\c"},   {"/", "b", "/b"},
        {"", "b", "b"},              {"a", "", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files::join(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.joined))
            << c.folder << " + " << c.name;
}

// Each component is matched against the disk ignoring case, Cyrillic and "ё" included, with
// backslashes and doubled separators taken as one separator. Where two entries differ only by
// case, the exact spelling wins, and otherwise the lower code point does, so "A.TXT" (U+0041)
// beats "a.txt". A path that goes on past a file is not found.
TEST_F(FilesFixture, ResolveIgnoresCaseComponentByComponent)
{
    make({"Звери/кот.jpg", "Звери/Ёлка.jpg", "SYS.INI", "Sub/Deep/a.txt", "pair/a.txt", "pair/A.TXT"});
    const struct {
        const char* asked;
        const char* found;  // relative to the fixture; "" = not found
    } cases[] = {
        {"звери/КОТ.jpg", "Звери/кот.jpg"},
        {"ЗВЕРИ\\Кот.JPG", "Звери/кот.jpg"},
        {"звери/ёЛКА.JPG", "Звери/Ёлка.jpg"},
        {"звери", "Звери"},
        {"sys.ini", "SYS.INI"},
        {"sub\\\\deep/A.TXT", "Sub/Deep/a.txt"},
        {"pair/a.txt", "pair/a.txt"},  // exact match wins
        {"pair/A.TXT", "pair/A.TXT"},
        {"pair/A.txt", "pair/A.TXT"},  // else the first in code-point order
        {"звери/пёс.jpg", ""},
        {"sys.ini/x", ""},             // a file is no folder
        {"нет/кот.jpg", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files::resolve(dir.filePath(QString::fromUtf8(c.asked))), at(QString::fromUtf8(c.found)))
            << c.asked;
    // An empty path stays empty and the root stays the root.
    EXPECT_EQ(files::resolve(QString()), QString());
    EXPECT_EQ(files::resolve(QStringLiteral("/")), QStringLiteral("/"));
}

// Both checks resolve the name's case first, and each says false for the other kind of entry.
TEST_F(FilesFixture, ExistenceTellsFilesFromFolders)
{
    make({"Звери/кот.jpg", "Пусто/"});
    EXPECT_TRUE(files::dirExists(dir.filePath("звери")));
    EXPECT_FALSE(files::fileExists(dir.filePath("звери")));
    EXPECT_TRUE(files::fileExists(dir.filePath("ЗВЕРИ\\КОТ.JPG")));
    EXPECT_FALSE(files::dirExists(dir.filePath("ЗВЕРИ/КОТ.JPG")));
    EXPECT_TRUE(files::dirExists(dir.filePath("пусто")));
    EXPECT_FALSE(files::fileExists(dir.filePath("звери/пёс.jpg")));
    EXPECT_FALSE(files::dirExists(dir.filePath("нет")));
}

TEST_F(FilesFixture, ListMatchesWildcardsIgnoringCase)
{
    make({"Звери/КОТ.JPG", "Звери/пёс.jpg", "Звери/a.jpeg", "Звери/b.jpg.txt", "Звери/readme",
          "Звери/Папка.jpg/", "Звери/sys.ini", "Звери/SYS4x4.INI", "Звери/sys.ini.bak", "Звери/ёж.Jpg"});
    ASSERT_TRUE(QFile::link(dir.filePath("Звери/КОТ.JPG"), dir.filePath("Звери/ссылка.jpg")));
    ASSERT_TRUE(QFile::link(dir.filePath("Звери/Папка.jpg"), dir.filePath("Звери/папка2.jpg")));
    const QString folder = dir.filePath("ЗВЕРИ");
    const struct {
        const char* pattern;
        QStringList names;
    } cases[] = {
        // Sorted by code points: upper-case Cyrillic, lower-case, then "ё".
        {"*.jpg", {"КОТ.JPG", "пёс.jpg", "ссылка.jpg", "ёж.Jpg"}},
        {"sys*.ini", {"SYS4x4.INI", "sys.ini"}},
        {"?ОТ.*", {"КОТ.JPG"}},
        {"*.*", {"SYS4x4.INI", "a.jpeg", "b.jpg.txt", "readme", "sys.ini", "sys.ini.bak", "КОТ.JPG",
                 "пёс.jpg", "ссылка.jpg", "ёж.Jpg"}},
        {"*s*s*.*i", {"SYS4x4.INI", "sys.ini"}},
        {"???", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files::list(folder, QString::fromUtf8(c.pattern)), c.names) << c.pattern;

    // The third argument caps the count after sorting, and 0 gives nothing; a missing folder or a
    // path to a file lists nothing.
    EXPECT_EQ(files::list(folder, "*.jpg", 2), QStringList({"КОТ.JPG", "пёс.jpg"}));
    EXPECT_EQ(files::list(folder, "*.jpg", 0), QStringList());
    EXPECT_EQ(files::list(dir.filePath("нет"), "*"), QStringList());
    EXPECT_EQ(files::list(dir.filePath("Звери/readme"), "*"), QStringList());
}

}  // namespace

namespace {

// Looping over i and j both ways checks that nameLess is a strict order: numbers compare by value
// ("2" < "10" < "011" < "100"), letters ignore case, "ё" falls between "е" and "ж", and only names
// equal but for case fall back to code points, so "KOT" comes first. Equal indices must give
// false.
TEST(FilesNameOrder, NamesSortAsAPersonReadsThem)
{
    // Each row is in order; every name must sort before every later one.
    const QStringList rows[] = {
        {"1.jpg", "2.jpg", "10.jpg", "011.jpg", "100.jpg"},
        {"a.jpg", "B.jpg", "c.jpg"},
        {"Арбуз.jpg", "банан.jpg", "ель.jpg", "Ёж.jpg", "жук.jpg", "Яблоко.jpg"},
        {"кот.jpg", "кот2.jpg", "кот10.jpg"},
        {"IMG_9.JPG", "img_10.jpg", "IMG_0011.JPG"},
        {"KOT.jpg", "kot.jpg"},  // equal but for case: code points decide
    };
    for (const QStringList& row : rows)
        for (qsizetype i = 0; i < row.size(); ++i)
            for (qsizetype j = 0; j < row.size(); ++j)
                EXPECT_EQ(files::nameLess(row[i], row[j]), i < j) << row[i].toStdString() << " / " << row[j].toStdString();
}

}  // namespace
