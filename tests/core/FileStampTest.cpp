// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A file put right under its old name: what was decided of the damaged file
// does not stick to the good one, even when both have the same size.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "memory/ShowableDeal.h"
#include "platform/FileStamp.h"

using namespace zk;

namespace {

void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.flush());  // else the close would write, and stamp the file now
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Decodes what does not start with "BAD".
class BytesDecoder final : public DeckDecoder {
public:
    void decodeAll(const QStringList&) override {}
    QString failureOf(const QString& path) const override
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.read(3) == "BAD")
            return QFileInfo(path).fileName() + " повреждён";
        return {};
    }
};

TEST(FileStampTest, AFileReplacedUnderItsNameGetsAnotherStampEvenAtTheSameSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("кот.jpg");
    const QDateTime taken(QDate(2026, 12, 1), QTime(10, 0));
    EXPECT_EQ(FileStamp(path), path);  // nothing there yet
    writeFile(path, "BAD picture!", taken);
    const QString damaged = FileStamp(path);
    EXPECT_NE(damaged, path);
    EXPECT_EQ(FileStamp(path), damaged);  // unchanged: the same stamp

    const struct {
        const char* what;
        QByteArray bytes;
        QDateTime modified;
    } replacements[] = {
        {"the same size, saved later", "good picture", taken.addSecs(60)},
        {"the same size, a second later", "good picture", taken.addSecs(1)},
        {"the same size, a copy keeping an older time", "good picture", taken.addDays(-3)},
        {"another size, the same time", "a good picture", taken},
    };
    for (const auto& r : replacements) {
        SCOPED_TRACE(r.what);
        writeFile(path, r.bytes, r.modified);
        EXPECT_NE(FileStamp(path), damaged);
        writeFile(path, "BAD picture!", taken);
        EXPECT_EQ(FileStamp(path), damaged);
    }
}

TEST(FileStampTest, ADamagedPictureReplacedByAGoodOneOfTheSameSizePlaysInTheNextDeal)
{
    QTemporaryDir dir;
    const QDateTime taken(QDate(2026, 12, 1), QTime(10, 0));
    const QStringList names = {"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
    for (const QString& name : names)
        writeFile(dir.filePath(name), "picture " + name.toUtf8(), taken);
    writeFile(dir.filePath("b.jpg"), "BAD pict b", taken);
    BytesDecoder decoder;
    QSet<QString> leftOut;
    SeededRandom random(7);
    const ShowableDeal first = DealShowable(names, dir.path(), QString(), 2, 4, false, random, decoder, leftOut);
    ASSERT_TRUE(first.dealt);
    EXPECT_FALSE(first.deal.deck.contains("b.jpg"));
    EXPECT_EQ(first.notes.size(), 1);

    writeFile(dir.filePath("b.jpg"), "good pic b", taken.addSecs(120));  // the parent's good copy, same size
    const ShowableDeal second = DealShowable(names, dir.path(), QString(), 2, 4, false, random, decoder, leftOut);
    ASSERT_TRUE(second.dealt);
    EXPECT_TRUE(second.deal.deck.contains("b.jpg"));
    EXPECT_TRUE(second.notes.isEmpty());
}

}  // namespace
