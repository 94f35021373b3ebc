// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/TakeSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/WavFile.h"

#include "support/FakeSoundRecorder.h"
#include "support/TakeSignals.h"

using namespace zk;
using zk::test::FakeSoundRecorder;
using zk::test::makeTake;
using zk::test::Piece;

namespace {

class TakeSessionTest : public ::testing::Test {
protected:
    // The fake recorder reports each change through this callback. When it stops by itself, the
    // session is finished here, just as a direct finish() call would.
    void SetUp() override
    {
        // As the page does: a take the recorder ends by itself is finished.
        mic.setOnChange([this] {
            if (!mic.isRecording())
                session.finish();
        });
    }
    FakeSoundRecorder mic;
    // Declared after mic, so mic is built first and destroyed last. The session is constructed
    // with mic, which must outlive it.
    TakeSession session{mic};
};

TEST_F(TakeSessionTest, NoMicrophoneLeavesNothingRecordingAndSaysSo)
{
    mic.failure = kNoMicrophoneText;
    // A failed start returns false and leaves the session Idle, with the recorder's failure text
    // as its message.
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
    // One session records all three takes in turn, so record() must also succeed from Ready, the
    // state each earlier take ends in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.record());
        EXPECT_EQ(session.state(), TakeSession::State::Recording);
        mic.feed(makeTake(c.take));
        // Called explicitly because feeding a short take does not stop the recorder. The check
        // that follows shows that finish() stops it.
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
    // The loop is capped at 20 one-second chunks so the test ends even if the recorder never
    // stops. Recording stops at 441000 samples, which the test's name makes ten seconds, even
    // though more audio was fed.
    for (int i = 0; i < 20 && mic.isRecording(); ++i)
        mic.feed(makeTake({{Piece::Noise, 1000}}));
    EXPECT_FALSE(mic.isRecording());
    EXPECT_EQ(mic.samples().size(), std::size_t(441000));
    EXPECT_EQ(session.state(), TakeSession::State::Ready);
    EXPECT_TRUE(session.hasTake());
}

TEST_F(TakeSessionTest, ATakeWhoseFileCannotBeWrittenCanBeSavedButNotHeardAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile aFile(dir.filePath("a file"));
    ASSERT_TRUE(aFile.open(QIODevice::WriteOnly));
    aFile.close();
    const struct {
        const char* name;
        QString folder;
        bool heard;
    } cases[] = {
        {"a folder to write in", dir.path(), true},
        {"a folder that is gone", dir.filePath("gone"), false},
        {"a path that is a file", dir.filePath("a file"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A local recorder and session are used without the fixture's callback, so each take is
        // finished by the explicit call below.
        FakeSoundRecorder recorder;
        TakeSession takes(recorder, c.folder);
        ASSERT_TRUE(takes.record("кот.jpg"));
        recorder.feed(makeTake({{Piece::Noise, 400}, {Piece::Voice, 300, -20}, {Piece::Noise, 400}}));
        takes.finish();
        const Take& take = takes.take();
        EXPECT_TRUE(takes.hasTake());  // the take itself is not lost: it can be saved
        EXPECT_EQ(take.title, "кот.jpg");
        EXPECT_EQ(take.canListen(), c.heard);
        if (c.heard) {
            EXPECT_EQ(take.fileProblem, "");
            QFile written(take.file);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            // The listening file must hold exactly WavBytes of the cleaned samples at the
            // recorder's rate.
            EXPECT_EQ(written.readAll(), WavBytes(take.samples, SoundRecorder::kRate));
        } else {
            EXPECT_EQ(take.file, "");
            EXPECT_TRUE(take.fileProblem.startsWith("Послушать запись нельзя")) << take.fileProblem.toStdString();
        }
        // Discarding clears the title and the listening file, whatever the folder was.
        takes.discard();
        EXPECT_EQ(takes.take().title, "");
        EXPECT_FALSE(takes.take().canListen());
    }
}

}  // namespace
