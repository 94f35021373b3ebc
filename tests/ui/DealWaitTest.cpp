// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A deal whose pictures take long to decode (photos just added, still on
// their way to the thumbnail store; a slow disk): the window lives on.
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "TestProgram.h"
#include "memory/ui/BoardView.h"
#include "platform/media/PictureDecoder.h"

using namespace zk;
using namespace zk::fixture;

namespace {

// Decodes the pictures of folders named "slow" only once the gate opens.
class GatedDecoder final : public PictureDecoder {
public:
    DecodedPicture decode(const QString& path, QSize atLeast) const override
    {
        if (QFileInfo(path).dir().dirName() == QLatin1String("slow")) {
            std::unique_lock lock(mutex_);
            opened_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
        }
        return real_.decode(path, atLeast);
    }
    void open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    // Waits up to `ms` for the gate to be opened by someone else.
    bool waitOpened(int ms)
    {
        std::unique_lock lock(mutex_);
        return opened_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return open_; });
    }

private:
    FilePictureDecoder real_;
    mutable std::mutex mutex_;
    mutable std::condition_variable opened_;
    bool open_ = false;
};

// The window's thread serves its events while the deal's pictures are
// decoded elsewhere: the new board's covers show and the clock runs; the
// board is dealt once they come. (A watchdog opens the gate after a while,
// so that a window that blocks fails here instead of hanging.)
TEST(DealWaitTest, TheWindowLivesOnWhileTheDealsPicturesAreDecoded)
{
    ProgramFolder program;
    program.pictures("slow", {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    auto* gated = new GatedDecoder;
    TestServices doubles;
    doubles.messages = std::make_unique<test::ShownBoxes>();
    doubles.decoder.reset(gated);
    auto w = buildWindow(program.path(), std::move(doubles));
    showAtDesignSize(*w);
    QTest::qWait(100);  // the first activation's start

    bool served = false;
    size_t coversMeanwhile = 0;
    QString clockMeanwhile;
    QTimer::singleShot(1600, w.get(), [&] {
        served = true;
        for (const Cell& c : w->board().cells)
            coversMeanwhile += c.coverVisible && c.name.isEmpty() ? 1 : 0;
        if (const auto* clock = w->findChild<QLabel*>(QStringLiteral("LabelVr")))
            clockMeanwhile = clock->text();
        gated->open();
    });
    std::thread watchdog([gated] {
        if (!gated->waitOpened(8000))
            gated->open();
    });
    w->folders().PendingFolder = program.folder("slow");
    w->ActionRunExecute();
    watchdog.join();

    EXPECT_TRUE(served);
    EXPECT_EQ(coversMeanwhile, 4u);
    EXPECT_NE(clockMeanwhile, QStringLiteral("00:00:00"));
    ASSERT_EQ(w->board().cells.size(), 4u);
    for (const Cell& c : w->board().cells) {
        EXPECT_FALSE(c.name.isEmpty());
        EXPECT_FALSE(w->boardView()->picture(c.name).isNull()) << c.name.toStdString();
    }
}

}  // namespace
