// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The synthesizer on the page "Голос": one row or every row without a
// recording voiced, saved beside the picture as a recording is and marked
// "синтезатор"; the rename of a picture voiced at once; bad input said.
#include "workshop/ui/SpeechPanel.h"

#include "platform/Files.h"
#include "platform/Speech.h"
#include "platform/WavFile.h"
#include "workshop/ui/RecordingPage.h"
#include "workshop/ui/WorkshopWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/FakeSoundRecorder.h"
#include "support/FakeSpeechMaker.h"
#include "support/PlayLog.h"
#include "support/ShownBoxes.h"
#include "support/TakeSignals.h"

using namespace zk;
using zk::test::FakeSpeechMaker;

namespace {

// Creates the parent folders first, so a nested path such as "5/кот.jpg" can be written into a
// fresh temporary tree. The default content is one byte, which is why a file the run must leave
// alone is later checked for size 1.
void putFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives each test its own program folder in a temporary directory. XDG_DATA_HOME points inside
// that directory, so a sound moved to the trash lands in data/Trash/files, where the first test
// looks for it.
class SpeechPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + "/program";
        // Keeps the caller's value so that TearDown can restore it, even when
        // BadInputIsSaidOnThePage runs SetUp and TearDown once per case.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data"));
        // Folder 5 gets one picture without a recording (кот.jpg) and one with a recording
        // (мама.jpg beside мама.mp3). Folder 1 gets a signal sound, which the page lists but never
        // lets the synthesizer voice.
        for (const QString name : {"5/кот.jpg", "5/мама.jpg", "5/мама.mp3", "1/1Yes.wav"})
            putFile(program + "/" + name);
        // Folders 12 and 18 start empty; voicing all writes the letter and syllable sounds there,
        // such as 12/Буква_М.wav and 18/МА.wav.
        QDir().mkpath(program + "/12");
        QDir().mkpath(program + "/18");
    }
    void TearDown() override
    {
        // Releases any held word before the page goes, so that a worker blocked in the fake
        // synthesizer can return.
        speech.release();  // a test that failed while a word was held
        // The fixture never deletes the panel itself. The pointer is cleared so that nothing uses
        // it after the page it was added to is reset.
        panel = nullptr;
        page.reset();
        qputenv("XDG_DATA_HOME", savedDataHome);
    }
    void open()
    {
        // The page is rooted at the program folder and opened on folder 5. It shares the fixture's
        // player, microphone and message boxes with the panel.
        page = std::make_unique<RecordingPage>(program + "/5", program, player, mic, boxes);
        panel = new SpeechPanel(speech, *page, true, {}, boxes);
        // Adding the panel to the page's tools lets page->findChild reach the panel's buttons and
        // labels. Showing the page is what makes the isVisible checks on the stop button
        // meaningful.
        page->addTools(panel);
        page->resize(900, 600);
        page->show();
    }

    QPushButton* button(const char* name) { return page->findChild<QPushButton*>(name); }
    void click(const char* name)
    {
        // QTest::mouseClick on a disabled button has no effect, so the enabled state is asserted
        // first and the button's name goes into the failure message.
        ASSERT_TRUE(button(name)->isEnabled()) << name;
        QTest::mouseClick(button(name), Qt::LeftButton);
    }
    // Finds the row whose column 0 equals the title and returns its column 2. An absent row yields
    // "(not listed)", which fails a comparison with a readable value.
    QString stateOf(const QString& title)
    {
        auto* list = page->findChild<QTreeWidget*>("items");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == title)
                return list->topLevelItem(i)->text(2);
        return "(not listed)";
    }
    QString status() { return page->findChild<QLabel*>("voiceStatus")->text(); }
    // Recomputes the list from disk on every call, so it reflects files the panel wrote whether or
    // not the page's own list has been refreshed.
    QList<RecordingItem> lacking() { return LackingVoices(ListRecordings(program + "/5", program)); }

    QTemporaryDir dir;
    QString program;
    QByteArray savedDataHome;
    test::PlayLog player;
    test::FakeSoundRecorder mic;
    FakeSpeechMaker speech;
    QStringList errors;
    // Declared after errors, so the list it records into already exists when it is constructed.
    test::ShownBoxes boxes{&errors};
    std::unique_ptr<RecordingPage> page;
    SpeechPanel* panel = nullptr;
};

TEST_F(SpeechPanelTest, OneRowIsVoicedBesideItsPictureMarkedAndARecordingReplacesIt)
{
    open();
    ASSERT_TRUE(page->select("мама.jpg"));
    // The voice button stays off for a row that already has a recording and for a signal; only
    // кот.jpg has it on.
    EXPECT_FALSE(button("voiceButton")->isEnabled());  // it has its recording
    ASSERT_TRUE(page->select("1Yes.wav"));
    EXPECT_FALSE(button("voiceButton")->isEnabled());  // signals are never voiced
    ASSERT_TRUE(page->select("кот.jpg"));
    EXPECT_EQ(stateOf("кот.jpg"), "нет записи");
    click("voiceButton");

    // Exactly one request is made: the picture's base name, in "ru", at kWordSpeed.
    EXPECT_EQ(speech.asked(), QList<Utterance>({{"кот", "ru", kWordSpeed}}));
    EXPECT_TRUE(IsMadeSpeech(program + "/5/кот.wav"));
    EXPECT_EQ(stateOf("кот.jpg"), "синтезатор");
    EXPECT_FALSE(button("voiceButton")->isEnabled());
    EXPECT_TRUE(status().contains("кот.wav")) << status().toStdString();
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(program + "/5").entryList(QDir::Files, QDir::Name),
              QStringList({"кот.jpg", "кот.wav", "мама.jpg", "мама.mp3"}));

    // The parent records over the made sound: the made one goes to the trash.
    click("recordButton");
    // The first click starts recording. The fake microphone is then fed noise, a voiced stretch
    // and noise, and the second click stops recording before the take is saved.
    mic.feed(test::makeTake({{test::Piece::Noise, 400}, {test::Piece::Voice, 300, -20}, {test::Piece::Noise, 400}}));
    click("recordButton");
    click("saveButton");
    EXPECT_EQ(stateOf("кот.jpg"), "есть");
    EXPECT_FALSE(IsMadeSpeech(program + "/5/кот.wav"));
    // Exactly one file is in the trash, and it still carries the synthesizer's mark. The made
    // sound was therefore moved, not deleted.
    const QStringList trashed = QDir(dir.path() + "/data/Trash/files").entryList(QDir::Files);
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_TRUE(IsMadeSpeech(dir.path() + "/data/Trash/files/" + trashed[0]));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(SpeechPanelTest, VoicingAllMakesEveryWordLetterAndSyllableTheFolderLacksAndReportsProgress)
{
    // The said text for this picture is the respelling "серце", with the "_2" suffix dropped, as
    // checked below.
    putFile(program + "/5/сердце_2.jpg");
    putFile(program + "/12/Буква_К.wav");  // recorded by the parent: kept
    open();
    const QList<RecordingItem> before = lacking();
    // At least nine items must be lacking, so that progress and the final count are checked on a
    // real run.
    ASSERT_GT(before.size(), 8);
    // The spy is set up before the click, so a run that ends quickly is not missed; wait() runs
    // the event loop meanwhile.
    QSignalSpy finished(panel, &SpeechPanel::runFinished);
    click("voiceAllButton");
    EXPECT_FALSE(button("voiceAllButton")->isEnabled());
    EXPECT_TRUE(button("stopVoicingButton")->isVisible());
    ASSERT_TRUE(finished.wait(10000));

    EXPECT_TRUE(lacking().isEmpty());
    // The progress bar ends at the number of items lacking before the run, one step per item
    // voiced.
    EXPECT_EQ(page->findChild<QProgressBar*>("voiceProgress")->value(), before.size());
    EXPECT_EQ(status(), QString("Озвучено %1 из %1.").arg(before.size()));
    EXPECT_FALSE(button("stopVoicingButton")->isVisible());
    EXPECT_FALSE(button("voiceAllButton")->isEnabled());  // nothing is left to voice
    // The parent's one-byte letter file is untouched, and no request for «ка» is made.
    EXPECT_EQ(QFile(program + "/12/Буква_К.wav").size(), 1);
    // The table's respelling and letter names; syllables in lower case.
    const QStringList said = speech.texts();
    for (const QString text : {"кот", "серце", "эм", "тэ", "ма", "ко"})
        EXPECT_TRUE(said.contains(text)) << text.toStdString() << " in " << said.join(",").toStdString();
    EXPECT_FALSE(said.contains("ка"));
    // The games' own names: the word game's syllable and letter files.
    for (const QString made : {"5/кот.wav", "5/сердце_2.wav", "12/Буква_М.wav", "18/МА.wav", "18/КО.wav"})
        EXPECT_TRUE(IsMadeSpeech(program + "/" + made)) << made.toStdString();
    // Letter rows are titled with a space ("Буква М"), not by their file name.
    EXPECT_EQ(stateOf("Буква М"), "синтезатор");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(SpeechPanelTest, StopEndsTheRunBeforeTheNextWordAndKeepsWhatWasMade)
{
    // The second word waits until "Остановить" was clicked.
    speech.holdAfter = 1;
    open();
    const qsizetype total = lacking().size();
    QSignalSpy finished(panel, &SpeechPanel::runFinished);
    click("voiceAllButton");
    // Waits until one word is done, so the stop click arrives while the second word is held.
    QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QProgressBar*>("voiceProgress")->value() >= 1, 5000);
    click("stopVoicingButton");
    // The held word is let go only after the stop click, so the worker finishes that word and then
    // sees the stop before starting another.
    speech.release();
    ASSERT_TRUE(finished.wait(5000));
    const qsizetype left = lacking().size();
    // The count left must lie strictly between zero and the total: something was made and the run
    // did not reach the end.
    EXPECT_GT(left, 0);
    EXPECT_LT(left, total);
    EXPECT_TRUE(status().startsWith("Остановлено: озвучено")) << status().toStdString();
    EXPECT_TRUE(button("voiceAllButton")->isEnabled());
}

TEST_F(SpeechPanelTest, ClosingThePageDuringARunWaitsForTheWordInHand)
{
    // Each word takes 20 ms, so the run is still in progress when the page is reset right after
    // the click.
    speech.delayMs = 20;
    open();
    click("voiceAllButton");
    page.reset();  // the panel's worker is stopped and joined, nothing dangles
    panel = nullptr;
    // The bound of 30 words asked is what this test checks about how far the run got before the
    // page went.
    EXPECT_LT(speech.asked().size(), 30);
}

TEST_F(SpeechPanelTest, BadInputIsSaidOnThePage)
{
    // Each case arranges its own files or fake, selects one title, presses voice, and compares the
    // row's state before and after along with the error shown.
    const struct {
        const char* caseName;
        std::function<void(const QString& program, FakeSpeechMaker& speech)> arrange;
        const char* title;
        const char* stateBefore;
        const char* stateAfter;  // empty: no button to press
        const char* error;       // the start of the error box, empty for none
    } cases[] = {
        {"digits and Latin are read the synthesizer's way",
         [](const QString& p, FakeSpeechMaker&) { putFile(p + "/5/кот7b.jpg"); }, "кот7b.jpg",
         "нет записи; синтезатор прочтёт «7», «b» по-своему", "синтезатор: «7», «b» прочитано по-своему", ""},
        {"a folder that cannot be written",
         [](const QString& p, FakeSpeechMaker&) { QDir().mkpath(p + "/5/кот.wav/x"); }, "кот.jpg", "нет записи",
         "нет записи", "Не удалось"},
        {"the synthesizer fails on one word", [](const QString&, FakeSpeechMaker& s) { s.failFor = "кот"; }, "кот.jpg",
         "нет записи", "нет записи", "Синтезатор речи не смог сказать «кот»"},
    };
    // Each case starts from a fresh tree: the fixture is torn down, the directory is removed and
    // recreated at the same path, and SetUp fills it again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caseName);
        TearDown();
        errors.clear();
        // The fake synthesizer is a fixture member that outlives the cases, so a failure set by
        // the third case must not leak into another.
        speech.failFor.clear();
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        SetUp();
        // Arranged after SetUp, so the files land in the fresh tree, and before open, so the page
        // lists them.
        c.arrange(program, speech);
        open();
        EXPECT_EQ(stateOf(c.title), c.stateBefore);
        ASSERT_TRUE(page->select(c.title));
        click("voiceButton");
        EXPECT_EQ(stateOf(c.title), c.stateAfter);
        // An empty prefix means no box at all. Otherwise exactly one box is expected, and the
        // status label repeats its text.
        if (QString(c.error).isEmpty()) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        } else {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].startsWith(c.error)) << errors[0].toStdString();
            EXPECT_EQ(status(), errors[0]);
        }
    }
}

TEST_F(SpeechPanelTest, WithoutSpeechDataOneMessageSaysSoAndTheButtonsAreOff)
{
    // Set before open, so the panel is built against a synthesizer that reports missing data.
    speech.missingData = "Синтезатор речи не установлен";
    open();
    ASSERT_TRUE(page->select("кот.jpg"));
    EXPECT_EQ(status(), "Синтезатор речи не установлен");
    EXPECT_FALSE(button("voiceButton")->isEnabled());
    EXPECT_FALSE(button("voiceAllButton")->isEnabled());
    EXPECT_FALSE(page->findChild<QCheckBox*>("voiceNewNames")->isEnabled());
    // Called directly, as the rename path would call it; with no speech data it returns an empty
    // string and asks for nothing.
    EXPECT_EQ(panel->voiceRenamed("кот.jpg"), "");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(speech.asked().isEmpty());
    EXPECT_TRUE(button("recordButton")->isEnabled());  // the microphone still records
}

// The parent's window on folder "5" of a new program folder, with the
// synthesizer; its trash lies in the program folder.
class SpeechOnRename : public ::testing::Test {
protected:
    // Points the window at folder 5 of a fresh temporary folder, using the fixture's player,
    // microphone and fake synthesizer. Tests set further services fields before open().
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(program.filePath("data")));
        services.programFolder = program.path();
        services.currentFolder = program.filePath("5");
        services.player = &player;
        services.recorder = &mic;
        services.speech = &speech;
    }
    void TearDown() override
    {
        // The window goes first, while the fakes it points to still exist.
        window.reset();
        qputenv("XDG_DATA_HOME", dataHome);
    }
    void open() { window = std::make_unique<WorkshopWindow>(services); }
    void rename(const QString& picture, const QString& name)
    {
        ASSERT_TRUE(window->selectPicture(picture));
        auto* edit = window->findChild<QLineEdit*>("nameEdit");
        edit->setText(name);
        // setText does not emit textEdited, so the signal is emitted by hand, as if the parent had
        // typed the name, before rename is clicked.
        emit edit->textEdited(name);
        QTest::mouseClick(window->findChild<QPushButton*>("renameButton"), Qt::LeftButton);
    }
    QString note() const { return window->findChild<QLabel*>("nameNote")->text(); }
    RecordingPage* voice() const { return window->findChild<RecordingPage*>("voicePage"); }
    QString in5(const QString& name) const { return program.filePath("5/" + name); }

    QTemporaryDir program;
    QByteArray dataHome;
    test::PlayLog player{test::PlayLog::Keep::Paths};  // what the parent asked to hear
    test::FakeSoundRecorder mic;
    FakeSpeechMaker speech;
    test::ShownBoxes boxes;
    WorkshopServices services{boxes};
    std::unique_ptr<WorkshopWindow> window;
};

// A renamed picture without a recording is voiced at once unless the stored
// switch is off; the switch's changes are stored.
TEST_F(SpeechOnRename, ARenamedPictureIsVoicedAtOnceWhileTheSwitchIsOn)
{
    for (const QString name : {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg", "IMG_3.mp3"})
        putFile(in5(name));
    QList<bool> stored;
    // Every value the window stores for the switch is collected, in order.
    services.keepVoiceNewNames = [&stored](bool on) { stored << on; };
    open();

    rename("IMG_1.jpg", "кот");
    EXPECT_TRUE(IsMadeSpeech(in5("кот.wav")));
    EXPECT_TRUE(note().contains("озвучено синтезатором"));
    // The parent hears it on the page "Голос".
    ASSERT_TRUE(voice()->select("кот.jpg"));
    QTest::mouseClick(voice()->findChild<QPushButton*>("playButton"), Qt::LeftButton);
    EXPECT_EQ(player.played, QStringList({in5("кот.wav")}));
    // IMG_3 has a recording that moves with the picture as пёс.mp3, so no request is made: the
    // texts asked stay just «кот».
    rename("IMG_3.jpg", "пёс");  // its recording went with it: nothing to voice
    EXPECT_TRUE(QFile::exists(in5("пёс.mp3")));
    EXPECT_EQ(speech.texts(), QStringList({"кот"}));

    auto* box = window->findChild<QCheckBox*>("voiceNewNames");
    ASSERT_TRUE(box->isChecked());
    box->setChecked(false);
    // Unchecking the box stores false exactly once.
    EXPECT_EQ(stored, QList<bool>({false}));
    rename("IMG_2.jpg", "лиса");
    EXPECT_FALSE(QFile::exists(in5("лиса.wav")));
    EXPECT_EQ(speech.texts(), QStringList({"кот"}));
}

// A sound the synthesizer made says the picture's name: renamed, the picture
// gets a sound made from its new name, whatever the switch says; the
// parent's own recording moves with the picture byte for byte.
TEST_F(SpeechOnRename, ARenamedPictureWhoseSoundTheSynthesizerMadeSaysItsNewName)
{
    putFile(in5("лиса.jpg"));
    putFile(in5("пёс.jpg"));
    // A plain WAV of 4410 samples at kSpeechRate, not marked as made, so the rename must move it
    // unchanged.
    const QByteArray recorded = WavBytes(std::vector<std::int16_t>(4410, 1000), kSpeechRate);
    putFile(in5("пёс.wav"), recorded);
    // The switch is off, which shows that a made sound is renewed on rename regardless of the
    // switch.
    services.voiceNewNames = false;
    open();
    auto* panel = window->findChild<SpeechPanel*>();
    ASSERT_NE(panel, nullptr);
    QSignalSpy finished(panel, &SpeechPanel::runFinished);
    // Voice all makes лиса.wav; пёс.jpg already has a recording and is expected to stay as it is.
    QTest::mouseClick(window->findChild<QPushButton*>("voiceAllButton"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_TRUE(IsMadeSpeech(in5("лиса.wav")));
    const auto stateOf = [this](const QString& title) {
        // Renames happen on another tab, so the page is refreshed before its rows are read.
        voice()->refresh();
        auto* list = voice()->findChild<QTreeWidget*>("items");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == title)
                return list->topLevelItem(i)->text(2);
        return QString("(not listed)");
    };

    qint64 size = QFileInfo(in5("лиса.wav")).size();
    // A chain of renames: each one must remove the old made sound and make a new one from the new
    // name, whose size differs from the previous one.
    for (const auto& [from, to] : {std::pair{"лиса", "медведь"}, std::pair{"медведь", "ёж"}}) {
        SCOPED_TRACE(to);
        rename(QString(from) + ".jpg", to);
        const QString made = in5(QString(to) + ".wav");
        EXPECT_FALSE(QFile::exists(in5(QString(from) + ".wav")));
        EXPECT_TRUE(IsMadeSpeech(made));
        EXPECT_EQ(speech.texts().last(), to);
        EXPECT_NE(QFileInfo(made).size(), size);  // the new word's length, not the old one's
        size = QFileInfo(made).size();
        EXPECT_EQ(stateOf(QString(to) + ".jpg"), "синтезатор");
        EXPECT_FALSE(note().contains("переименована вместе с картинкой")) << note().toStdString();
        EXPECT_TRUE(note().contains("озвучено синтезатором")) << note().toStdString();
    }

    const int asked = int(speech.texts().size());
    // The parent's recording moves byte for byte, with no new request and a note saying the
    // recording was renamed.
    rename("пёс.jpg", "собака");
    EXPECT_FALSE(QFile::exists(in5("пёс.wav")));
    QFile moved(in5("собака.wav"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), recorded);
    EXPECT_EQ(speech.texts().size(), asked);
    EXPECT_TRUE(note().contains("Запись голоса переименована вместе с картинкой"));
    EXPECT_EQ(stateOf("собака.jpg"), "есть");
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join("; ").toStdString();
}

// Names of 120 and 250 letters voiced one by one, and one of 180 given by a
// rename: the notes that name them wrap, and the parent's window keeps its
// size with "Закрыть" inside it.
TEST_F(SpeechOnRename, VoicingVeryLongNamesKeepsTheParentsWindowAndItsCloseButtonOnTheScreen)
{
    // 120 Cyrillic letters and 250 Latin letters, voiced one by one from the page.
    const QString cyrillic = QString("машина").repeated(20), latin = QString("a").repeated(250);
    putFile(in5(cyrillic + ".jpg"));
    putFile(in5(latin + ".jpg"));
    putFile(in5("кот.jpg"));
    open();
    window->resize(1000, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The size is read after the window is exposed, so later checks compare against what the
    // window system actually gave.
    const QSize size = window->size();
    auto* tabs = window->findChild<QTabWidget*>();
    tabs->setCurrentWidget(voice());
    const auto fits = [this, size](const char* after) {
        // A short wait lets the layout settle. Then the size must be unchanged, the minimum width
        // must fit, and the close button's rectangle must lie wholly inside the window.
        QTest::qWait(20);
        EXPECT_EQ(window->size(), size) << after;
        EXPECT_LE(window->minimumSizeHint().width(), size.width()) << after;
        auto* close = window->findChild<QPushButton*>("closeButton");
        EXPECT_TRUE(window->rect().contains(QRect(close->mapTo(window.get(), QPoint(0, 0)), close->size()))) << after;
    };
    for (const QString& name : {cyrillic, latin}) {
        ASSERT_TRUE(voice()->select(name + ".jpg"));
        QTest::mouseClick(voice()->findChild<QPushButton*>("voiceButton"), Qt::LeftButton);
        ASSERT_TRUE(IsMadeSpeech(in5(name + ".wav")));
        fits("voiced");
    }
    // Back to the first tab, where renaming is done.
    tabs->setCurrentIndex(0);
    const QString longer = QString("koshka").repeated(30);  // as long as a name may be
    rename("кот.jpg", longer);
    ASSERT_TRUE(IsMadeSpeech(in5(longer + ".wav")));
    fits("renamed");
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join("; ").toStdString();
}

}  // namespace
