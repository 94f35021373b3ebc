// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which drive of the folder picker holds a folder.
#include <gtest/gtest.h>

#include "folders/Drives.h"

using namespace zk;

namespace {

// The drive whose root is the longest that is the folder or one of its
// ancestors, compared by whole folder names: /home/ann does not lie inside
// /home/an.
TEST(DriveIndexOf, TheLongestRootThatHoldsTheFolderByWholeNames)
{
    const QList<Drive> drives{{"/", "/"}, {"/home/an", "an"}, {"/home/ann", "ann"}, {"/media/usb", "usb"}};
    const QList<Drive> noAnn{{"/", "/"}, {"/home/an", "an"}};
    const QList<Drive> noRoot{{"/home/ann", "ann"}};
    // Windows drives: each root ends with its "/".
    const QList<Drive> letters{{"C:/", "C:\\"}, {"D:/", "D:\\  (USB)"}};
    const struct {
        const QList<Drive>* drives;
        const char* folder;
        int drive;
    } cases[] = {
        {&drives, "/home/ann/games/5", 2},
        {&drives, "/home/ann", 2},
        {&drives, "/home/an/5", 1},
        {&drives, "/home/an", 1},
        {&drives, "/home/anna/5", 0},
        {&drives, "/home/ann/../an/5", 1},  // the folder as it really is
        {&drives, "/media/usb/", 3},
        {&drives, "/media/usb2/5", 0},
        {&drives, "/", 0},
        {&noAnn, "/home/ann/5", 0},
        {&noAnn, "/home/an/5", 1},
        {&noRoot, "/home/an", -1},
        {&noRoot, "/tmp/5", -1},
        {&drives, "relative/5", -1},
        {&letters, "C:/Users/ann/Documents/Зорилка/5", 0},
        {&letters, "D:/", 1},
        {&letters, "D:", 1},
        {&letters, "D:/games/2", 1},
        {&letters, "E:/games", -1},
        {&letters, "CC:/games", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DriveIndexOf(*c.drives, QString::fromUtf8(c.folder)), c.drive) << c.folder;
}

}  // namespace
