// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The decodes of one deal, run side by side.
#include <QImage>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/media/PictureBatch.h"

using namespace zk;

namespace {

// A decode that waits for a smooth scale made on another thread, as a
// reader of a picture just added waits for the thumbnail store to scale it.
// Qt splits such a scale onto its global thread pool; a decode that cannot
// get it within a while fails.
class WaitsForAScale final : public PictureDecoder {
public:
    DecodedPicture decode(const QString&, QSize) const override
    {
        auto scaled = std::async(std::launch::async, [] {
            QImage big(1200, 900, QImage::Format_RGB32);
            big.fill(Qt::darkGreen);
            return big.scaled(256, 192, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        });
        if (scaled.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            return DecodedPicture{QImage(), QStringLiteral("the scale never ran")};
        return DecodedPicture{scaled.get(), QString()};
    }
};

// A batch whose every job waits for such a scale ends: its jobs do not take
// the global pool that the scale needs, however many there are.
TEST(PictureBatch, ItsDecodesLeaveQtsOwnThreadsFreeForTheWorkTheyWaitFor)
{
    const WaitsForAScale decoder;
    QStringList paths;
    for (int i = 0; i < std::max(4, QThreadPool::globalInstance()->maxThreadCount() * 2); ++i)
        paths << QStringLiteral("/pictures/%1.jpg").arg(i);
    PictureBatch batch(decoder, nullptr, paths, QSize(64, 64));
    ASSERT_TRUE(batch.waitAll(60000));
    for (const QString& path : paths) {
        const DecodedPicture picture = batch.take(path);
        EXPECT_TRUE(picture.ok()) << picture.error.toStdString();
    }
}

}  // namespace
