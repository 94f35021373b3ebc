// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoded pictures kept between deals.
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/media/PictureCache.h"

using namespace zk;

namespace {

// Each test gets its own temporary folder, and the cache is given paths of real files in it.
class PictureCacheTest : public ::testing::Test {
protected:
    // Writes `bytes` to `name` in the test folder and returns its path; writing the same name
    // again replaces the content.
    QString file(const QString& name, const QByteArray& bytes = "x")
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static QImage image(int w, int h)
    {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(Qt::red);
        return i;
    }
    QTemporaryDir dir;
};

TEST_F(PictureCacheTest, AnEntryServesRequestsItCovers)
{
    PictureCache cache;
    const QString a = file("a.jpg"), b = file("b.jpg");
    // The last argument marks `b` as the whole picture, so it serves any size, while `a` serves
    // only sizes within 60x40: 61 wide misses. `c.jpg` is never inserted, so it always misses.
    cache.insert(a, image(60, 40), false);
    cache.insert(b, image(20, 10), true);
    struct Case {
        QString path;
        QSize need;
        bool hit;
    };
    const Case cases[] = {
        {a, {40, 40}, true},  {a, {60, 40}, true},   {a, {61, 40}, false},
        {b, {300, 300}, true},  // the whole picture serves any size
        {file("c.jpg"), {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.need.width()));
        EXPECT_EQ(cache.find(c.path, c.need).has_value(), c.hit);
    }
}

TEST_F(PictureCacheTest, AChangedFileIsDecodedAgain)
{
    PictureCache cache;
    const QString a = file("a.jpg", "one");
    cache.insert(a, image(60, 40), false);
    // Same path, new content of another length: the lookup misses and drops the entry, so the
    // count and the byte total both return to zero.
    file("a.jpg", "longer content");
    EXPECT_FALSE(cache.find(a, {10, 10}));
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.bytes(), 0);
}

TEST_F(PictureCacheTest, TheOldestGoFirstBeyondTheBound)
{
    // A 100x100 RGB32 image takes 4 bytes a pixel, 40000 bytes, so the bound of 120000 holds
    // exactly three.
    const qint64 one = image(100, 100).sizeInBytes();
    PictureCache cache(3 * one);
    const QString a = file("a.jpg"), b = file("b.jpg"), c = file("c.jpg"), d = file("d.jpg");
    cache.insert(a, image(100, 100), false);
    cache.insert(b, image(100, 100), false);
    cache.insert(c, image(100, 100), false);
    EXPECT_TRUE(cache.find(a, {1, 1}));  // a is used again: b is now the oldest
    // The fourth image goes past the bound, and `b`, the least recently used, is the one removed.
    cache.insert(d, image(100, 100), false);
    EXPECT_EQ(cache.count(), 3);
    EXPECT_LE(cache.bytes(), 3 * one);
    EXPECT_TRUE(cache.find(a, {1, 1}));
    EXPECT_FALSE(cache.find(b, {1, 1}));
    EXPECT_TRUE(cache.find(d, {1, 1}));
}

TEST_F(PictureCacheTest, ReducedCopiesStillCoverTheTarget)
{
    struct Case {
        QSize image, target, expected;
    };
    // 500x375 covering 35x35 keeps the height at 35 and the width 500*35/375 = 46.67, rounded up
    // to 47 so it still covers.
    const Case cases[] = {
        {{500, 375}, {35, 35}, {47, 35}},
        {{375, 500}, {35, 35}, {35, 47}},
        {{500, 375}, {354, 354}, {500, 375}},  // not much larger: kept
        {{40, 30}, {100, 100}, {40, 30}},
    };
    for (const Case& c : cases) {
        const QImage r = PictureCache::reducedToCover(image(c.image.width(), c.image.height()), c.target);
        EXPECT_EQ(r.size(), c.expected);
    }
}

}  // namespace
