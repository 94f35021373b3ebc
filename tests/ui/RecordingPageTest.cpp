// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/ui/RecordingPage.h"

#include "folders/FolderState.h"
#include "memory/Sounds.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/WavFile.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/FakeSoundRecorder.h"
#include "support/PlayLog.h"
#include "support/ShownBoxes.h"
#include "support/TakeSignals.h"
#include "word/WordSpeech.h"
#include "word/WordText.h"

using namespace zk;
using zk::test::FakeSoundRecorder;
using zk::test::makeTake;
using zk::test::Piece;

namespace {

// A take with one spoken word between two stretches of noise, for the tests that only need a take
// worth saving.
const std::vector<std::int16_t> kWord = makeTake({{Piece::Noise, 400}, {Piece::Voice, 300, -20}, {Piece::Noise, 400}});

class RecordingPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        player.playsUntilStopped = true;  // a take plays on until stopped or heard out
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + "/program";
        savedDataHome = qgetenv("XDG_DATA_HOME");
        // The data home is moved into the temporary folder while the page lives, and TearDown
        // restores it only after the page is destroyed.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data"));
        // Each file holds only its own name as text. The page works from file names, and the
        // shared recording in folder 1 is also listed on folder 5's page, as the first test
        // checks.
        for (const QString name : {"5/кот.jpg", "5/кот.mp3", "5/мама.jpg", "1/1Yes.wav"}) {
            QDir().mkpath(QFileInfo(program + "/" + name).path());
            QFile f(program + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(name.toUtf8());
        }
        // The player, microphone and message boxes are fixture members declared before `page`, so
        // they outlive it even without the reset in TearDown.
        page = std::make_unique<RecordingPage>(program + "/5", program, player, mic, boxes);
        page->resize(800, 600);
        page->show();
    }
    void TearDown() override
    {
        page.reset();
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    QPushButton* button(const char* name) { return page->findChild<QPushButton*>(name); }
    QString status() { return page->findChild<QLabel*>("status")->text(); }
    // A disabled button ignores a mouse click without any sign. The assertion makes a wrong button
    // state fail here rather than later.
    void click(const char* name)
    {
        ASSERT_TRUE(button(name)->isEnabled()) << name;
        QTest::mouseClick(button(name), Qt::LeftButton);
    }
    // Column 0 holds the title and column 2 the recording state. The text "(not listed)" tells a
    // missing row apart from every real state text.
    QString stateOf(const QString& title)
    {
        auto* list = page->findChild<QTreeWidget*>("items");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == title)
                return list->topLevelItem(i)->text(2);
        return "(not listed)";
    }

    QTemporaryDir dir;
    QString program;
    QByteArray savedDataHome;
    test::PlayLog player{test::PlayLog::Keep::Paths};
    FakeSoundRecorder mic;
    QStringList errors;
    test::ShownBoxes boxes{&errors};
    std::unique_ptr<RecordingPage> page;
};

TEST_F(RecordingPageTest, AParentRecordsListensAndSavesAPictureWordOverItsOldMp3)
{
    EXPECT_EQ(stateOf("кот.jpg"), "есть");
    EXPECT_EQ(stateOf("мама.jpg"), "нет записи");
    EXPECT_EQ(stateOf("1Yes.wav"), "есть (из общей папки)");
    ASSERT_TRUE(page->select("кот.jpg"));
    // With no take yet there is nothing to save.
    EXPECT_FALSE(button("saveButton")->isEnabled());

    click("recordButton");
    EXPECT_TRUE(mic.isRecording());
    EXPECT_EQ(button("recordButton")->text(), "Остановить");
    // The level meter follows the samples being fed: it shows the voice while recording and drops
    // to 0 once the take stops.
    mic.feed(makeTake({{Piece::Noise, 400}, {Piece::Voice, 300, -20}}));
    EXPECT_EQ(page->findChild<QProgressBar*>("level")->value(), 10);  // -20 dBFS
    mic.feed(makeTake({{Piece::Noise, 400}}));
    click("recordButton");
    EXPECT_FALSE(mic.isRecording());
    EXPECT_EQ(page->findChild<QProgressBar*>("level")->value(), 0);

    // Listening plays the take through a temporary WAV, which the test reads back from the path
    // the player received.
    click("listenButton");
    ASSERT_EQ(player.played.size(), 1);
    QFile heard(player.played.last());
    ASSERT_TRUE(heard.open(QIODevice::ReadOnly));
    const auto take = ParseWav(heard.readAll());
    ASSERT_TRUE(take);
    // Worked example: the 300 ms word plus 150 ms on each side is 600 ms, that is 26460 samples at
    // 44100 Hz. The tolerance of 441 samples allows 10 ms either way, so most of the 800 ms of
    // noise is cut off.
    EXPECT_NEAR(double(take->samples.size()), 0.6 * 44100, 441);  // trimmed to 150 ms around the word

    // Saving writes кот.wav beside the old mp3, and resolveRecording then prefers the wav.
    click("saveButton");
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(status(), "Сохранено: кот.wav");
    EXPECT_EQ(files::resolveRecording(program + "/5", "кот"), program + "/5/кот.wav");
    EXPECT_EQ(stateOf("кот.jpg"), "есть");
    // The take has been saved, so there is nothing left to save.
    EXPECT_FALSE(button("saveButton")->isEnabled());

    click("playButton");
    EXPECT_EQ(player.played.last(), program + "/5/кот.wav");
    // After deleting, no recording resolves for кот at all, so the old mp3 does not come back in
    // the wav's place.
    click("deleteButton");
    EXPECT_EQ(stateOf("кот.jpg"), "нет записи");
    EXPECT_EQ(files::resolveRecording(program + "/5", "кот"), "");
}

TEST_F(RecordingPageTest, HoldingTheSpaceBarRecordsAndASilentTakeIsNotOfferedForSaving)
{
    ASSERT_TRUE(page->select("мама.jpg"));
    auto* list = page->findChild<QTreeWidget*>("items");
    list->setFocus();
    // Pressing the space bar while the list has focus starts a take, just as the record button
    // does.
    QTest::keyPress(list, Qt::Key_Space);
    EXPECT_TRUE(mic.isRecording());
    // Held down, the window system repeats the key as releases and presses.
    for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent repeat(type, Qt::Key_Space, Qt::NoModifier, " ", true);
        QCoreApplication::sendEvent(list, &repeat);
    }
    EXPECT_TRUE(mic.isRecording());
    // The repeated release and press did not end the take or start a second one.
    EXPECT_EQ(mic.starts, 1);
    // A take of Piece::Zero samples only, which the page treats as the microphone not being heard.
    mic.feed(makeTake({{Piece::Zero, 1500}}));
    QTest::keyRelease(list, Qt::Key_Space);
    // The take can stop some time after the release is handled, so the test waits up to a second
    // for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mic.isRecording(); }, 1000));
    EXPECT_EQ(status(), "Микрофон не слышно: проверьте, что он включён");
    EXPECT_FALSE(button("saveButton")->isEnabled());
    // A silent take can neither be heard nor saved.
    EXPECT_FALSE(button("listenButton")->isEnabled());

    // "Переписать" starts the next take at once.
    click("rerecordButton");
    EXPECT_TRUE(mic.isRecording());
    mic.feed(kWord);
    // A press and release while the re-recorded take runs ends it, and the word take can then be
    // saved.
    QTest::keyPress(list, Qt::Key_Space);
    QTest::keyRelease(list, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mic.isRecording(); }, 1000));
    click("saveButton");
    EXPECT_EQ(stateOf("мама.jpg"), "есть");
    EXPECT_TRUE(QFile::exists(program + "/5/мама.wav"));
}

TEST_F(RecordingPageTest, OneHoldOfTheSpaceBarIsOneTakeWhateverTheKeyRepeatSends)
{
    ASSERT_TRUE(page->select("мама.jpg"));
    auto* list = page->findChild<QTreeWidget*>("items");
    list->setFocus();
    // Worked example: eight release and press pairs about 30 ms apart make roughly a quarter
    // second of repeat, all within one hold.
    QTest::keyPress(list, Qt::Key_Space);
    // An X server's repeat: release and press pairs not marked as repeats,
    // about 30 a second.
    for (int i = 0; i < 8; ++i) {
        QTest::keyRelease(list, Qt::Key_Space);
        QTest::keyPress(list, Qt::Key_Space);
        QTest::qWait(30);
    }
    EXPECT_TRUE(mic.isRecording());
    mic.feed(kWord);
    QTest::keyRelease(list, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mic.isRecording(); }, 1000));
    // However many unmarked release and press pairs arrived, the microphone was started only once.
    EXPECT_EQ(mic.starts, 1);
    // The save button is enabled, so the take kept the word fed after the repeats.
    EXPECT_TRUE(button("saveButton")->isEnabled());
}

TEST_F(RecordingPageTest, ATakeStopsByItselfAfterTenSecondsAndATooLoudOneIsSaidSo)
{
    ASSERT_TRUE(page->select("мама.jpg"));
    click("recordButton");
    // The clipped voice should make the page warn that the take is too loud once it ends.
    mic.feed(makeTake({{Piece::Noise, 400}, {Piece::ClippedVoice, 300}}));
    // One second of noise at a time until the page stops by itself. The bound of 11 feeds keeps
    // the loop finite if it never stops, and the check below then fails.
    for (int i = 0; i < 11 && mic.isRecording(); ++i)
        mic.feed(makeTake({{Piece::Noise, 1000}}));
    EXPECT_FALSE(mic.isRecording());
    EXPECT_EQ(button("recordButton")->text(), "Записать");
    EXPECT_EQ(status(), "Слишком громко: говорите чуть дальше от микрофона");
    // Heard and kept if the parent likes it all the same.
    EXPECT_TRUE(button("listenButton")->isEnabled());
    // A too-loud take is only warned about: it can still be heard and saved.
    EXPECT_TRUE(button("saveButton")->isEnabled());
}

TEST_F(RecordingPageTest, WithoutAMicrophoneThePageSaysSoAndStillPlaysWhatIsRecorded)
{
    // The fake microphone refuses to start and gives this message. The page shows it in the status
    // line, and the button stays on its record text.
    mic.failure = "Микрофон не найден";
    ASSERT_TRUE(page->select("кот.jpg"));
    click("recordButton");
    EXPECT_EQ(status(), "Микрофон не найден");
    EXPECT_EQ(button("recordButton")->text(), "Записать");
    EXPECT_FALSE(button("saveButton")->isEnabled());
    // The recording already in the folder still plays without a microphone.
    click("playButton");
    EXPECT_EQ(player.played, QStringList({program + "/5/кот.mp3"}));
    // The missing microphone is reported only in the status line, never in a message box.
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RecordingPageTest, AFolderThatCannotBeWrittenKeepsTheTakeAndTheOldRecording)
{
    ASSERT_TRUE(page->select("кот.jpg"));
    click("recordButton");
    mic.feed(kWord);
    click("recordButton");
    // Something took the new file's name: a folder cannot be replaced.
    QDir().mkpath(program + "/5/кот.wav/x");
    click("saveButton");
    // A failed save shows exactly one message box.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Не удалось")) << errors[0].toStdString();
    // The old mp3 still resolves, so the failed save left the earlier recording in place.
    EXPECT_EQ(files::resolveRecording(program + "/5", "кот"), program + "/5/кот.mp3");
    EXPECT_TRUE(button("saveButton")->isEnabled());  // the take is not lost
}

TEST_F(RecordingPageTest, ATakeThatCannotWaitInATemporaryFileIsNotOfferedForListeningAndSaysWhy)
{
    // The temporary folder is a file: no take can wait there to be played.
    const QString notAFolder = dir.path() + "/not a folder";
    QFile blocker(notAFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray savedTemp = qgetenv("TMPDIR");
    // TMPDIR points at the file only while the new page is built and is restored before any take.
    // What this test checks is therefore the temporary place the page chose when it was
    // constructed.
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    page.reset();
    page = std::make_unique<RecordingPage>(program + "/5", program, player, mic, boxes);
    page->resize(800, 600);
    page->show();
    qputenv("TMPDIR", savedTemp);

    ASSERT_TRUE(page->select("мама.jpg"));
    click("recordButton");
    mic.feed(kWord);
    click("recordButton");
    // The take cannot be heard, and the tooltip says why.
    EXPECT_FALSE(button("listenButton")->isEnabled());
    EXPECT_TRUE(button("listenButton")->toolTip().startsWith("Послушать запись нельзя"))
        << button("listenButton")->toolTip().toStdString();
    // The status line shows the same explanation as the tooltip.
    EXPECT_EQ(status(), button("listenButton")->toolTip());
    EXPECT_TRUE(player.played.isEmpty());

    // The take itself is kept: it is saved as any other.
    click("saveButton");
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(files::resolveRecording(program + "/5", "мама"), program + "/5/мама.wav");
    // Once the take is saved, the explanation is cleared from the tooltip.
    EXPECT_EQ(button("listenButton")->toolTip(), "");
}

TEST_F(RecordingPageTest, TheListFollowsTheFolderAndThePicturesAddedMeanwhile)
{
    ASSERT_TRUE(page->select("мама.jpg"));
    click("recordButton");
    mic.feed(kWord);
    click("recordButton");
    EXPECT_TRUE(button("saveButton")->isEnabled());

    // Another page of the parent's window adds a picture to folder 6.
    QDir().mkpath(program + "/6");
    QFile picture(program + "/6/лиса.jpg");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    // Switching to folder 6 lists only that folder's pictures and drops the take recorded for
    // folder 5.
    page->setFolder(program + "/6");
    EXPECT_EQ(stateOf("лиса.jpg"), "нет записи");
    EXPECT_EQ(stateOf("кот.jpg"), "(not listed)");
    EXPECT_FALSE(button("saveButton")->isEnabled());  // the take was for the other folder

    // The list is read again when the page is shown, so a rename made while it was hidden appears
    // under the new name, and the old name is gone.
    page->hide();
    ASSERT_TRUE(QFile::rename(program + "/6/лиса.jpg", program + "/6/лис.jpg"));
    page->show();
    EXPECT_EQ(stateOf("лис.jpg"), "нет записи");
    EXPECT_EQ(stateOf("лиса.jpg"), "(not listed)");
}

TEST_F(RecordingPageTest, WhatAParentRecordsIsWhatTheGamesPlay)
{
    // A picture and a syllable are recorded the same way, each through its own row title.
    for (const QString title : {"кот.jpg", "Слог МА"}) {
        SCOPED_TRACE(title.toStdString());
        ASSERT_TRUE(page->select(title));
        click("recordButton");
        mic.feed(kWord);
        click("recordButton");
        click("saveButton");
        EXPECT_EQ(stateOf(title), "есть");
    }
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();

    // The games are built from the same program folder, and their player is the very log the page
    // used.
    Settings settings;
    FolderState folders = FolderState::startingIn(program);
    // The memory game and the word game look up the recordings for кот in folder 5.
    folders.GameFolder = program + "/5";
    SeededRandom random(1);
    ThreadSleeper sleeper;
    // Only what the games play is kept from here on.
    player.played.clear();
    // The memory game opens the cell of кот.jpg, which had an mp3 before.
    MemorySounds memory(settings, folders, player, random, sleeper);
    // The memory game plays the new wav for the cat cell, not the mp3 the folder had before.
    memory.SoundOnOpen("кот.jpg");
    // The word game says the word, then the parts of мама, now cut at the
    // recorded syllable.
    WordSpeech speech(settings, folders, player, sleeper);
    // The word game plays the same wav for the word кот.
    speech.PlayWordFile("кот", false);
    // The syllable list comes from folder 18, which is where the page saved the syllable's
    // recording.
    const QStringList parts = SplitIntoSyllables("мама", LoadSyllableList(program + "/18"), false);
    EXPECT_EQ(parts, QStringList({"МА", "МА"}));
    // The first syllable is spoken from the recording saved on the page, 18/МА.wav.
    speech.SpeakTile(parts[0]);
    EXPECT_EQ(player.played,
              QStringList({program + "/5/кот.wav", program + "/5/кот.wav", program + "/18/МА.wav"}));
}

}  // namespace
