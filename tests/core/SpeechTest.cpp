// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says for a word, letter or syllable, how a made sound is
// cleaned and marked, and which rows of the page "Голос" the synthesizer
// voices.
#include "platform/Speech.h"
#include "platform/WavFile.h"
#include "workshop/TakeCleaning.h"
#include "workshop/Voicing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/FakeSpeechMaker.h"

using namespace zk;

namespace {

// Silence with a faint hiss, a tone, silence again: as espeak-ng gives a word.
std::vector<std::int16_t> rawWord(int rate, int leadMs, int toneMs, int tailMs, double toneDbfs, double hz = 500)
{
    std::vector<std::int16_t> s;
    const auto hiss = [&s](int n) {
        for (int i = 0; i < n; ++i)
            s.push_back(std::int16_t(i % 2 ? 5 : -5));  // -76 dBFS
    };
    hiss(rate * leadMs / 1000);
    const double amplitude = 32767 * std::pow(10, toneDbfs / 20);
    for (int i = 0; i < rate * toneMs / 1000; ++i)
        s.push_back(std::int16_t(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)));
    hiss(rate * tailMs / 1000);
    return s;
}

// Zero crossings of the loud part (not of the hiss at its ends).
int zeroCrossings(const std::vector<std::int16_t>& s)
{
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        n += (s[i - 1] < 0) != (s[i] < 0) && std::abs(s[i - 1] - s[i]) > 1000;
    return n;
}

TEST(CleanSpeech, TrimsToTheVoiceKeepsItsMarginsAndStoresItAt44kAndMinus3Dbfs)
{
    const auto cleaned = CleanSpeech(rawWord(22050, 300, 200, 400, -20), 22050);
    // 20 ms before, the 200 ms of voice and the 10 ms each side that the
    // trim's 20 ms loudness window reaches, 60 ms after.
    EXPECT_NEAR(double(cleaned.size()) / kSpeechRate * 1000, 300, 5);
    EXPECT_NEAR(20 * std::log10(PeakLevel(cleaned)), -3.0, 0.05);
    const auto first = std::find_if(cleaned.begin(), cleaned.end(), [](auto v) { return std::abs(v) > 1000; });
    EXPECT_NEAR(double(first - cleaned.begin()) / kSpeechRate * 1000, 30, 5);
    // The tone keeps its pitch through the change of rate: 500 Hz for 200 ms.
    EXPECT_NEAR(zeroCrossings(cleaned), 200, 6);

    EXPECT_TRUE(CleanSpeech(rawWord(22050, 300, 0, 300, -20), 22050).empty());  // hiss alone
    EXPECT_TRUE(CleanSpeech({}, 22050).empty());
    // Already at the stored rate: only trimmed and normalised.
    EXPECT_NEAR(double(CleanSpeech(rawWord(44100, 100, 300, 100, -6), 44100).size()) / kSpeechRate * 1000, 400, 5);
}

TEST(CleanSpeech, KeepsLengthPitchAndASmoothToneFromAnyRateTheSynthesizerGives)
{
    // The resampling weights come from a table per rate pair, or are worked
    // out per sample for a pair that would need too large a table (22051).
    for (const int rate : {8000, 16000, 22050, 22051, 48000}) {
        SCOPED_TRACE(rate);
        const auto cleaned = CleanSpeech(rawWord(rate, 300, 200, 400, -20), rate);
        EXPECT_NEAR(double(cleaned.size()) / kSpeechRate * 1000, 300, 5);
        EXPECT_NEAR(20 * std::log10(PeakLevel(cleaned)), -3.0, 0.05);
        EXPECT_NEAR(zeroCrossings(cleaned), 200, 6);
        // The tone stays a smooth sine at the new rate (a sample taken from
        // the wrong place would break s[i-1] + s[i+1] = 2 cos(w) s[i]).
        const auto loud = std::find_if(cleaned.begin(), cleaned.end(), [](auto v) { return std::abs(v) > 1000; });
        ASSERT_NE(loud, cleaned.end());
        const double twoCos = 2 * std::cos(2 * std::numbers::pi * 500 / kSpeechRate);
        double worst = 0;
        for (auto i = std::size_t(loud - cleaned.begin()) + 441; i < std::size_t(loud - cleaned.begin()) + 8000; ++i)
            worst = std::max(worst, std::abs(cleaned[i - 1] + cleaned[i + 1] - twoCos * cleaned[i]));
        EXPECT_LT(worst, 100);  // of a peak of 23197
    }
}

TEST(MadeSpeechWav, IsAPlainWavWithTheSynthesizersMarkThatOnlyItCarries)
{
    QTemporaryDir dir;
    const std::vector<std::int16_t> samples{0, 100, -100, 23000, 0};
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    };
    const QByteArray made = MadeSpeechWav(samples);
    const auto parsed = ParseWav(made);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->rate, 44100);
    EXPECT_EQ(parsed->samples, samples);
    EXPECT_EQ(qFromLittleEndian<quint32>(made.constData() + 4), quint32(made.size() - 8));

    EXPECT_TRUE(IsMadeSpeech(write("made.wav", made)));
    EXPECT_FALSE(IsMadeSpeech(write("recorded.wav", WavBytes(samples, 44100))));
    EXPECT_FALSE(IsMadeSpeech(write("cut.wav", made.left(made.size() - 12))));
    EXPECT_FALSE(IsMadeSpeech(write("text.wav", "RIFF a text, not a sound")));
    EXPECT_FALSE(IsMadeSpeech(dir.filePath("none.wav")));
}

TEST(Respellings, TheTableIsReadBySectionWithRussianAsTheDefaultVoice)
{
    const QList<Respelling> table = ParseRespellings(
        "# comment\n[words]\nсердце\tсерце\n\nbroken line\n[letters]\nБ\tбэ\nB\tB\ten\n\tno written\n");
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table[0].section, "words");
    EXPECT_EQ(table[0].spoken, "серце");
    EXPECT_EQ(table[1].voice, "ru");
    EXPECT_EQ(table[2].voice, "en");
}

TEST(Respellings, WordsLettersAndSyllablesAreSaidAsTheDemoSaysThem)
{
    const struct {
        Utterance got;
        Utterance expected;
    } cases[] = {
        {WordUtterance("кот"), {"кот", "ru", kWordSpeed}},
        {WordUtterance("Сердце"), {"серце", "ru", kWordSpeed}},
        {LetterUtterance(u'Б'), {"бэ", "ru", kPartSpeed}},
        {LetterUtterance(u'й'), {"и краткое", "ru", kPartSpeed}},
        {LetterUtterance(u'Ё'), {"ё", "ru", kPartSpeed}},
        {LetterUtterance(u'b'), {"B", "en", kPartSpeed}},
        {LetterUtterance(u'7'), {"семь", "ru", kPartSpeed}},
        {SyllableUtterance("МА"), {"ма", "ru", kPartSpeed}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.expected.text.toStdString();
    // Every letter and digit the folder "12" can hold has its name.
    const QString all = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    int named = 0;
    for (const Respelling& r : Respellings())
        named += r.section == "letters" && all.contains(r.written);
    EXPECT_EQ(named, all.size());
    EXPECT_EQ(UnspokenCharacters("кот-7b ё7"), "7b");
}

class VoicingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString name : {"5/кот.jpg", "5/пёс7.jpg", "5/мама.jpg", "5/мама.mp3", "5/1.jpg", "12/Буква_К.wav"})
            put(name);
    }
    void put(const QString& rel, const QByteArray& bytes = "x")
    {
        QDir().mkpath(QFileInfo(dir.filePath(rel)).path());
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QList<RecordingItem> items() { return ListRecordings(dir.filePath("5"), dir.path()); }
    const RecordingItem& item(const QList<RecordingItem>& all, const QString& title)
    {
        for (const RecordingItem& i : all)
            if (i.title == title)
                return i;
        static RecordingItem none;
        ADD_FAILURE() << title.toStdString();
        return none;
    }
    QTemporaryDir dir;
};

TEST_F(VoicingTest, TheRowsWithoutARecordingAreVoicedNeverASignalOrAPraise)
{
    QStringList titles;
    for (const RecordingItem& i : LackingVoices(items()))
        titles << i.title;
    EXPECT_EQ(titles, QStringList({"кот.jpg", "пёс7.jpg", "Цифра 7", "Буква А", "Буква Ё", "Буква М", "Буква О",
                                   "Буква П", "Буква С", "Буква Т", "Слог КО", "Слог МА", "Слог ПЁ"}));
    const QList<RecordingItem> all = items();
    EXPECT_EQ(RecordingStateText(item(all, "кот.jpg")), "нет записи");
    EXPECT_EQ(RecordingStateText(item(all, "пёс7.jpg")), "нет записи; синтезатор прочтёт «7» по-своему");
    EXPECT_EQ(RecordingStateText(item(all, "мама.jpg")), "есть");
    EXPECT_EQ(RecordingStateText(item(all, "1Yes.wav")), "нет записи");
    EXPECT_EQ(UtteranceFor(item(all, "Цифра 7")), Utterance({"семь", "ru", kPartSpeed}));
    EXPECT_EQ(UtteranceFor(item(all, "Слог ПЁ")), Utterance({"пё", "ru", kPartSpeed}));
}

// The synthesizer reads an emoji by its name ("широко улыбается"): what is
// said for a name leaves pictographs out, and a name of blanks or emoji alone
// has nothing to say, so its row is not offered.
TEST_F(VoicingTest, EmojiAreNotSaidAndANameWithNothingToSayIsNotOffered)
{
    const struct {
        const char* picture;
        const char* said;  // nullptr: not offered
        const char* note;
    } cases[] = {
        {"Миша 😁.jpg", "Миша", ""},
        {"❤️мама и папа👨‍👩‍👧.jpg", "мама и папа", ""},
        {"👍🏽 ура.jpg", "ура", ""},
        {"кот 1️⃣.jpg", "кот 1", "«1»"},
        {"№ 5 °.jpg", "№ 5 °", "«№», «5», «°»"},
        {"   .jpg", nullptr, ""},
        {"😀😀.jpg", nullptr, ""},
        {"🇷🇺 .jpg", nullptr, ""},
    };
    for (const auto& c : cases)
        put(QString("5/") + c.picture);
    const QList<RecordingItem> all = items();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const RecordingItem& row = item(all, c.picture);
        EXPECT_EQ(CanBeVoiced(row), c.said != nullptr);
        if (c.said)
            EXPECT_EQ(UtteranceFor(row).text, QString::fromUtf8(c.said));
        EXPECT_EQ(VoicingNote(row), QString::fromUtf8(c.note));
    }
}

TEST_F(VoicingTest, AMadeSoundIsSavedAsARecordingAndListedAsTheSynthesizers)
{
    test::FakeSpeechMaker maker;
    EXPECT_EQ(VoiceItem(maker, item(items(), "пёс7.jpg")), "");
    const QList<RecordingItem> all = items();
    EXPECT_TRUE(item(all, "пёс7.jpg").madeBySpeech);
    EXPECT_FALSE(item(all, "Буква К").madeBySpeech);
    EXPECT_EQ(RecordingStateText(item(all, "пёс7.jpg")), "синтезатор: «7» прочитано по-своему");
    EXPECT_EQ(QDir(dir.filePath("5")).entryList({"пёс7*"}, QDir::Files), QStringList({"пёс7.jpg", "пёс7.wav"}));

    maker.missingData = "нет данных";
    EXPECT_EQ(VoiceItem(maker, item(items(), "кот.jpg")), "нет данных");
    EXPECT_FALSE(QFile::exists(dir.filePath("5/кот.wav")));
}

TEST_F(VoicingTest, ARenameVoicesThePictureOnlyWhenItHasNoRecording)
{
    EXPECT_EQ(RowsToVoiceAfterRename(items(), "кот.jpg").size(), 1);
    EXPECT_TRUE(RowsToVoiceAfterRename(items(), "мама.jpg").isEmpty());
    EXPECT_TRUE(RowsToVoiceAfterRename(items(), "нет.jpg").isEmpty());
    // A picture with a number after "_": its own recording and its word's.
    put("5/жираф_2.jpg");
    QStringList said;
    for (const RecordingItem& i : RowsToVoiceAfterRename(items(), "жираф_2.jpg"))
        said << i.said;
    EXPECT_EQ(said, QStringList({"жираф"}));
}

TEST_F(VoicingTest, ARunStopsBeforeTheNextRowAndSaysWhatItDid)
{
    test::FakeSpeechMaker maker;
    const QList<RecordingItem> rows = LackingVoices(items());
    std::atomic<bool> stop = false;
    QStringList seen;
    const VoicingReport report = VoiceRows(maker, rows, stop, [&](int done, const QString& title) {
        seen << QString("%1 %2").arg(done).arg(title);
        if (done == 2)
            stop = true;
    });
    EXPECT_EQ(seen, QStringList({"1 кот.jpg", "2 пёс7.jpg"}));
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.summary(), QString("Остановлено: озвучено 2 из %1.").arg(rows.size()));

    // Files that cannot be written: the run goes on, and the cause is told
    // once with the rows it refused.
    QDir().mkpath(dir.filePath("12/Буква_А.wav/x"));
    QDir().mkpath(dir.filePath("12/Буква_Ё.wav/x"));
    stop = false;
    const VoicingReport rest = VoiceRows(maker, LackingVoices(items()), stop);
    EXPECT_EQ(rest.voiced, rest.total - 2);
    EXPECT_EQ(rest.summary(), QString("Озвучено %1 из %2. Не озвучено 2: на месте файла лежит папка (Буква А, Буква Ё).")
                                  .arg(rest.total - 2)
                                  .arg(rest.total));
}

// However many rows fail, the summary is a few lines: the count, each cause
// (the first three) and the first five rows of each.
TEST(VoicingReport, ManyFailuresMakeOneShortSummaryWithTheCauseTheCountAndTheFirstNames)
{
    const auto titles = [](int n, const QString& stem) {
        QStringList list;
        for (int i = 1; i <= n; ++i)
            list << QString("%1%2.jpg").arg(stem).arg(i);
        return list;
    };
    const struct {
        const char* caseName;
        QList<VoicingFailure> failures;
        const char* expected;
    } cases[] = {
        {"a full disk refuses two thousand rows",
         {{"диск заполнен", titles(2000, "кот")}},
         "Озвучено 0 из 2000. Не озвучено 2000: диск заполнен (кот1.jpg, кот2.jpg, кот3.jpg, кот4.jpg, кот5.jpg и "
         "ещё 1995)."},
        {"two causes, few rows",
         {{"диск заполнен", titles(2, "а")}, {"файл только для чтения", titles(1, "б")}},
         "Озвучено 1997 из 2000. Не озвучено 3: диск заполнен (а1.jpg, а2.jpg); файл только для чтения (б1.jpg)."},
        {"five causes",
         {{"п1", titles(1, "а")}, {"п2", titles(1, "б")}, {"п3", titles(1, "в")}, {"п4", titles(2, "г")},
          {"п5", titles(1, "д")}},
         "Озвучено 1994 из 2000. Не озвучено 6: п1 (а1.jpg); п2 (б1.jpg); п3 (в1.jpg); другие причины (ещё 3)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caseName);
        VoicingReport report;
        report.total = 2000;
        report.failures = c.failures;
        report.voiced = report.total - report.failed();
        EXPECT_EQ(report.summary(), QString::fromUtf8(c.expected));
    }
}

}  // namespace
