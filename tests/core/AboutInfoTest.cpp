// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// The about box hands its addresses to the desktop, which opens whatever a
// link names: only a plain mail address and a web page may pass, whatever the
// settings file holds.
TEST(AboutInfoTest, OnlyPlainMailAndWebAddressesAreOpened)
{
    const struct {
        const char* text;
        const char* url;  // nullptr: refused
    } mails[] = {
        {"ann@example.org", "mailto:ann@example.org"},
        {"Анна.Петрова@пример.рф", "mailto:Анна.Петрова@пример.рф"},
        {"ann.petrova+zorilka@school5.example.org", "mailto:ann.petrova+zorilka@school5.example.org"},
        {"mailto:ann@example.org", nullptr},  // the box adds the scheme itself
        {"ann@example.org?subject=x", nullptr},   // headers
        {"ann@example.org&attach=/etc/passwd", nullptr},
        {"ann@example.org\nBcc: x@example.org", nullptr},
        {"ann example@org", nullptr},
        {"ann.example.org", nullptr},
        {"ann@@example.org", nullptr},
        {"@example.org", nullptr},
        {"ann@", nullptr},
        {"/etc/passwd@x", nullptr},
        {"", nullptr},
    };
    for (const auto& c : mails) {
        const std::optional<QUrl> url = MailUrl(QString::fromUtf8(c.text));
        EXPECT_EQ(url.has_value(), c.url != nullptr) << c.text;
        if (url && c.url) {
            EXPECT_EQ(url->scheme() + ":" + url->path(), QString::fromUtf8(c.url)) << c.text;
        }
    }

    const struct {
        const char* text;
        const char* url;
    } webs[] = {
        {"https://example.org/games", "https://example.org/games"},
        {"http://example.org", "http://example.org"},
        {"www.example.org/x", "http://www.example.org/x"},  // a bare host
        {"  www.example.org  ", "http://www.example.org"},
        {"HTTPS://Example.org/", "https://example.org/"},
        {"https://example.org/games?page=2#top", "https://example.org/games?page=2#top"},
        {"https://школа5.рф/игры", "https://школа5.рф/игры"},  // a school's own address
        {"www.школа5.рф", "http://www.школа5.рф"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://example.org", nullptr},
        {"mailto:ann@example.org", nullptr},
        {"smb://server/share", nullptr},
        {"http://", nullptr},
        {"http:///x", nullptr},
        {"www.example .org", nullptr},
        {"", nullptr},
    };
    for (const auto& c : webs) {
        const std::optional<QUrl> url = WebUrl(QString::fromUtf8(c.text));
        EXPECT_EQ(url.has_value(), c.url != nullptr) << c.text;
        if (url && c.url) {
            EXPECT_EQ(url->toString(), QString::fromUtf8(c.url)) << c.text;
        }
    }
}
