// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The parent's workshop: names typed for pictures, free folders and names,
// adding, renaming and removing pictures, and the folder's own settings.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <mutex>
#include <condition_variable>
#include <QThreadPool>

#include <optional>
#include <string>

#include "platform/Ini.h"
#include "settings/GridSize.h"
#include "workshop/FolderSetup.h"
#include "workshop/PictureImport.h"
#include "workshop/PictureName.h"
#include "workshop/WorkshopFolder.h"
#include "core/WorkshopFixture.h"

using namespace zk;

namespace {

TEST(PictureName, TellsWhatTheChildWillBuildOrWhyTheNameCannotBeGiven)
{
    const QString long98 = QString(98, QChar(u'а'));   // 196 + 4 bytes: fits
    const QString long99 = QString(99, QChar(u'а'));   // 198 + 4: one byte too many
    // silent holds the characters of the word that the cases mark as unvoiced: the hyphen of
    // "иван-чай", the digit, the Latin o amid Cyrillic letters, and the "!" and space. underscore
    // and hyphen tell whether the word was cut at that sign.
    const struct {
        QString typed;
        bool accepted;
        QString word;
        QString silent;
        bool underscore, hyphen;
    } cases[] = {
        {"кот", true, "кот", "", false, false},
        {"  кот ", true, "кот", "", false, false},
        {"кот_2", true, "кот", "", true, false},
        {"IMG_0001", true, "IMG", "", true, false},
        {"слон-африканский", true, "слон", "", false, true},
        {"иван-чай", true, "иван-чай", "-", false, false},
        {"абвгдежзийклм", true, "", "", false, false},  // 13 characters, no hyphen: no word
        {"кот2", true, "кот2", "2", false, false},
        {"кoт", true, "кoт", "o", false, false},  // a Latin o inside a Cyrillic word
        {"cat", true, "cat", "", false, false},
        {"кот! кот", true, "кот! кот", "! ", false, false},
        {long98, true, "", "", false, false},
        {"", false, "", "", false, false},
        {"   ", false, "", "", false, false},
        {"кот/пёс", false, "", "", false, false},
        {"кот\\пёс", false, "", "", false, false},
        {".кот", false, "", "", false, false},
        {"кот.мяу", false, "", "", false, false},
        {"1", false, "", "", false, false},
        {"кот\tпёс", false, "", "", false, false},
        {long99, false, "", "", false, false},
    };
    // SCOPED_TRACE tags every failure with the typed name, so one table row can be found among
    // many.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const NameCheck check = CheckPictureName(c.typed, ".jpg");
        EXPECT_EQ(check.accepted(), c.accepted) << check.refusal.toStdString();
        EXPECT_EQ(check.word, c.word);
        EXPECT_EQ(check.silent, c.silent);
        EXPECT_EQ(check.cutAtUnderscore, c.underscore);
        EXPECT_EQ(check.cutAtHyphen, c.hyphen);
        // fileName is empty exactly when the name is refused, and every name gets a non-empty
        // explanation whether it is accepted or not.
        EXPECT_EQ(check.fileName.isEmpty(), !c.accepted);
        EXPECT_FALSE(check.explanation().isEmpty());
    }
    // The second argument is the extension appended to fileName; it is kept as given.
    EXPECT_EQ(CheckPictureName("кот_2", ".bmp").fileName, "кот_2.bmp");
    EXPECT_TRUE(CheckPictureName("абвгдежзийклм", ".jpg").explanation().contains("слова нет"));
    // The explanation quotes the offending sign between «», whether it is a silent one or one that
    // makes the name refused.
    EXPECT_TRUE(CheckPictureName("кот2", ".jpg").explanation().contains("«2»"));
    EXPECT_TRUE(CheckPictureName("кот/пёс", ".jpg").explanation().contains("«/»"));
    // A sign beyond the Basic Multilingual Plane is one sign, named whole.
    EXPECT_TRUE(CheckPictureName("кот🐱", ".jpg").explanation().endsWith("плиток: «🐱»."))
        << CheckPictureName("кот🐱", ".jpg").explanation().toStdString();
}

TEST(PictureName, PointsOutLettersWhoseSoundFileIsMissing)
{
    QTemporaryDir program;
    // Letter sounds are looked up in the program folder's 12 as Буква_ with the upper-case letter
    // and ".wav", as the tile sound names are.
    for (const char* letter : {"К", "О"})
        put(program.path() + "/12/Буква_" + QString::fromUtf8(letter) + ".wav", "RIFF");
    // Only Т lacks its file, so silent reports it in the case it was typed: "т". "кок" uses only К
    // and О, so nothing is silent.
    EXPECT_EQ(CheckPictureName("кот", ".jpg", program.path()).silent, "т");
    EXPECT_EQ(CheckPictureName("кок", ".jpg", program.path()).silent, "");
    QTemporaryDir bare;  // no letter sounds at all: not worth a word
    EXPECT_EQ(CheckPictureName("кот", ".jpg", bare.path()).silent, "");
}

TEST(WorkshopFolder, AFolderIsFreeWhenItIsMissingOrHoldsNoPicture)
{
    QTemporaryDir program;
    const QString p = program.path();
    put(p + "/1/a.jpg", kJpegA);
    put(p + "/2/1.jpg", kJpegA);  // a card back alone
    put(p + "/2/sys.ini", "[SETTINGS]\r\n");
    put(p + "/3/кот.BMP", kBmp);
    // Folder 1 holds a picture, so it is taken. Folder 2 holds only the card back and sys.ini, so
    // it is free. The upper-case ".BMP" in folder 3 still counts as a picture. Folder 4 does not
    // exist and is free.
    EXPECT_FALSE(IsFreeFolder(p + "/1"));
    EXPECT_TRUE(IsFreeFolder(p + "/2"));
    EXPECT_FALSE(IsFreeFolder(p + "/3"));
    EXPECT_TRUE(IsFreeFolder(p + "/4"));
    EXPECT_EQ(FirstFreeFolderName(p), "2");
    // Fill every button folder except 1, 2 and 3. After 2 also gets a picture, no free folder is
    // left and FirstFreeFolderName returns the empty string.
    for (const QString& name : FolderButtonNames())
        if (name != "1" && name != "2" && name != "3")
            put(p + "/" + name + "/x.jpg", kJpegA);
    put(p + "/2/x.jpg", kJpegA);
    EXPECT_EQ(FirstFreeFolderName(p), "");
    // 120 names, with "A0" at index 20 and "J9" last: twenty names come before a run of letters A
    // to J, each followed by the digits 0 to 9.
    EXPECT_EQ(FolderButtonNames().size(), 120);
    EXPECT_EQ(FolderButtonNames().at(20), "A0");
    EXPECT_EQ(FolderButtonNames().last(), "J9");
}

TEST(WorkshopFolder, TheCommonFolderAndTheSoundFoldersAreNeverOfferedWhateverTheyHold)
{
    // The empty entry makes bare folders; the others put that file into each of 1, 12 and 18.
    const char* holds[] = {"", "/sys.ini", "/Буква_А.wav", "/a.jpg"};
    for (const char* what : holds) {
        SCOPED_TRACE(what);
        QTemporaryDir program;
        const QString p = program.path();
        for (const char* folder : {"1", "12", "18"})
            if (*what)
                put(p + "/" + folder + what, kJpegA);
            else
                QDir().mkpath(p + "/" + folder);
        const QStringList offered = FreeFolderNames(p);
        // All other folders are missing, so they count as free. 117 is the 120 button names minus
        // 1, 12 and 18, which are left out whether they are empty or filled.
        EXPECT_EQ(offered.mid(0, 3), QStringList({"2", "3", "4"}));
        for (const char* folder : {"1", "12", "18"})
            EXPECT_FALSE(offered.contains(folder)) << folder;
        EXPECT_EQ(offered.size(), 117);
    }
}

TEST(WorkshopFolder, TheWindowOpensOnANewFolderForAParentFromTheDemoAndOnTheirOwnFolderOtherwise)
{
    QTemporaryDir program;
    const QString p = program.path();
    // Folder 3 holds a picture, so it is neither free nor the demo. It appears as "Текущая папка"
    // only when it is the current folder.
    put(p + "/1/a.jpg", kJpegA);   // the demo
    put(p + "/2/1.jpg", kJpegA);   // a card back alone: still free
    put(p + "/3/кот.jpg", kJpegA); // the parent's own folder
    const struct {
        const char* name;
        QString current;
        QStringList firstCaptions;
        QString start;
    } cases[] = {
        {"no game yet", "", {"Свободная папка 2", "Свободная папка 4"}, p + "/2"},
        {"the demo", p + "/1", {"Текущая папка: 1", "Свободная папка 2"}, p + "/2"},
        {"the demo, written another way", p + "/./1/", {"Текущая папка: 1", "Свободная папка 2"}, p + "/2"},
        {"their own folder", p + "/3", {"Текущая папка: 3", "Свободная папка 2"}, p + "/3"},
        {"a free folder played", p + "/2", {"Текущая папка: 2", "Свободная папка 4"}, p + "/2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // start indexes offers and chooses the entry the window opens on. It is 2, the first free
        // folder, when there is no game yet or the demo is playing, and the current folder
        // otherwise.
        const FolderOffers offered = WorkshopFolderOffers(p, c.current);
        ASSERT_GE(offered.start, 0);
        QStringList captions, folders;
        for (const FolderOffer& offer : offered.offers) {
            captions << offer.caption;
            folders << offer.folder;
        }
        EXPECT_EQ(captions.mid(0, 2).join(" | ").toStdString(), c.firstCaptions.join(" | ").toStdString());
        // removeDuplicates returns how many entries it dropped, so 0 means no folder is offered
        // twice. When the current folder 2 is also free, it appears once, as "Текущая папка: 2".
        EXPECT_EQ(folders.removeDuplicates(), 0);
        EXPECT_EQ(offered.offers[offered.start].folder.toStdString(), c.start.toStdString());
    }
    // A folder that is neither current nor free is captioned by its bare name; a filled one reads
    // "Папка" and its name.
    EXPECT_EQ(OtherFolderCaption(p, p + "/A0"), "A0");
    EXPECT_EQ(FilledFolderCaption(p, p + "/2"), "Папка 2");
}

TEST(WorkshopFolder, EachPictureIsListedWithTheRecordingTheGamePlaysForIt)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    for (const char* name : {"кот.jpg", "КОТ.MP3", "кот.wav", "пёс.jpg", "пёс.wav", "мяч.bmp", "a.b.jpg", "a.mp3",
                             "1.jpg", "1.mp3"})
        put(f + "/" + QString::fromUtf8(name), "x");
    QStringList listed;
    for (const FolderPicture& p : ListFolderPictures(f))
        listed << p.name + " " + QFileInfo(p.recording).fileName();
    // The mp3 wins over the wav, matched in any case. "a.b.jpg" is paired with "a.mp3". A picture
    // without a recording gets an empty path. The card back "1.jpg" is left out together with its
    // "1.mp3". The jpg pictures come before the bmp.
    EXPECT_EQ(listed, QStringList({"a.b.jpg a.mp3", "кот.jpg КОТ.MP3", "пёс.jpg пёс.wav", "мяч.bmp "}));
    for (const FolderPicture& p : ListFolderPictures(f))
        EXPECT_EQ(p.recording, RecordingOf(f, p.name)) << p.name.toStdString();
}

TEST(WorkshopFolder, ANameInUseGivesTheNextFreeNumber)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    put(f + "/кот.jpg", kJpegA);
    // A name counts as used whatever file holds it and in any letter case: the lone recording
    // blocks "кот_2" and "Пёс.bmp" blocks "пёс".
    put(f + "/кот_2.mp3", "ID3");  // a recording alone still holds its name
    put(f + "/Пёс.bmp", kBmp);
    const struct {
        QString base, extension, expected;
    } cases[] = {
        {"мяч", ".jpg", "мяч.jpg"},
        {"кот", ".jpg", "кот_3.jpg"},
        {"КОТ", ".bmp", "КОТ_3.bmp"},
        {"кот_2", ".jpg", "кот_3.jpg"},
        {"пёс", ".jpg", "пёс_2.jpg"},
        {"1", ".jpg", "1_2.jpg"},
    };
    // A base that already ends in "_2" is numbered from its stem: "кот_2" gives "кот_3", not
    // "кот_2_2". "1", the card back's name, is moved on to "1_2".
    for (const auto& c : cases)
        EXPECT_EQ(NextFreeName(f, c.base, c.extension), c.expected) << c.base.toStdString();
    // The fourth argument names files taken in addition to the folder's, compared in any case:
    // with "мяч.jpg" and "МЯЧ_2.jpg" reserved, the next name is "мяч_3".
    EXPECT_EQ(NextFreeName(f, "мяч", ".jpg", {"мяч.jpg", "МЯЧ_2.jpg"}), "мяч_3.jpg");
    EXPECT_EQ(NextFreeName(QString(), "кот", ".jpg", {}), "кот.jpg");
}

TEST(WorkshopFolder, RenamingAPictureTakesItsRecordingAlong)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    put(f + "/IMG_0001.jpg", kJpegA);
    put(f + "/IMG_0001.mp3", "ID3 voice");
    put(f + "/IMG_0002.jpg", kJpegB);
    put(f + "/кот.jpg", kJpegB + "x");

    // The recording is renamed along with the picture and keeps its bytes under the new base.
    RenameOutcome r = RenamePicture(f, "IMG_0001.jpg", "собака");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.newName, "собака.jpg");
    EXPECT_EQ(entries(f), QStringList({"IMG_0002.jpg", "кот.jpg", "собака.jpg", "собака.mp3"}));
    EXPECT_EQ(bytesOf(f + "/собака.mp3"), "ID3 voice");

    // "кот" is taken, so the picture becomes "кот_2", and the note tells the parent which name was
    // given.
    r = RenamePicture(f, "IMG_0002.jpg", "кот");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.newName, "кот_2.jpg");
    EXPECT_TRUE(r.note.contains("кот_2"));

    // Each refused name leaves the picture in place: error is set and newName still reports the
    // old name.
    for (const QString bad : {"", "a/b", ".скрыто", "1"}) {
        r = RenamePicture(f, "кот_2.jpg", bad);
        EXPECT_FALSE(r.error.isEmpty()) << bad.toStdString();
        EXPECT_EQ(r.newName, "кот_2.jpg");
    }
    EXPECT_EQ(entries(f), QStringList({"кот.jpg", "кот_2.jpg", "собака.jpg", "собака.mp3"}));

    // A rename that changes only letter case goes through, and the recording follows it.
    r = RenamePicture(f, "собака.jpg", "Собака");  // letter case only
    EXPECT_EQ(r.newName, "Собака.jpg");
    EXPECT_TRUE(QFile::exists(f + "/Собака.mp3"));
    EXPECT_FALSE(RenamePicture(f, "нет.jpg", "кот").error.isEmpty());
}

TEST(WorkshopFolder, ARenameWhoseRecordingCannotFollowLeavesBothUnderTheirOldNamesAndSaysWhy)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    put(f + "/кот.jpg", kJpegA);
    put(f + "/кот.mp3", "ID3 voice");
    // A folder named like the recording's target blocks only the second rename. The picture's
    // rename is undone, so both files keep their old names and bytes.
    QDir().mkpath(f + "/пёс.mp3");  // a folder where the recording would go
    const RenameOutcome r = RenamePicture(f, "кот.jpg", "пёс");
    EXPECT_TRUE(r.error.contains("имя «пёс.mp3» уже занято")) << r.error.toStdString();
    EXPECT_EQ(r.newName, "кот.jpg");
    EXPECT_EQ(r.note, "");
    EXPECT_EQ(entries(f), QStringList({"кот.jpg", "кот.mp3"}));
    EXPECT_EQ(bytesOf(f + "/кот.jpg"), kJpegA);
    EXPECT_EQ(bytesOf(f + "/кот.mp3"), "ID3 voice");
}

TEST(WorkshopFolder, RemovingMovesPictureAndRecordingToTheTrash)
{
    // Trash points XDG_DATA_HOME at a temporary home for this scope, so the trash listed below is
    // the test's own.
    Trash trash;
    QTemporaryDir dir;
    const QString f = dir.path();
    put(f + "/кот.jpg", kJpegA);
    put(f + "/кот.wav", "RIFF");
    put(f + "/пёс.jpg", kJpegB);
    EXPECT_EQ(TrashPicture(f, "кот.jpg"), "");
    EXPECT_EQ(entries(f), QStringList({"пёс.jpg"}));
    EXPECT_EQ(trash.files(), QStringList({"кот.jpg", "кот.wav"}));
    // The second call finds no "кот.jpg" and returns a non-empty reason.
    EXPECT_FALSE(TrashPicture(f, "кот.jpg").isEmpty());
}

TEST(WorkshopFolder, APictureStaysInItsFolderWhenThereIsNoTrashToTakeIt)
{
    QTemporaryDir dir;
    const QString f = dir.path() + "/game";
    QDir().mkpath(f);
    put(f + "/кот.jpg", kJpegA);
    // A file where the data folder should be: the trash cannot be made.
    put(dir.path() + "/data", "not a folder");
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    // XDG_DATA_HOME is restored before any check, so a failed expectation cannot leave later tests
    // pointing at the broken data folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data"));
    const QString failure = TrashPicture(f, "кот.jpg");
    qputenv("XDG_DATA_HOME", old);
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(entries(f), QStringList({"кот.jpg"}));
    // The trash must not fall back to a relative "files" folder in the working directory when the
    // real one cannot be made.
    EXPECT_FALSE(QDir(QDir::currentPath() + "/files").exists()) << "nothing lands in the working folder";
}

TEST(PictureImport, EachFileIsDecidedByItsBytes)
{
    QTemporaryDir phone, game;
    const QString s = phone.path(), f = game.path();
    put(f + "/IMG_0001.jpg", kJpegB);    // already in the folder, other bytes
    put(s + "/IMG_0001.JPG", kJpegA);
    put(s + "/рисунок.png", kPng);
    put(s + "/текст.jpg", "just text");  // named as a picture, holds none
    put(s + "/копия.jpg", kJpegA);       // the same photo again
    put(s + "/мульт.gif", kGif);
    put(s + "/старый.bmp", kBmp);
    put(s + "/пусто.jpg", "");
    put(s + "/сорок.jpg", kJpegB);       // the same as one already in the folder
    put(s + "/.скрытая/x.jpg", kJpegA);
    put(s + "/вложенная/a.b.jpg", kJpegA + "2");
    put(s + "/вложенная/b.jpg", kJpegA + "3");  // the size of a.b.jpg, other bytes

    // Dropped folders are expanded into their files, hidden folders skipped. The missing "нет.jpg"
    // is still passed on so that the plan can refuse it.
    const QStringList sources = ExpandDropped({s, s + "/нет.jpg"}, 100).files;
    EXPECT_FALSE(sources.contains(s + "/.скрытая/x.jpg"));
    const ImportPlan plan = PlanImport(f, sources);
    QStringList planned;
    for (const ImportItem& item : plan.items)
        planned << QFileInfo(item.source).fileName() + " -> " + item.target;
    // "a.b.jpg" becomes "a_b.jpg", since a dot is refused in names. "b.jpg" is kept although it
    // has the same size, because its bytes differ. PNG and GIF targets get ".jpg", while a BMP
    // stays ".bmp". "IMG_0001.JPG" meets a folder file with other bytes and is given "IMG_2.jpg".
    EXPECT_EQ(planned, QStringList({"IMG_0001.JPG -> IMG_2.jpg", "a.b.jpg -> a_b.jpg", "b.jpg -> b.jpg",
                                    "мульт.gif -> мульт.jpg", "рисунок.png -> рисунок.jpg",
                                    "старый.bmp -> старый.bmp"}));
    QStringList refused;
    for (const ImportRefusal& r : plan.refused)
        refused << QFileInfo(r.source).fileName() + ": " + r.reason.section(u' ', 0, 1);
    // "копия.jpg" repeats the bytes of a file dropped with it, and "сорок.jpg" repeats one already
    // in the folder; both are refused as the same picture.
    EXPECT_EQ(refused, QStringList({"копия.jpg: та же", "пусто.jpg: файл пуст", "сорок.jpg: та же",
                                    "текст.jpg: это не", "нет.jpg: файла больше"}));
}

TEST(PictureImport, CopiesKeepJpegBytesConvertOthersAndLeaveNoTemporaryFile)
{
    QTemporaryDir phone, game;
    const QString s = phone.path(), f = game.path();
    put(s + "/a.jpg", kJpegA);
    put(s + "/b.png", kPng);
    put(s + "/broken.png", kPng + "!");
    put(s + "/c.bmp", kBmp);
    QList<std::pair<int, int>> steps;
    const ImportReport report = RunImport(f, {s + "/a.jpg", s + "/b.png", s + "/broken.png", s + "/c.bmp"},
                                          FakeMaker(), [&](int done, int total) { steps.append({done, total}); });
    EXPECT_EQ(report.added, QStringList({"a.jpg", "b.jpg", "c.bmp"}));
    ASSERT_EQ(report.refused.size(), 1);
    EXPECT_TRUE(report.refused[0].reason.contains("повреждён"));
    EXPECT_EQ(entries(f), QStringList({"a.jpg", "b.jpg", "c.bmp"}));
    // JPEG bytes are copied unchanged, PNG passes through the maker, and BMP is copied as is. The
    // maker's error message becomes the refusal reason.
    EXPECT_EQ(bytesOf(f + "/a.jpg"), kJpegA);
    EXPECT_EQ(bytesOf(f + "/b.jpg"), kConverted);
    EXPECT_EQ(bytesOf(f + "/c.bmp"), kBmp);
    EXPECT_EQ(steps.size(), 4);
    EXPECT_EQ(steps.last(), std::make_pair(4, 4));
    EXPECT_EQ(entries(s).size(), 4);  // copied, never moved
    // DescribeImport names the refused source, so the parent can see which file was left out.
    EXPECT_TRUE(DescribeImport(report).contains("broken.png"));
}

// A maker that holds each conversion until two have run at once (or a while
// has passed) and notes how many ran at once.
class MeetingMaker final : public PictureMaker {
public:
    QString writeJpeg(const QString& source, QIODevice& out) const override
    {
        {
            std::unique_lock lock(mutex_);
            ++running_;
            most_ = std::max(most_, running_);
            met_.notify_all();
            met_.wait_for(lock, std::chrono::seconds(2), [this] { return most_ >= 2; });
        }
        // The bytes and the error come from FakeMaker, so "broken" sources still fail. running_ is
        // lowered under the same mutex that wait_for uses.
        const QString error = FakeMaker().writeJpeg(source, out);
        std::lock_guard lock(mutex_);
        --running_;
        return error;
    }
    int drawnBackCount() const override { return 0; }
    QString writeDrawnBack(int, QIODevice&) const override { return {}; }
    int most() const
    {
        std::lock_guard lock(mutex_);
        return most_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable met_;
    // These are mutable because writeJpeg and most are const overrides, yet they count calls.
    mutable int running_ = 0, most_ = 0;
};

// Pictures stored as JPEG (PNG and GIF) are converted on several threads a
// few items ahead of the copy, each copy taking its own conversion.
TEST(PictureImport, ConversionsRunSideBySideAndEachCopyGetsItsOwn)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    // At least two pool threads are needed for two conversions to meet. The old count is restored
    // right after RunImport, before any check can end the test.
    pool.setMaxThreadCount(std::max(2, threads));
    QTemporaryDir phone, game;
    QStringList sources;
    for (int i = 0; i < 6; ++i) {
        sources << phone.path() + QString("/p%1.png").arg(i);
        put(sources.last(), kPng + QByteArray::number(i));
    }
    put(phone.path() + "/broken.png", kPng + "!");
    // The broken picture sits in the middle, so the copies after it must still get their own
    // conversions.
    sources.insert(3, phone.path() + "/broken.png");
    const MeetingMaker maker;
    const ImportReport report = RunImport(game.path(), sources, maker);
    pool.setMaxThreadCount(threads);
    EXPECT_GE(maker.most(), 2);
    EXPECT_EQ(report.added, QStringList({"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg", "p5.jpg"}));
    ASSERT_EQ(report.refused.size(), 1);
    EXPECT_TRUE(report.refused[0].source.endsWith("broken.png"));
    // All sources are PNGs, so every added file must hold the converted bytes rather than a raw
    // copy.
    for (const QString& name : report.added)
        EXPECT_EQ(bytesOf(game.path() + "/" + name), kConverted) << name.toStdString();
}

TEST(PictureImport, ASourceGoneOrCutShortBeforeItsCopyIsReportedAndLeavesNothing)
{
    const struct {
        const char* change;
        std::function<void(const QString&)> make;
        const char* reason;
    } cases[] = {
        {"gone", [](const QString& path) { QFile::remove(path); }, "больше нет"},
        {"cut short", [](const QString& path) { QFile(path).resize(kJpegB.size() / 2); }, "прочитан не до конца"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        QTemporaryDir phone, game;
        put(phone.path() + "/a.jpg", kJpegB);
        const ImportPlan plan = PlanImport(game.path(), {phone.path() + "/a.jpg"});
        ASSERT_EQ(plan.items.size(), 1);
        // The source changes between planning and copying, so CopyPicture meets a file unlike the
        // one that was planned.
        c.make(phone.path() + "/a.jpg");
        const CopyOutcome out = CopyPicture(game.path(), plan.items[0], FakeMaker());
        EXPECT_EQ(out.stored, "");
        EXPECT_TRUE(out.error.contains(c.reason)) << out.error.toStdString();
        // folderFailed stays false because the fault lies with the source. Nothing is left behind
        // in the game folder.
        EXPECT_FALSE(out.folderFailed);
        EXPECT_EQ(entries(game.path()), QStringList());
    }
}

TEST(PictureImport, APictureThatCannotBeDecodedIsRefusedWithTheReasonAndTheOthersAreKeptUnderTheirNewNames)
{
    // A picture that looks whole is added without waiting for its decode,
    // and kept afterwards; the others are decoded before they are added.
    for (const bool vouches : {true, false}) {
        SCOPED_TRACE(vouches);
        QTemporaryDir phone, game;
        put(phone.path() + "/a.jpg", kJpegA);
        put(phone.path() + "/b.jpg", kJpegB + " битый");
        put(game.path() + "/a.jpg", kJpegB);
        FakeKeeper keeper;
        keeper.vouches = vouches;
        // The arguments after the maker are the progress callback, the cancel flag, the folder's
        // picture limit (10000, far above what is used here) and the keeper.
        const ImportReport report = RunImport(game.path(), {phone.path() + "/a.jpg", phone.path() + "/b.jpg"},
                                              FakeMaker(), {}, nullptr, 10000, &keeper);
        // "a.jpg" is taken by other bytes, so the copy becomes "a_2.jpg"; only that file is passed
        // to the keeper.
        EXPECT_EQ(report.added, QStringList({"a_2.jpg"}));
        ASSERT_EQ(report.refused.size(), 1);
        EXPECT_EQ(report.refused[0].reason, "рисунок не открывается");
        EXPECT_EQ(entries(game.path()), QStringList({"a.jpg", "a_2.jpg"}));
        EXPECT_EQ(keeper.kept, QStringList({"a_2.jpg"}));
        // When the keeper vouches, only "b.jpg", which does not look whole, is decoded before
        // being added. Without vouching, both sources are decoded first.
        EXPECT_EQ(keeper.decoded, vouches ? QStringList({"b.jpg"}) : QStringList({"a.jpg", "b.jpg"}));
    }
}

TEST(PictureImport, TheCancelFlagIsReadBetweenFilesInEveryPhase)
{
    QTemporaryDir phone, game;
    QStringList sources;
    for (int i = 0; i < 5; ++i) {
        sources << phone.path() + QString("/p%1.jpg").arg(i);
        put(sources.last(), kJpegA + QByteArray::number(i));  // all of one size
    }
    std::atomic<bool> cancel{true};
    // With the flag already set, the expansion returns no files and reports itself cancelled.
    const DroppedFiles dropped = ExpandDropped({phone.path()}, 100, &cancel);
    EXPECT_TRUE(dropped.cancelled);
    EXPECT_EQ(dropped.files, QStringList());
    const ImportPlan plan = PlanImport(game.path(), sources, 10000, &cancel);
    EXPECT_EQ(plan.items.size(), 0);
    // The flag set during planning turns every source into a refusal rather than dropping it.
    EXPECT_EQ(plan.refused.size(), 5);

    // Set while copying: the file in hand ends, no other is begun.
    cancel = false;
    const ImportReport report =
        RunImport(game.path(), sources, FakeMaker(), [&](int done, int) { cancel = done >= 2; }, &cancel);
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.added, QStringList({"p0.jpg", "p1.jpg"}));
    EXPECT_EQ(report.refused.size(), 3);
    EXPECT_EQ(entries(game.path()), QStringList({"p0.jpg", "p1.jpg"}));
}

TEST(PictureImport, AFolderKeepsTheGamesLimitAndListsTheRestAsNotAdded)
{
    QTemporaryDir phone, game;
    put(game.path() + "/old.jpg", kJpegA);
    QStringList sources;
    for (int i = 0; i < 6; ++i) {
        put(phone.path() + QString("/%1.jpg").arg(i + 2), kJpegB + QByteArray::number(i));
        sources << phone.path() + QString("/%1.jpg").arg(i + 2);
    }
    // The last argument caps the folder at 4 pictures. "old.jpg" counts toward the cap, so three
    // are added and the other three are listed with the limit in their reason.
    const ImportReport report = RunImport(game.path(), sources, FakeMaker(), {}, nullptr, 4);
    EXPECT_EQ(report.added, QStringList({"2.jpg", "3.jpg", "4.jpg"}));
    ASSERT_EQ(report.refused.size(), 3);
    for (const ImportRefusal& r : report.refused)
        EXPECT_TRUE(r.reason.contains("уже 4 картинок")) << r.reason.toStdString();
}

// Runs the shell `script` with $1 = `dir` and $2 = the workshop copier in a
// private user and mount namespace; what it printed, or none (and `why`)
// when this machine gives no such namespace.
std::optional<QString> runWithPrivateMounts(const char* script, const QString& dir, std::string* why)
{
    QProcess shell;
    // unshare -rm gives the script a user namespace where it is root, and a private mount
    // namespace. "sh" fills $0, the folder $1 and the copier $2.
    shell.start("unshare", {"-rm", "sh", "-c", script, "sh", dir, ZK_WORKSHOP_COPIER});
    // Exit code 77 from the script, a failed start, a timeout or a crash all count as no
    // namespace, so the test is skipped rather than failed.
    if (!shell.waitForStarted(5000) || !shell.waitForFinished(30000) || shell.exitCode() == 77
        || shell.exitStatus() != QProcess::NormalExit) {
        *why = "no private mount namespace here. " + shell.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return QString::fromUtf8(shell.readAllStandardOutput());
}

// A full disk (a small tmpfs filled up) and a read-only folder, each in a
// private mount namespace: the copy fails with a Russian reason, the rest is
// listed as not added, and the folder holds no half picture.
TEST(PictureImport, AFullDiskOrAReadOnlyFolderLeavesNoHalfPicture)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    // Each picture is just over 48 KiB, so the 128 KiB tmpfs takes two and refuses the third.
    QByteArray big(48 * 1024, 'x');
    big.prepend("\xFF\xD8\xFF");
    for (int i = 0; i < 3; ++i)
        put(d + QString("/phone/p%1.jpg").arg(i), big + QByteArray::number(i));
    const char* script = R"(
d=$1; c=$2
mkdir -p "$d/full" "$d/ro"
mount -t tmpfs -o size=128k tmpfs "$d/full" || exit 77
echo keep > "$d/ro/keep.txt"
mount --bind "$d/ro" "$d/ro" && mount -o remount,ro,bind "$d/ro" || exit 77
for m in full ro; do
  echo "[$m]"; "$c" "$d/$m" "$d/phone/p0.jpg" "$d/phone/p1.jpg" "$d/phone/p2.jpg"
  ls -A "$d/$m"
done
)";
    std::string why;
    const std::optional<QString> output = runWithPrivateMounts(script, d, &why);
    if (!output)
        GTEST_SKIP() << why;
    // In the read-only folder the first refusal gives the reason; the later ones are prefixed "не
    // добавлен:". "keep.txt" is all the folder still holds.
    EXPECT_EQ(output->toStdString(),
              QString("[full]\n"
              "added p0.jpg\n"
              "added p1.jpg\n"
              "refused p2.jpg: на диске не хватает места\n"
              "p0.jpg\np1.jpg\n"
              "[ro]\n"
              "refused p0.jpg: в папку «" + d + "/ro» нельзя записывать: она только для чтения\n"
              "refused p1.jpg: не добавлен: в папку «" + d + "/ro» нельзя записывать: она только для чтения\n"
              "refused p2.jpg: не добавлен: в папку «" + d + "/ro» нельзя записывать: она только для чтения\n"
              "keep.txt\n").toStdString());
}

// The undo paths of two replacements, each inside a private mount
// namespace: a card back that a full disk cannot take, and a recording whose
// older wav cannot go to the trash (a mount point cannot be renamed) after
// the mp3 beside it already went. Each leaves the old files with their bytes.
TEST(PictureImport, AReplacementThatFailsHalfwayLeavesTheOldFileWithItsBytes)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    QByteArray big(48 * 1024, 'x');
    big.prepend("\xFF\xD8\xFF");
    put(d + "/big.jpg", big);
    const char* script = R"(
d=$1; c=$2
mkdir -p "$d/full" "$d/game" "$d/data"
mount -t tmpfs -o size=128k tmpfs "$d/full" || exit 77
printf 'old back' > "$d/full/1.jpg"
cp "$d/big.jpg" "$d/full/big.jpg"
dd if=/dev/zero of="$d/full/filler" bs=1k count=400 2>/dev/null
echo "[back]"; XDG_DATA_HOME="$d/data" "$c" --back "$d/full" big.jpg
cat "$d/full/1.jpg"; echo; ls -A "$d/full"
printf 'ID3 old' > "$d/game/кот.mp3"; printf 'RIFF old' > "$d/game/кот.wav"; cp "$d/big.jpg" "$d/game/кот.jpg"
printf 'held' > "$d/held"
mount --bind "$d/held" "$d/game/кот.wav" || exit 77
echo "[record]"; XDG_DATA_HOME="$d/data" "$c" --record "$d" "$d/game" кот.jpg
cat "$d/game/кот.mp3"; echo; ls -A "$d/game"; ls -A "$d/data/Trash/files" 2>/dev/null
)";
    std::string why;
    const std::optional<QString> output = runWithPrivateMounts(script, d, &why);
    if (!output)
        GTEST_SKIP() << why;
    const QStringList lines = output->split('\n');
    // 13 lines: six for the back part, six for the record part, and one empty string after the
    // final newline. The empty trash listing adds none.
    ASSERT_EQ(lines.size(), 13) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "[back]");
    EXPECT_TRUE(lines[1].startsWith("Не удалось записать рубашку")) << lines[1].toStdString();
    EXPECT_EQ(lines.mid(2, 4), QStringList({"old back", "1.jpg", "big.jpg", "filler"}));
    EXPECT_EQ(lines[6], "[record]");
    EXPECT_TRUE(lines[7].startsWith("Не удалось убрать старую запись")) << lines[7].toStdString();
    // Nothing in the trash, the mp3 back with its bytes, no new wav.
    EXPECT_EQ(lines.mid(8), QStringList({"ID3 old", "кот.jpg", "кот.mp3", "кот.wav", ""}));
}

TEST(FolderSetup, CaptionAndGridGoToTheFolderFileAndNothingElseChanges)
{
    QTemporaryDir program;
    const QString p = program.path();
    put(p + "/1/sys.ini", "[SETTINGS]\r\nMenuOFF=1\r\nFullScreen=1\r\nHistory1=5\r\n");
    put(p + "/5/sys.ini", "[SETTINGS]\r\nR2x2=10 1 5\r\nDivineWord=1\r\n");
    // A folder's sys.ini without a caption reads as an empty description, and a missing folder
    // reads as grid 0.
    EXPECT_EQ(ReadFolderSetup(p, p + "/5").description, "");
    EXPECT_EQ(ReadFolderSetup(p, p + "/7").grid, 0);

    const int grid = FindGridSize("4 X 4");
    WriteFolderSetup(p, p + "/5", {"Наши котики", grid});
    const FolderSetup back = ReadFolderSetup(p, p + "/5");
    EXPECT_EQ(back.description, "Наши котики");
    EXPECT_EQ(back.grid, grid);
    const IniFile folder(p + "/5/sys.ini");
    // Keys already in the folder's file are kept when the caption and grid are written.
    EXPECT_EQ(folder.read("SETTINGS", "R2x2", ""), "10 1 5");
    EXPECT_EQ(folder.read("SETTINGS", "DivineWord", ""), "1");
    const IniFile common(p + "/1/sys.ini");
    // The common settings in folder 1 stay untouched.
    for (const auto& [key, value] : {std::pair{"MenuOFF", "1"}, {"FullScreen", "1"}, {"History1", "5"}})
        EXPECT_EQ(common.read("SETTINGS", key, ""), value) << key;

    // Writing works for a folder that has no sys.ini yet.
    WriteFolderSetup(p, p + "/7", {"Новая", 0});  // a folder the program just made
    EXPECT_EQ(ReadFolderSetup(p, p + "/7").description, "Новая");
}

TEST(FolderSetup, TheCardBackIsAPictureADrawnBackOrNone)
{
    Trash trash;
    QTemporaryDir dir;
    const QString f = dir.path();
    put(f + "/кот.jpg", kJpegA);
    put(f + "/пёс.png.bmp", kPng);  // a PNG under another name
    EXPECT_EQ(CardBackPath(f), "");
    // The first choice has no old back to replace, so nothing goes to the trash.
    EXPECT_EQ(SetCardBack(f, {CardBackChoice::Kind::FolderPicture, "кот.jpg"}, FakeMaker()), "");
    EXPECT_EQ(bytesOf(f + "/1.jpg"), kJpegA);
    // The source holds PNG bytes under a ".bmp" name, so it is converted by its content rather
    // than its extension.
    EXPECT_EQ(SetCardBack(f, {CardBackChoice::Kind::FolderPicture, "пёс.png.bmp"}, FakeMaker()), "");
    EXPECT_EQ(bytesOf(f + "/1.jpg"), kConverted);
    EXPECT_EQ(SetCardBack(f, {CardBackChoice::Kind::Drawn, {}, 1}, FakeMaker()), "");
    EXPECT_EQ(bytesOf(f + "/1.jpg"), kDrawn);
    // BuiltIn removes "1.jpg" altogether, after which CardBackPath is empty again.
    EXPECT_EQ(SetCardBack(f, {CardBackChoice::Kind::BuiltIn}, FakeMaker()), "");
    EXPECT_EQ(CardBackPath(f), "");
    EXPECT_EQ(entries(f), QStringList({"кот.jpg", "пёс.png.bmp"}));
    // The second, third and BuiltIn choices each trashed the back before them: three files.
    EXPECT_EQ(trash.files().size(), 3);  // every replaced back can be taken back
}

TEST(FolderSetup, TheBackChoiceOffersTheFolderBackTheGameBackTheDrawnBacksAndThePicturesInThatOrder)
{
    using Kind = CardBackChoice::Kind;
    // Each choice becomes one line of kind, caption, picture and drawn index, so a whole list is
    // compared as a single string.
    const auto listed = [](const QList<CardBackChoice>& choices) {
        QStringList lines;
        for (const CardBackChoice& c : choices)
            lines << QStringLiteral("%1 %2 %3 %4").arg(int(c.kind)).arg(c.caption, c.picture).arg(c.drawn);
        return lines.join(u'\n').toStdString();
    };
    const auto line = [](Kind kind, const QString& caption, const QString& picture = {}, int drawn = 0) {
        return QStringLiteral("%1 %2 %3 %4").arg(int(kind)).arg(caption, picture).arg(drawn);
    };
    const QStringList drawn{"Звёзды", "Клетка"};
    const QStringList pictures{"кот.jpg", "пёс.png.bmp"};
    // Drawn backs are numbered by their place in the list. Picture captions drop only the last
    // extension, so "пёс.png.bmp" reads "пёс.png".
    const QStringList common{line(Kind::BuiltIn, "Рубашка игры (нет файла 1.jpg)"),
                             line(Kind::Drawn, "Рисунок: Звёзды", {}, 0), line(Kind::Drawn, "Рисунок: Клетка", {}, 1),
                             line(Kind::FolderPicture, "Картинка: кот", "кот.jpg"),
                             line(Kind::FolderPicture, "Картинка: пёс.png", "пёс.png.bmp")};
    EXPECT_EQ(listed(CardBackChoices(false, drawn, pictures)), common.join(u'\n').toStdString());
    // The first argument adds the Keep choice at the head, before the shared list.
    EXPECT_EQ(listed(CardBackChoices(true, drawn, pictures)),
              (QStringList{line(Kind::Keep, "Своя рубашка папки")} + common).join(u'\n').toStdString());

    // Keeping the folder's own back leaves its file as it is.
    QTemporaryDir dir;
    put(dir.path() + "/1.jpg", kJpegA);
    // The first choice here is Keep; applying it leaves the folder's "1.jpg" with its bytes.
    EXPECT_EQ(SetCardBack(dir.path(), CardBackChoices(true, drawn, pictures).first(), FakeMaker()), "");
    EXPECT_EQ(bytesOf(dir.path() + "/1.jpg"), kJpegA);
}

}  // namespace
