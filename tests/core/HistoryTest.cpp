// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history of games, the relative folder name and what a folder preview
// reads and counts.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "folders/FolderPreviewInfo.h"
#include "folders/History.h"
#include "platform/Ini.h"
#include "settings/Settings.h"

using namespace zk;

namespace {

// Slot i gets names[i], so the list keeps the order given; an empty list sets nothing.
HistoryList historyOf(const QStringList& names)
{
    HistoryList h;
    for (int i = 0; i < names.size(); ++i)
        h.set(i, names[i]);
    return h;
}

// Trailing empty slots are dropped, so a full slot list compares equal to a short expected list;
// empty slots between names are kept.
QStringList entries(const HistoryList& h)
{
    QStringList out;
    for (const QString& e : h.entries())
        out.append(e);
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Gives the decimal strings from `from` to `to` inclusive, e.g. numbered(1, 3) is "1", "2", "3";
// `from` above `to` gives an empty list.
QStringList numbered(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QString::number(i));
    return out;
}

}  // namespace

TEST(AddToHistory, MovesToFrontAsGamesArePlayed)
{
    struct Case {
        const char* what;
        QStringList before;
        QString played;
        QStringList after;
    };
    // Twenty entries "1" to "20": adding "new" pushes "20" off, so the list stays at twenty.
    const QStringList full = numbered(1, 20);
    // Playing the front entry leaves the order as it was, and "A0/Звери" replaces the stored
    // "A0\Звери" rather than adding a second entry.
    const std::vector<Case> cases{
        {"into an empty list", {}, "5", {"5"}},
        {"an entry further down moves up", {"B", "C", "D"}, "C", {"C", "B", "D"}},
        {"the last entry moves up", {"B", "C", "D"}, "D", {"D", "B", "C"}},
        {"a new name goes in front", {"C", "B", "D"}, "E", {"E", "C", "B", "D"}},
        {"the front entry again", {"E", "C", "B", "D"}, "E", {"E", "C", "B", "D"}},
        {"a full list drops entry 20", full, "new", QStringList{"new"} + numbered(1, 19)},
        {"entry 20 of a full list moves up", full, "20", QStringList{"20"} + numbered(1, 19)},
        {"comparison respects case", {"a0", "B"}, "A0", {"A0", "a0", "B"}},
        {"a name stored with \\ is the same folder", {"B", "A0\\Звери"}, "A0/Звери", {"A0/Звери", "B"}},
        {"an empty name changes nothing", {"B", "C"}, "", {"B", "C"}},
    };
    for (const Case& c : cases) {
        // Each case starts from its own list, so no case sees entries left by another.
        HistoryList h = historyOf(c.before);
        AddToHistory(h, c.played);
        EXPECT_EQ(entries(h), c.after) << c.what;
    }
}

TEST(RelativeFolderName, OnlyForFoldersInsideTheProgramFolder)
{
    struct Case {
        QString program, game, relative;
    };
    // A trailing "/" is dropped and "\" becomes "/". Sharing only a prefix ("zk2"), differing in
    // letter case ("ZK"), or being the program folder itself gives an empty name.
    const std::vector<Case> cases{
        {"/home/kid/zk", "/home/kid/zk/5", "5"},
        {"/home/kid/zk", "/home/kid/zk/A0/Звери", "A0/Звери"},
        {"/home/kid/zk", "/home/kid/zk/A0/Звери/", "A0/Звери"},
        {"/home/kid/zk", "/home/kid/zk\\A0\\Звери", "A0/Звери"},
        {"C:\\Games\\zk", "C:\\Games\\zk\\A3", "A3"},
        {"/home/kid/zk", "/home/kid/other/5", ""},
        {"/home/kid/zk", "/home/kid/zk2/5", ""},
        {"/home/kid/zk", "/home/kid/ZK/5", ""},
        {"/home/kid/zk", "/home/kid/zk", ""},
        {"/", "/5", "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelativeFolderName(c.program, c.game), c.relative) << c.game.toStdString();
}

TEST(FolderPreview, CountsPicturesByTheirEndingInAnyLetterCase)
{
    struct Case {
        const char* what;
        QStringList files;
        int count;
        QString first, last;
    };
    // The expected first and last are the lowest and highest counted names in code-point order:
    // "house.jpg" comes before "Кот.jpg". "1.jpg" is never counted, whatever its letter case.
    const std::vector<Case> cases{
        {"card back only, in both spellings", {"1.jpg", "1.JPG"}, 0, "", ""},
        {"phone photos", {"1.JPG", "IMG_0001.JPG", "IMG_0002.Jpg"}, 2, "IMG_0001.JPG", "IMG_0002.Jpg"},
        {"jpg and bmp count, others not",
         {"1.jpg", "b.bmp", "a.jpg", "c.png", "d.jpeg", "e.wav", "f.mp3", "sys.ini"}, 2, "a.jpg", "b.bmp"},
        {"a dot and a p are needed", {"xjpg", "Кот.jpg", "house.jpg"}, 2, "house.jpg", "Кот.jpg"},
        {"the last three characters decide", {"a.jpg.bak", "b.p.bmp", "c.Jpg"}, 2, "b.p.bmp", "c.Jpg"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder, so one case's files never count in another. Empty files
        // are enough, since the expectations depend only on names.
        QTemporaryDir dir;
        for (const QString& name : c.files) {
            // Opening for writing creates the file with no content.
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const PreviewPictures p = CountPreviewPictures(dir.path());
        EXPECT_EQ(p.count, c.count) << c.what;
        EXPECT_EQ(p.first, c.first) << c.what;
        EXPECT_EQ(p.last, c.last) << c.what;
    }
}

TEST(FolderPreview, ReadsTheKindOfGameAndDescription)
{
    struct Case {
        const char* what;
        const char* ini;  // nullptr: no sys.ini
        QString game, description;
    };
    // With no file or no keys the game is "2 X 2". DivineWord set to 1 replaces the grid text even
    // when a comment follows the digit. One pair of quotes around a value is dropped.
    const std::vector<Case> cases{
        {"no settings file", nullptr, "Игра: 2 X 2", ""},
        {"no keys", "", "Игра: 2 X 2", ""},
        {"grid and description", "CellTabl=4 X 5\r\nDescription=Звери леса\r\n", "Игра: 4 X 5", "Звери леса"},
        {"word game", "CellTabl=4 X 5\r\nDivineWord=1\r\n", "Игра: Зорилка слово", ""},
        {"word game off", "CellTabl=6 X 6\r\nDivineWord=0\r\n", "Игра: 6 X 6", ""},
        {"quoted, as Windows reads them", "CellTabl=\"6 X 6\"\r\nDescription=\"Мои игрушки\"\r\nDivineWord='0'\r\n",
         "Игра: 6 X 6", "Мои игрушки"},
        {"a word after the switch", "CellTabl=6 X 6\r\nDivineWord=0 ; выключено\r\n", "Игра: 6 X 6", ""},
        {"a word after the switch on", "CellTabl=6 X 6\r\nDivineWord=1 ; включено\r\n", "Игра: Зорилка слово", ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir program;
        // Each case writes into its own "A3" folder inside a fresh program folder.
        QDir(program.path()).mkdir("A3");
        if (c.ini) {
            QFile f(program.filePath("A3/sys.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The [SETTINGS] header is prepended and the whole text is stored as Windows-1251, so
            // the Cyrillic descriptions are read back through that encoding.
            f.write(cp1251::encode(QStringLiteral("[SETTINGS]\r\n") + QString::fromUtf8(c.ini)));
        }
        // The expected path is the program folder and the relative name joined with "/". The
        // folder text quotes the relative name.
        const FolderPreviewInfo info = ReadFolderPreview(program.path(), "A3", FolderPreviewKeys());
        EXPECT_EQ(info.path, program.path() + "/A3") << c.what;
        EXPECT_EQ(info.folderText, "Папка: \"A3\"") << c.what;
        EXPECT_EQ(info.gameText, c.game) << c.what;
        EXPECT_EQ(info.description, c.description) << c.what;
    }
}

TEST(FolderPreview, MissingFolderHasTheDefaultGameAndNoPictures)
{
    QTemporaryDir program;
    // "J9" is never created, so every value must come from the defaults: the "2 X 2" game, an
    // empty description and no pictures.
    const FolderPreviewInfo info = ReadFolderPreview(program.path(), "J9", FolderPreviewKeys());
    EXPECT_EQ(info.gameText, "Игра: 2 X 2");
    EXPECT_EQ(info.description, "");
    EXPECT_EQ(info.pictures.count, 0);
    EXPECT_TRUE(info.pictures.first.isEmpty());
}
