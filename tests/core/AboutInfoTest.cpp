#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "settings/AboutInfo.h"

using namespace zk;

// The about box is built at start-up; a settings file it cannot read must not
// keep the program from starting.
TEST(AboutInfoTest, ASettingsFileThatCannotBeReadLeavesTheDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sys.ini");
    ASSERT_TRUE(QFile::link("/dev/zero", path));
    const AboutInfo info = AboutInfo::Read(path);
    EXPECT_EQ(info.author, AboutInfo::Defaults().author);
    EXPECT_EQ(info.web, AboutInfo::Defaults().web);
}
