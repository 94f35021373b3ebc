// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Which folder buttons start a game in child mode: a folder that cannot be
// played does nothing, and one whose settings cannot be read starts, so that
// the game start says what is wrong instead of a button that silently fails.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/ChildLock.h"

using namespace zk;

namespace {

TEST(ChildLockFolder, InChildModeOnlyAFolderThatCannotBePlayedDoesNothing)
{
    const struct {
        const char* what;
        int pictures;
        const char* settings;  // null: no sys.ini; "HUGE": one too large to read
        bool childMode;
        bool plays;
    } cases[] = {
        {"no picture", 0, nullptr, true, false},
        {"no picture, the parent playing", 0, nullptr, false, true},
        {"one picture without settings", 1, nullptr, true, true},
        {"one picture for the word game", 1, "[SETTINGS]\r\nDivineWord=1\r\n", true, true},
        {"one picture for the memory game", 1, "[SETTINGS]\r\nDivineWord=0\r\n", true, false},
        {"one picture, the game not a number", 1, "[SETTINGS]\r\nDivineWord=да\r\n", true, true},
        {"one picture, settings that cannot be read", 1, "HUGE", true, true},
        {"two pictures for the memory game", 2, "[SETTINGS]\r\nDivineWord=0\r\n", true, true},
        {"two pictures, settings that cannot be read", 2, "HUGE", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        for (int i = 0; i < c.pictures; ++i) {
            QFile picture(dir.filePath(QString("%1.jpg").arg(i + 2)));
            ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
            picture.write("\xFF\xD8\xFF");
        }
        if (c.settings) {
            QFile settings(dir.filePath("sys.ini"));
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
            if (QByteArray(c.settings) == "HUGE")
                ASSERT_TRUE(settings.resize(65ll * 1024 * 1024));  // sparse: no disk taken
            else
                settings.write(c.settings);
        }
        EXPECT_EQ(ChildLock::PlaysFolder(c.childMode, dir.path()), c.plays);
    }
}

}  // namespace
