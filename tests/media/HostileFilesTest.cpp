// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a parent's folder may hold besides pictures: headers that claim
// enormous sizes, empty or mislabelled files, names that are not text, tens
// of thousands of files, settings files of noise. Each is refused with a
// reason or skipped, and nothing else is lost. (Time and memory per file:
// bench/hostile.)
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <unistd.h>

#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/media/PictureDecoder.h"
#include "settings/SettingsStore.h"
#include "../support/HostileBytes.h"

using namespace zk;

namespace {

using namespace zk::hostile;

class HostileFilesTest : public ::testing::Test {
protected:
    QString put(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QTemporaryDir dir;
};

TEST_F(HostileFilesTest, PicturesClaimingHugeOrImpossibleSizesAreRefusedBeforeAnyAllocation)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.jpg", ""},
        {"empty.bmp", ""},
        {"text.jpg", "Это не рисунок, а список покупок\n"},
        {"text.bmp", "BM but nothing else"},
        {"65535x65535.jpg", jpegClaiming(65535, 65535)},
        {"16000x16000.jpg", jpegClaiming(16000, 16000)},
        {"65535x65535.bmp", bmpHeader(65535, 65535, 24, 0)},
        {"16000x16000.bmp", bmpHeader(16000, 16000, 32, 0)},
        {"negative-width.bmp", bmpHeader(-40, 30, 24, 0, QByteArray(3600, 'x'))},
        {"height-int-min.bmp", bmpHeader(40, INT32_MIN, 24, 0, QByteArray(3600, 'x'))},
        {"row-overflow.bmp", bmpHeader(0x7fffffff, 1, 32, 16, QByteArray(16, 'x'))},
        {"size-overflow.bmp", bmpHeader(0x10000, 0x10000, 32, 0xffffffffu, QByteArray(16, 'x'))},
        {"zero-width.bmp", bmpHeader(0, 30, 24, 0, QByteArray(16, 'x'))},
        {"cut-short.bmp", bmpHeader(400, 300, 24, 400 * 300 * 3, QByteArray(100, 'x'))},
    };
    const FilePictureDecoder decoder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = put(c.name, c.bytes);
        for (const QSize atLeast : {QSize(64, 48), QSize()}) {
            const DecodedPicture picture = decoder.decode(path, atLeast);
            EXPECT_FALSE(picture.ok());
            EXPECT_FALSE(picture.error.isEmpty());
        }
    }
}

// A name written on another system in another code page is no text here.
TEST_F(HostileFilesTest, NamesThatAreNotValidUtf8AreSkippedOrUsable)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath("good.jpg"), "JPG"));
    QFile good(dir.filePath("good.jpg"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray jpeg = good.readAll();
    const QByteArray raw = QFile::encodeName(dir.path()) + "/\xC0\xE9\xF1\xF2\xE8\xE0\xEA.jpg";  // "Айстик" in cp1251
    FILE* f = std::fopen(raw.constData(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(jpeg.constData(), 1, size_t(jpeg.size()), f);
    std::fclose(f);

    const FilePictureDecoder decoder;
    const QStringList names = files::list(dir.path(), "*.jpg");
    EXPECT_TRUE(names.contains("good.jpg"));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(decoder.decode(files::join(dir.path(), name), QSize(8, 8)).ok());
    }
    ::unlink(raw.constData());  // Qt cannot name it to remove it
}

TEST_F(HostileFilesTest, AFolderOfTwentyThousandFilesIsListedWithinTheLimit)
{
    for (int i = 0; i < 20000; ++i) {
        QFile f(dir.filePath(QStringLiteral("p%1.jpg").arg(i, 5, 10, QChar(u'0'))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList names = files::list(dir.path(), "*.jpg");
    ASSERT_EQ(names.size(), 10000);
    EXPECT_EQ(names.first(), "p00000.jpg");
    EXPECT_EQ(names.last(), "p09999.jpg");
}

// A settings file of noise loads what it can or stops with the conversion
// error; it never ends the program, and a key on a line of its own after the
// noise is read.
TEST_F(HostileFilesTest, ASettingsFileOfRandomBytesLoadsOrFailsWithAReason)
{
    std::mt19937 random(7);
    QDir(dir.path()).mkpath("1");
    int keysChecked = 0;
    for (int round = 0; round < 50; ++round) {
        QByteArray noise(1 + int(random() % 4096), '\0');
        for (char& c : noise)
            c = char(random());
        // A line of the noise that opens a section would take the key out of
        // the first "[SETTINGS]"; with such a line the key is not looked for.
        bool opensSection = false;
        for (const QByteArray& line : noise.split('\n'))
            opensSection = opensSection || line.trimmed().startsWith('[');
        if (round % 2)
            noise.prepend("[SETTINGS]\r\n");
        noise.append(round % 2 ? "\r\nDescription=after the noise\r\n"
                               : "\r\n[SETTINGS]\r\nDescription=after the noise\r\n");
        put("1/sys.ini", noise);
        Settings settings;
        FolderState folders = FolderState::startingIn(dir.path());
        HistoryList history;
        SettingsHost host;
        SettingsStore store(settings, folders, history, host);
        try {
            store.LoadSettings();
        } catch (const Failure& f) {
            EXPECT_TRUE(f.message().endsWith("is not a valid integer value")) << f.what();
            continue;
        }
        if (opensSection)
            continue;
        EXPECT_EQ(settings.Description, "after the noise") << "round " << round;
        ++keysChecked;
    }
    EXPECT_GT(keysChecked, 40);
}

}  // namespace
