// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Files a parent saves: their names, and a write that fails halfway.
#include "platform/SaveWhole.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zk;

namespace {

TEST(FilesSafeName, EverySystemTakesItAsOneName)
{
    const struct {
        const char* wanted;
        const char* name;
    } cases[] = {
        {"Успехи a/b\\c", "Успехи a_b_c"},
        {"Успехи x:*?\"<>|y", "Успехи x_______y"},
        {"Успехи Маша\tи\nПетя", "Успехи Маша_и_Петя"},
        {"Успехи Маша. ..", "Успехи Маша"},
        {" / ", "_"},
        {"", "Успехи"},
        {"...", "Успехи"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files::safeFileName(QString::fromUtf8(c.wanted), "Успехи"), QString::fromUtf8(c.name)) << c.wanted;
    const QString longName = files::safeFileName(QString(300, QChar(u'ж')), "x");
    EXPECT_LE(longName.toUtf8().size(), 200);
    EXPECT_EQ(longName, QString(100, QChar(u'ж')));
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// A write that fails in the middle (here the content says so, as a full
// disk makes it; the full disk itself is in ChildrenPagesTest) and one into
// a folder that is not there: the old file keeps its bytes, nothing else
// is left, and the reason is told. A whole write replaces the file.
TEST(FilesSaveWhole, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    const QString failed = files::saveWhole(path, [](QIODevice& out) {
        out.write(QByteArray(200000, 'x'));
        return QStringLiteral("на диске не хватает места");
    });
    EXPECT_EQ(failed, "на диске не хватает места");
    EXPECT_EQ(bytesOf(path), "old report");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});

    const QString missing = dir.filePath("нет/report.pdf");
    EXPECT_EQ(files::saveWhole(missing, [](QIODevice& out) { return out.write("x") == 1 ? QString() : "?"; }),
              "папки «" + QDir::toNativeSeparators(dir.filePath("нет")) + "» нет");

    EXPECT_EQ(files::saveWhole(path, [](QIODevice& out) { return out.write("new") == 3 ? QString() : "?"; }), "");
    EXPECT_EQ(bytesOf(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
}

}  // namespace
