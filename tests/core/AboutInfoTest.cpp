// The about box's texts and the addresses it hands to the desktop.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "folders/Drives.h"
#include "platform/Ini.h"
#include "settings/AboutInfo.h"

using namespace zk;

namespace {

// Text and the URL it gives ("" when refused).
using UrlCase = std::pair<const char*, const char*>;

QString urlText(const std::optional<QUrl>& url) { return url ? url->toString() : QString(); }

TEST(AboutInfoTest, OnlyAPlainMailAddressReachesTheMailProgram)
{
    const UrlCase cases[] = {
        {"zorilka@localhost", "mailto:zorilka@localhost"},
        {"школа@пример.рф", "mailto:школа@пример.рф"},
        // Headers and attachments from the settings file never reach the mail program.
        {"a@b.ru?attach=/etc/passwd", ""},
        {"a@b.ru&body=x", ""},
        {"a b@c.ru", ""},
        {"no-at-sign", ""},
        {"", ""},
    };
    for (const auto& [text, url] : cases)
        EXPECT_EQ(urlText(MailUrl(QString::fromUtf8(text))), QString::fromUtf8(url)) << text;
}

TEST(AboutInfoTest, OnlyWebPagesReachTheBrowser)
{
    const UrlCase cases[] = {
        {"http://example.org/a?b=1#c", "http://example.org/a?b=1#c"},
        {"HTTPS://Example.org", "https://example.org"},
        {"www.example.org/zorilka", "http://www.example.org/zorilka"},
        // Files, scripts and other programs' schemes are not opened.
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"smb://server/share", ""},
        {"http://", ""},
        {"http://a b", ""},
        {"", ""},
    };
    for (const auto& [text, url] : cases)
        EXPECT_EQ(urlText(WebUrl(QString::fromUtf8(text))), QString::fromUtf8(url)) << text;
}

TEST(AboutInfoTest, SettingsReplaceTheProjectsTextsKeyByKey)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("sys.ini");
    EXPECT_EQ(AboutInfo::Read(file).author, AboutInfo::Defaults().author);  // no file yet

    IniFile(file).write("ABOUT", {{"Author", "Детский сад «Солнышко»"}, {"Web", "www.example.org"}});
    const AboutInfo info = AboutInfo::Read(file);
    EXPECT_EQ(info.author, "Детский сад «Солнышко»");
    EXPECT_EQ(info.web, "www.example.org");
    EXPECT_EQ(info.mail, AboutInfo::Defaults().mail);
    EXPECT_EQ(info.note, AboutInfo::Defaults().note);
    EXPECT_TRUE(MailUrl(info.mail) && WebUrl(AboutInfo::Defaults().web));
}

TEST(DrivesTest, AFolderBelongsToTheClosestDriveHoldingIt)
{
    const QList<Drive> drives{{"/", "/"}, {"/home/anna", "~"}, {"/media/anna/USB", "USB"}};
    const std::pair<const char*, int> cases[] = {
        {"/home/anna/zorilka/5", 1}, {"/home/anna", 1},       {"/home/anna2", 0}, {"/media/anna/USB/x", 2},
        {"/media/anna", 0},          {"/", 0},                {"/tmp/../home/anna/x", 1}, {"relative/path", -1},
    };
    for (const auto& [folder, drive] : cases)
        EXPECT_EQ(DriveIndexOf(drives, folder), drive) << folder;
    EXPECT_EQ(DriveIndexOf({}, "/home"), -1);
}

TEST(DrivesTest, TheRootFileSystemComesFirstAndEveryDriveIsAFolder)
{
    const QList<Drive> drives = MountedDrives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives[0].root, "/");
    for (const Drive& d : drives)
        EXPECT_TRUE(QDir(d.root).exists()) << d.root.toStdString();
}

}  // namespace
