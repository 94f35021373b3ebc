// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A folder button in child mode whose folder's settings cannot be read: it
// starts, so that the game start says what is wrong, instead of a button that
// silently does nothing.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "lock/ChildLock.h"

using namespace zk;

namespace {

TEST(ChildLockFolder, AFolderWhoseSettingsCannotBeReadStartsAndIsNotRefusedSilently)
{
    const struct {
        const char* what;
        int pictures;
        bool plays;
    } cases[] = {
        {"no picture", 0, false},
        {"one picture", 1, true},
        {"two pictures", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        for (int i = 0; i < c.pictures; ++i) {
            QFile picture(dir.filePath(QString("%1.jpg").arg(i + 2)));
            ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
            picture.write("\xFF\xD8\xFF");
        }
        QFile settings(dir.filePath("sys.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        ASSERT_TRUE(settings.resize(65ll * 1024 * 1024));  // too large to read; sparse, no disk taken
        settings.close();
        EXPECT_EQ(ChildLock::PlaysFolder(true, dir.path()), c.plays);
    }
}

}  // namespace
