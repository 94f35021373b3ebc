// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/TakeSession.h"

#include <gtest/gtest.h>

#include "support/FakeSoundRecorder.h"
#include "support/TakeSignals.h"

using namespace zk;
using zk::test::FakeSoundRecorder;
using zk::test::makeTake;
using zk::test::Piece;

namespace {

class TakeSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As the page does: a take the recorder ends by itself is finished.
        mic.setOnChange([this] {
            if (!mic.isRecording())
                session.finish();
        });
    }
    FakeSoundRecorder mic;
    TakeSession session{mic};
};

TEST_F(TakeSessionTest, NoMicrophoneLeavesNothingRecordingAndSaysSo)
{
    mic.failure = kNoMicrophoneText;
    EXPECT_FALSE(session.record());
    EXPECT_EQ(session.state(), TakeSession::State::Idle);
    EXPECT_EQ(session.message(), "Микрофон не найден");
    EXPECT_FALSE(session.hasTake());
}

TEST_F(TakeSessionTest, EachTakeEndsWithWhatTheParentShouldKnow)
{
    const struct {
        const char* name;
        std::vector<zk::test::Segment> take;
        QString message;
        bool hasTake;
    } cases[] = {
        {"a word", {{Piece::Noise, 400}, {Piece::Voice, 300, -20}, {Piece::Noise, 400}}, "", true},
        {"a muted microphone", {{Piece::Zero, 1000}}, "Микрофон не слышно: проверьте, что он включён", false},
        {"a shout", {{Piece::Noise, 400}, {Piece::ClippedVoice, 300}, {Piece::Noise, 400}},
         "Слишком громко: говорите чуть дальше от микрофона", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.record());
        EXPECT_EQ(session.state(), TakeSession::State::Recording);
        mic.feed(makeTake(c.take));
        session.finish();
        EXPECT_FALSE(mic.isRecording());
        EXPECT_EQ(session.state(), TakeSession::State::Ready);
        EXPECT_EQ(session.message(), c.message);
        EXPECT_EQ(session.hasTake(), c.hasTake);
    }
    session.discard();
    EXPECT_EQ(session.state(), TakeSession::State::Idle);
    EXPECT_FALSE(session.hasTake());
}

TEST_F(TakeSessionTest, ATakeEndsByItselfAfterTenSeconds)
{
    ASSERT_TRUE(session.record());
    mic.feed(makeTake({{Piece::Noise, 400}, {Piece::Voice, 300, -20}}));
    for (int i = 0; i < 20 && mic.isRecording(); ++i)
        mic.feed(makeTake({{Piece::Noise, 1000}}));
    EXPECT_FALSE(mic.isRecording());
    EXPECT_EQ(mic.samples().size(), std::size_t(441000));
    EXPECT_EQ(session.state(), TakeSession::State::Ready);
    EXPECT_TRUE(session.hasTake());
}

}  // namespace
