// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which file speaks a tile or a word, and how parts are spoken in turn.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "word/WordSpeech.h"

using namespace zk;

namespace {

// Each text with one character maps into folder 12 with a "Буква_" or "Цифра_" prefix; any other
// text maps into folder 18. Letters are upper-cased either way. The empty text has no single
// character, so it falls into folder 18 and gives just ".wav" after the folder.
TEST(TileSoundFile, UpperCaseNamesInTheLetterOrSyllableFolder)
{
    const struct {
        const char* text;
        const char* file;
    } cases[] = {
        {"ма", "p/18/МА.wav"},   {"МА", "p/18/МА.wav"},     {"7", "p/12/Цифра_7.wav"},
        {"ё", "p/12/Буква_Ё.wav"}, {"b", "p/12/Буква_B.wav"}, {"-", "p/12/Буква_-.wav"},
        {"", "p/18/.wav"},
    };
    // Streaming c.text after the check names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(TileSoundFile("p", QString::fromUtf8(c.text)), QString::fromUtf8(c.file)) << c.text;
}

// One object stands for both the player and the sleeper, so plays, waits and sleeps land in a
// single ordered list. IsPlaying is always false, and Length and Position are always zero.
class Log : public SoundPlayer, public Sleeper {
public:
    // Only the file name is logged, so the expectations do not depend on the temporary folder's
    // path.
    void Play(const QString& path) override { events << "play " + QFileInfo(path).fileName(); }
    bool IsPlaying() const override { return false; }
    void Stop() override {}
    int Length() const override { return 0; }
    int Position() const override { return 0; }
    void WaitWhilePlaying() override { events << "wait"; }
    QString fileName() const override { return {}; }
    void sleep(int ms) override { events << QString("sleep %1").arg(ms); }
    QStringList events;
};

class WordSpeechTest : public ::testing::Test {
protected:
    // ProgramFolder is the temporary folder that holds the sound folders 12 and 18. GameFolder is
    // its subfolder "w", where word recordings sit beside the pictures.
    void SetUp() override
    {
        folders.ProgramFolder = dir.path();
        folders.GameFolder = dir.filePath("w");
        for (const char* d : {"w", "12", "18"})
            QDir(dir.path()).mkpath(d);
    }
    void touch(const QString& rel)
    {
        QFile f(dir.filePath(rel));
        // An ASSERT in a void helper ends only the helper, so a failed touch leaves the test
        // running without its file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
    FolderState folders;
    Settings settings;
    Log log;
    // Members are built in declaration order, so settings, folders and log already exist when
    // speech takes references to them. The log is passed twice: once as the player and once as the
    // sleeper.
    WordSpeech speech{settings, folders, log, log};
};

TEST_F(WordSpeechTest, PartsAreSpokenInTurnAndMissingFilesAreSilent)
{
    touch("18/ма.wav");  // found whatever its case
    touch("12/Буква_Ш.wav");
    speech.SpeakParts({"МА", "ш", "Щ"});
    // Each part ends with a wait, even "Щ", which has no file: a missing file plays nothing but
    // keeps the turn.
    EXPECT_EQ(log.events, QStringList({"play ма.wav", "wait", "play Буква_Ш.wav", "wait", "wait"}));

    log.events.clear();
    settings.LowSpeedS = true;  // at least a second a part, also without a file
    QStringList around;
    speech.SpeakParts({"МА", "Щ"}, [&](int i, bool on) { around << QString("%1%2").arg(i).arg(on ? "+" : "-"); });
    // Under LowSpeedS every part sleeps 1000 ms before its wait, both after a play and in place of
    // one. The callback gets the part's number counted from 1, true before the part and false
    // after it.
    EXPECT_EQ(log.events, QStringList({"play ма.wav", "sleep 1000", "wait", "sleep 1000", "wait"}));
    EXPECT_EQ(around, QStringList({"1+", "1-", "2+", "2-"}));
}

TEST_F(WordSpeechTest, TheWordsOwnFileIsMp3ElseWavBesideThePicture)
{
    speech.PlayWordFile("жираф_2", true);
    // With no recording present, nothing is played and no wait is logged.
    EXPECT_TRUE(log.events.isEmpty());
    touch("w/жираф.mp3");  // another picture's word
    touch("w/жираф_2.wav");
    speech.PlayWordFile("жираф_2", true);
    touch("w/ЖИРАФ_2.MP3");
    speech.PlayWordFile("жираф_2", false);
    // The mp3 is chosen over the wav, its name matched in any case, and "жираф.mp3" is never taken
    // for "жираф_2". Passing true logs a wait after the play; passing false logs no wait.
    EXPECT_EQ(log.events, QStringList({"play жираф_2.wav", "wait", "play ЖИРАФ_2.MP3"}));
}

}  // namespace
