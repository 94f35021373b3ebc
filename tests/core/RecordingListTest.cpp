// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/RecordingList.h"

#include "platform/Files.h"
#include "platform/WavFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zk;

namespace {

// A program folder: the common folder "1", the game folder "5", the sound
// folders "12" and "18"; every file holds its own name.
class RecordingListTest : public ::testing::Test {
protected:
    // Also called again by ASaveThatFailsLeavesTheOldRecordingWhereItWas to rewrite the starting
    // files between its cases.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + "/program";
        // The trash of these tests lies beside them, never in the user's.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        // trashed() reads the same place, data/Trash/files under the temporary folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data"));
        for (const QString name : {"1/1Yes.wav", "5/кот.jpg", "5/кот.mp3", "5/мама.jpg", "5/1.jpg", "5/notes.txt",
                                   "12/Буква_К.wav", "18/МА.wav"})
            put(name, name.toUtf8());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", savedDataHome); }

    void put(const QString& name, const QByteArray& bytes)
    {
        const QString path = program + "/" + name;
        // section('/', 0, -2) is the path without its last part, so the file's folder exists
        // before it is opened.
        QDir().mkpath(path.section('/', 0, -2));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& path)
    {
        QFile f(path);
        // "(none)" tells a missing file apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    QString game() const { return program + "/5"; }
    // Lists afresh on every call, so the item shows files saved, deleted or added since. When no
    // item has the title, the test fails and a default item is returned.
    RecordingItem item(const QString& title)
    {
        for (const RecordingItem& i : ListRecordings(game(), program))
            if (i.title == title)
                return i;
        ADD_FAILURE() << "no item " << title.toStdString();
        return {};
    }
    QStringList trashed() const
    {
        // Names of the files in the trash, sorted by name, so the comparisons below do not depend
        // on the order of moves.
        return QDir(dir.path() + "/data/Trash/files").entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
    QString program;
    QByteArray savedDataHome;
    // A tiny WAV of three samples at 44100 Hz, written as each recording.
    const QByteArray take = WavBytes(std::vector<std::int16_t>{1, -2, 3}, 44100);
};

TEST_F(RecordingListTest, ListsEveryRecordingTheFolderUsesAndMarksTheMissingOnes)
{
    // The upper-case name is still taken as the recording for мама.jpg, as the listing below
    // shows.
    put("5/МАМА.WAV", "found as the game finds it, whatever the letter case");
    QStringList shown;
    for (const RecordingItem& i : ListRecordings(game(), program)) {
        // "-" marks a missing recording, "common" one found in folder "1", "+" one of the folder's
        // own; found ones add their path relative to the program folder.
        QString state = i.missing() ? "-" : i.fromCommonFolder ? "common" : "+";
        shown << i.title + " " + state + (i.missing() ? "" : " " + QDir(program).relativeFilePath(i.playing));
    }
    // The card back has no recording; кот splits into КО and Т once КО is
    // recorded; МА is recorded already.
    EXPECT_EQ(shown, QStringList({"кот.jpg + 5/кот.mp3", "мама.jpg + 5/МАМА.WAV", "Буква А -", "Буква К + 12/Буква_К.wav",
                                  "Буква М -", "Буква О -", "Буква Т -", "Слог КО -", "Слог МА + 18/МА.wav",
                                  "1.wav -", "1Yes.wav common 1/1Yes.wav", "1No.wav -", "Похвала1.mp3 -",
                                  "Похвала2.mp3 -", "Похвала3.mp3 -", "Похвала4.mp3 -", "НовыйРекорд.mp3 -"}));
}

// The cases add up, since put never removes: the third adds a fourth word with А, and the three
// listed are the first by sort order (бак, мама, рак) followed by "…".
TEST_F(RecordingListTest, ALetterNamesUpToThreeOfItsWordsAndMarksOnlyMoreWithAnEllipsis)
{
    const struct {
        QStringList added;
        QString detail;
    } cases[] = {
        {{"5/рак.jpg"}, "в словах: мама, рак"},
        {{"5/сад.jpg"}, "в словах: мама, рак, сад"},
        {{"5/бак.jpg"}, "в словах: бак, мама, рак …"},
    };
    for (const auto& c : cases) {
        for (const QString& name : c.added)
            put(name, "picture");
        EXPECT_EQ(item("Буква А").detail, c.detail);
    }
}

TEST_F(RecordingListTest, SavingBesideAnOldMp3MovesItToTheTrashSoTheGameHearsTheNewWav)
{
    // An empty string means the save succeeded.
    ASSERT_EQ(SaveRecording(item("кот.jpg"), take), "");
    // After the save "кот" resolves to the new wav, since the old mp3 has been moved to the trash.
    EXPECT_EQ(files::resolveRecording(game(), "кот"), game() + "/кот.wav");
    EXPECT_EQ(read(game() + "/кот.wav"), take);
    EXPECT_EQ(trashed(), QStringList({"кот.mp3"}));
    // Saving again replaces the wav, and the one replaced goes to the trash too.
    ASSERT_EQ(SaveRecording(item("кот.jpg"), take + "!"), "");
    EXPECT_EQ(read(game() + "/кот.wav"), take + "!");
    EXPECT_EQ(trashed(), QStringList({"кот.mp3", "кот.wav"}));
}

TEST_F(RecordingListTest, LettersAndSyllablesGoToTheirSoundFoldersMadeWhenMissing)
{
    // Removing "18" shows that saving a syllable makes its sound folder again.
    QDir(program + "/18").removeRecursively();
    ASSERT_EQ(SaveRecording(item("Слог КО"), take), "");
    ASSERT_EQ(SaveRecording(item("Буква Т"), take), "");
    EXPECT_EQ(read(program + "/18/КО.wav"), take);
    EXPECT_EQ(read(program + "/12/Буква_Т.wav"), take);
    // The game's praise is looked up as mp3 only: the take keeps that name.
    ASSERT_EQ(SaveRecording(item("Похвала2.mp3"), take), "");
    EXPECT_EQ(read(game() + "/Похвала2.mp3"), take);
}

TEST_F(RecordingListTest, ASaveThatFailsLeavesTheOldRecordingWhereItWas)
{
    const struct {
        const char* fault;
        std::function<void()> make;
    } faults[] = {
        {"the new file cannot be written", [&] { QDir().mkpath(game() + "/кот.wav/inside"); }},
        {"there is no trash to take the old one",
         [&] { put("../data", "a file where the trash's folder should be"); }},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.fault);
        // Puts the starting files back, since the previous case may have changed them.
        SetUp();
        f.make();
        const QString failure = SaveRecording(item("кот.jpg"), take);
        EXPECT_TRUE(failure.startsWith("Не удалось")) << failure.toStdString();
        // After either failure the game still finds the old mp3, with its bytes unchanged.
        EXPECT_EQ(files::resolveRecording(game(), "кот"), game() + "/кот.mp3");
        EXPECT_EQ(read(game() + "/кот.mp3"), "5/кот.mp3");
        // Undo both faults so the next case starts without them.
        QDir(game() + "/кот.wav").removeRecursively();
        QFile::remove(dir.path() + "/data");
    }
}

TEST_F(RecordingListTest, DeletingMovesTheFolderOwnRecordingToTheTrashAndNeverTheCommonOne)
{
    ASSERT_EQ(DeleteRecording(item("кот.jpg")), "");
    // With the only recording of кот gone, resolving finds nothing.
    EXPECT_EQ(files::resolveRecording(game(), "кот"), "");
    EXPECT_EQ(trashed(), QStringList({"кот.mp3"}));
    EXPECT_TRUE(item("кот.jpg").missing());

    // Deleting an item taken from the common folder still reports success, yet the file in "1"
    // stays.
    ASSERT_EQ(DeleteRecording(item("1Yes.wav")), "");
    EXPECT_TRUE(QFile::exists(program + "/1/1Yes.wav"));
}

TEST_F(RecordingListTest, AFolderThatCannotBeWrittenIsSaidSo)
{
    // A file named "7" means "7/sub" can never be made; the message quotes that folder's path.
    put("7", "a file where the folder should be");
    RecordingItem i = item("кот.jpg");
    i.folder = program + "/7/sub";
    EXPECT_EQ(SaveRecording(i, take),
              "Не удалось сохранить запись: в папку \"" + program + "/7/sub\" нельзя записывать");
}

}  // namespace
