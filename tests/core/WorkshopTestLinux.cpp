// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Adding pictures where the file system is POSIX's: the mode a new picture
// gets, and a named pipe and looping links among dropped files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "core/WorkshopFixture.h"
#include "workshop/PictureImport.h"

using namespace zk;

namespace {

TEST(PictureImport, AddedPicturesGetTheModeTheUmaskGivesANewFile)
{
    for (const auto& [mask, mode] : {std::pair{022, 0644}, std::pair{027, 0640}}) {
        SCOPED_TRACE(mask);
        QTemporaryDir phone, game;
        put(phone.path() + "/a.jpg", kJpegA);
        put(phone.path() + "/b.png", kPng);
        const mode_t old = ::umask(mode_t(mask));
        const ImportReport report = RunImport(game.path(), {phone.path() + "/a.jpg", phone.path() + "/b.png"}, FakeMaker());
        ::umask(old);
        ASSERT_EQ(report.added.size(), 2);
        for (const QString& name : report.added) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(game.path() + "/" + name).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, mode_t(mode)) << name.toStdString();
        }
    }
}

TEST(PictureImport, WhatIsNotARegularFileBelowADroppedFolderIsNamedInTheReport)
{
    QTemporaryDir phone, game;
    const QString s = phone.path();
    put(s + "/a.jpg", kJpegA);
    ASSERT_EQ(::mkfifo(QFile::encodeName(s + "/канал.jpg").constData(), 0600), 0);
    QFile::link(s + "/петля.jpg", s + "/петля.jpg");  // a link to itself
    QFile::link(s + "/круг2.jpg", s + "/круг1.jpg");
    QFile::link(s + "/круг1.jpg", s + "/круг2.jpg");
    QFile::link(s, s + "/назад");  // a folder link back up: never followed
    QFile::link(s + "/a.jpg", s + "/ссылка.jpg");  // a link to a picture is its picture

    const DroppedFiles dropped = ExpandDropped({s}, 100);
    EXPECT_EQ(dropped.files, QStringList({s + "/a.jpg", s + "/ссылка.jpg"}));
    QStringList skipped;
    for (const ImportRefusal& r : dropped.skipped)
        skipped << QFileInfo(r.source).fileName() + ": " + r.reason.section(u' ', 0, 1);
    EXPECT_EQ(skipped, QStringList({"канал.jpg: это не", "круг1.jpg: ссылка никуда", "круг2.jpg: ссылка никуда",
                                    "назад: ссылка на", "петля.jpg: ссылка никуда"}));
}

}  // namespace
