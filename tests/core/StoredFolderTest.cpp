// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Folders as the program-wide settings and the history keep them: a name
// relative to the program folder, or a full path of either system, which a
// Windows installation writes with its drive letter.
#include <gtest/gtest.h>

#include "folders/History.h"

using namespace zk;

namespace {

TEST(StoredFolder, AFullPathOfEitherSystemIsTakenAsItIsAndOnlyARelativeNameLiesInTheProgramFolder)
{
    const struct {
        const char* program;
        const char* stored;
        const char* folder;
    } cases[] = {
        {"C:/Игра", "D:\\Картинки", "D:\\Картинки"},
        {"C:/Игра", "D:/Картинки/Звери", "D:/Картинки/Звери"},
        {"C:/Игра", "d:\\", "d:\\"},
        {"C:/Игра", "C:\\Игра\\5", "C:\\Игра\\5"},
        {"C:/Игра", "\\\\сервер\\общая\\5", "\\\\сервер\\общая\\5"},
        {"/home/a/zk", "/media/флешка/5", "/media/флешка/5"},
        {"/home/a/zk", "5", "/home/a/zk/5"},
        {"/home/a/zk", "Звери\\Лес", "/home/a/zk/Звери/Лес"},
        {"C:/Игра", "Звери/Лес", "C:/Игра/Звери/Лес"},
        {"/home/a/zk", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderFromStored(QString::fromUtf8(c.program), QString::fromUtf8(c.stored)), QString::fromUtf8(c.folder))
            << c.stored;
}

TEST(StoredFolder, AHistoryEntryWithADriveLetterBecomesRelativeOnlyInsideTheProgramFolder)
{
    const struct {
        const char* program;
        const char* stored;
        const char* entry;
    } cases[] = {
        {"C:\\Games\\zk", "C:\\Games\\zk\\A3", "A3"},
        {"C:\\Games\\zk", "D:\\Картинки", "D:\\Картинки"},
        {"C:/Games/zk", "D:/Games/zk/A3", "D:/Games/zk/A3"},
        {"/home/a/zk", "/home/a/zk/Звери/Лес", "Звери/Лес"},
        {"/home/a/zk", "A3", "A3"},
        {"/home/a/zk", "Звери\\Лес", "Звери\\Лес"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HistoryNameFromStored(QString::fromUtf8(c.program), QString::fromUtf8(c.stored)),
                  QString::fromUtf8(c.entry))
            << c.stored;
}

}  // namespace
