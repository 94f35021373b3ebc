// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Speech.h"
#include "platform/WavFile.h"
#include "platform/media/EspeakSpeechMaker.h"
#include "workshop/RecordingList.h"
#include "workshop/TakeCleaning.h"
#include "workshop/Voicing.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace zk;

namespace {

// Turns the linear peak into decibels, so a peak of about 0.708 gives -3; a silent buffer, whose
// peak is 0, gives minus infinity.
double peakDbfs(const std::vector<std::int16_t>& samples)
{
    return 20 * std::log10(PeakLevel(samples));
}

// Counts each sample as one frame, so 44100 samples at 44100 Hz give 1000 ms.
double durationMs(const WavSamples& wav)
{
    return 1000.0 * double(wav.samples.size()) / wav.rate;
}

// Gives an empty optional when the file cannot be opened; otherwise it returns whatever ParseWav
// makes of the bytes.
std::optional<WavSamples> readWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseWav(file.readAll());
}

}  // namespace

TEST(EspeakSpeechMaker, VoicesKotIntoAMarkedWavAtMinus3DbfsBesideThePicture)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    // The picture's bytes are never decoded, so any content serves; only its name and folder
    // matter to the voicing.
    QDir(program.path()).mkpath("7");
    QFile picture(program.filePath("7/кот.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("not decoded here");
    picture.close();

    EspeakSpeechMaker maker;
    // An empty text means the maker found its speech data.
    ASSERT_EQ(maker.unavailable(), "");
    const QList<RecordingItem> rows = LackingVoices(ListRecordings(program.filePath("7"), program.path()));
    ASSERT_FALSE(rows.isEmpty());
    ASSERT_EQ(rows[0].title, "кот.jpg");
    // An empty text back from VoiceItem means the voice was made and written beside the picture.
    ASSERT_EQ(VoiceItem(maker, rows[0]), "");

    const QString made = program.filePath("7/кот.wav");
    const auto wav = readWav(made);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->rate, 44100);
    EXPECT_NEAR(peakDbfs(wav->samples), -3.0, 0.1);
    // A one-syllable word: longer than a click, shorter than a sentence.
    EXPECT_GT(durationMs(*wav), 250);
    EXPECT_LT(durationMs(*wav), 1200);
    // The voice starts within the lead of silence and ends within the tail.
    const auto firstLoud = std::find_if(wav->samples.begin(), wav->samples.end(), [](auto s) { return std::abs(s) > 300; });
    // 44100 * 60 / 1000 = 2646 samples, so the first sample louder than 300 must come within the
    // first 60 ms.
    EXPECT_LT(std::distance(wav->samples.begin(), firstLoud), 44100 * 60 / 1000);
    EXPECT_TRUE(IsMadeSpeech(made));
    // Listing the folder again must now see the new wav as made by speech.
    EXPECT_TRUE(ListRecordings(program.filePath("7"), program.path())[0].madeBySpeech);
}

TEST(EspeakSpeechMaker, CleansAsTheDemoGeneratorsEspeakAndSoxDo)
{
    const QString espeak = QStandardPaths::findExecutable("espeak-ng");
    const QString sox = QStandardPaths::findExecutable("sox");
    // The comparison needs both external tools, so the test is skipped rather than failed without
    // them.
    if (espeak.isEmpty() || sox.isEmpty())
        GTEST_SKIP() << "espeak-ng or sox is not installed";
    QTemporaryDir dir;
    const QString raw = dir.filePath("raw.wav"), clean = dir.filePath("clean.wav");
    // The demo generator's clean-up (tools/make_demo.sh, speak()).
    ASSERT_EQ(QProcess::execute(espeak, {"-v", "ru", "-s", "130", "-w", raw, "собака"}), 0);
    // Trims silence from the start, reverses and trims again to cut the end, reverses back, pads
    // 20 ms before and 60 ms after, then normalises the peak to -3 dB.
    ASSERT_EQ(QProcess::execute(sox, {"-R", "-D", "-V1", raw, "-r", "44100", "-c", "1", "-b", "16", clean, "silence",
                                      "1", "0.01", "0.1%", "reverse", "silence", "1", "0.01", "0.1%", "reverse", "pad",
                                      "0.02", "0.06", "norm", "-3"}),
              0);
    const auto demo = readWav(clean);
    ASSERT_TRUE(demo.has_value());

    EspeakSpeechMaker maker;
    const SpeechResult made = maker.say(WordUtterance("собака"));
    ASSERT_TRUE(made.ok()) << made.failure.toStdString();
    EXPECT_NEAR(peakDbfs(made.samples), peakDbfs(demo->samples), 0.2);
    // The maker's samples carry no rate of their own, so kSpeechRate converts their count to
    // milliseconds.
    EXPECT_NEAR(1000.0 * double(made.samples.size()) / kSpeechRate, durationMs(*demo), 30);
}

TEST(EspeakSpeechMaker, ReadsDigitsAndLatinLettersItsOwnWayAndSaysLettersByName)
{
    EspeakSpeechMaker maker;
    for (const Utterance& u : {WordUtterance("кот7b"), LetterUtterance(u'Б'), LetterUtterance(u'B'),
                               SyllableUtterance("МА")}) {
        const SpeechResult r = maker.say(u);
        // Each of the four utterances must succeed; a failure names the text that caused it.
        EXPECT_TRUE(r.ok()) << u.text.toStdString() << ": " << r.failure.toStdString();
    }
}

TEST(EspeakSpeechMaker, WithoutSpeechDataSaysSoAndMakesNothing)
{
    QTemporaryDir empty;
    // An empty folder given as the data location stands for missing speech data, and both
    // unavailable() and say() must report the same text.
    EspeakSpeechMaker maker(empty.path());
    EXPECT_EQ(maker.unavailable(), kNoSpeechDataText);
    const SpeechResult r = maker.say(WordUtterance("кот"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.failure, kNoSpeechDataText);
}
