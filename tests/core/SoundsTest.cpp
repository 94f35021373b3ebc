// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/Sounds.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Failure.h"

namespace zk {
namespace {

using Log = std::vector<std::string>;

// Writes every Play and sleep into one log, so the order of sounds and waits
// is visible.
class FakeSoundPlayer final : public SoundPlayer {
public:
    // The fake keeps a reference to the fixture's log, so the log must outlive it; in the fixture
    // `log` is declared before `player` and `sleeper`, so it is built before they bind to it.
    explicit FakeSoundPlayer(Log& log) : log_(log) {}
    void Play(const QString& path) override
    {
        // A path equal to `failing` throws before anything is stored. A failed play therefore
        // leaves the file name, the playing flag and the log unchanged.
        if (path == failing)
            throw Failure(QStringLiteral("cannot decode ") + path);
        name_ = path;
        playing_ = true;
        log_.push_back("play " + path.toStdString());
    }
    bool IsPlaying() const override { return playing_; }
    void Stop() override { playing_ = false; }
    // Reports 0 until some path has played, then whatever `length` holds at the moment of the
    // call.
    int Length() const override { return name_.isEmpty() ? 0 : length; }
    int Position() const override { return 0; }
    // Ends playback at once and logs nothing, so the only waits the log shows are the sleeper's.
    void WaitWhilePlaying() override { playing_ = false; }
    QString fileName() const override { return name_; }

    // Public knobs read at call time; tests may set them after a MemorySounds is built.
    int length = 0;
    QString failing;

private:
    Log& log_;
    QString name_;
    bool playing_ = false;
};

// Logs each requested wait as "sleep N" into the same log as the plays, so their interleaving can
// be compared.
class RecordingSleeper final : public Sleeper {
public:
    explicit RecordingSleeper(Log& log) : log_(log) {}
    void sleep(int ms) override { log_.push_back("sleep " + std::to_string(ms)); }

private:
    Log& log_;
};

class ScriptedDraws final : public RandomSource {
public:
    // Returns scripted values in order, whatever the range asked for, and records each (lo, hi)
    // pair so a test can check the ranges separately.
    int below(int lo, int hi) override
    {
        calls.emplace_back(lo, hi);
        // Drawing past the script is a non-fatal failure; returning `lo` lets the code under test
        // finish, so the rest of the case still reports.
        if (values.empty()) {
            ADD_FAILURE() << "draw (" << lo << ", " << hi << ") beyond the script";
            return lo;
        }
        const int v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<int> values;
    std::vector<std::pair<int, int>> calls;
};

// A program folder "p" whose common folder is "p/1", and a game folder "g".
// File names in fixtures start with "g/" (game folder) or "c/" (common), and
// so do the paths in the log.
class SoundsFixture : public ::testing::Test {
protected:
    // Every test starts with valid, empty folders even if it never calls prepare itself.
    void SetUp() override { prepare({}); }

    // A fresh pair of folders holding `names`, an empty log and a new script.
    void prepare(const std::vector<QString>& names)
    {
        // Replacing the pointer deletes the previous temporary directory, so cases run in one loop
        // never see each other's files.
        dir = std::make_unique<QTemporaryDir>();
        // In a void helper ASSERT_TRUE returns only from prepare, not from the test.
        ASSERT_TRUE(dir->isValid());
        QDir(dir->path()).mkpath(QStringLiteral("g"));
        QDir(dir->path()).mkpath(QStringLiteral("p/1"));
        folders.ProgramFolder = dir->filePath(QStringLiteral("p"));
        folders.GameFolder = dir->filePath(QStringLiteral("g"));
        for (const QString& name : names) {
            QString rel = name;
            // Only the leading "c" is replaced, so "c/1.wav" becomes "p/1/1.wav", the common
            // folder.
            if (rel.startsWith(u"c/"))
                rel.replace(0, 1, QStringLiteral("p/1"));
            QFile f(dir->filePath(rel));
            // Opening for writing creates the file empty.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << rel.toStdString();
        }
        // Clears the log and the script but not the player's fields (`length`, `failing`, last
        // name); tests that rely on those set them per case.
        log.clear();
        random.values.clear();
        random.calls.clear();
    }

    // Maps an absolute path back to fixture notation. For example <tmp>/p/1/1.wav gives
    // "p/1/1.wav", then the first three characters become "c", giving "c/1.wav". An empty path
    // stays empty, so "nothing found" compares equal to "".
    std::string rel(const QString& path) const
    {
        if (path.isEmpty())
            return {};
        QString r = QDir(dir->path()).relativeFilePath(path);
        // The trailing slash keeps a name that merely starts with "p/1" from being renamed.
        if (r.startsWith(u"p/1/"))
            r.replace(0, 3, QStringLiteral("c"));
        return r.toStdString();
    }

    // Rewrites each log entry by cutting at the temporary root and converting the path after it,
    // keeping prefixes such as "play ". "sleep N" entries contain no root and pass through
    // unchanged.
    Log events() const
    {
        const std::string root = dir->path().toStdString() + "/";
        Log out;
        for (std::string e : log) {
            const auto at = e.find(root);
            if (at != std::string::npos)
                e = e.substr(0, at) + rel(QString::fromStdString(e.substr(at)));
            out.push_back(e);
        }
        return out;
    }

    // Builds a fresh MemorySounds over the fixture's members on each call. Tests set the switches
    // in `settings` before calling it.
    MemorySounds sounds() { return MemorySounds(settings, folders, player, random, sleeper); }

    std::unique_ptr<QTemporaryDir> dir;
    FolderState folders;
    Settings settings;
    Log log;
    FakeSoundPlayer player{log};
    RecordingSleeper sleeper{log};
    ScriptedDraws random;
};

// ---- Lookup ---------------------------------------------------------------

TEST_F(SoundsFixture, CellSoundLookup)
{
    // Each row lists the files to create, the picture's name and the expected sound in fixture
    // notation, with "" meaning none.
    struct Case {
        std::vector<QString> files;
        QString picture;
        std::string found;
    } cases[] = {
        {{"g/cat.jpg", "g/cat.mp3", "g/cat.wav"}, "cat.jpg", "g/cat.mp3"},
        {{"g/cat.jpg", "g/cat.wav"}, "cat.jpg", "g/cat.wav"},
        {{"g/cat.jpg"}, "cat.jpg", ""},
        {{"g/cat.jpg", "c/cat.mp3", "c/cat.wav"}, "cat.jpg", ""},  // the common folder is not searched
        {{"g/a.b.jpg", "g/a.b.mp3", "g/a.mp3"}, "a.b.jpg", "g/a.mp3"},  // base ends at the first dot
        {{"g/cat.jpg", "g/CAT.MP3"}, "cat.jpg", "g/CAT.MP3"},
        {{"g/Кот.jpg", "g/кот.wav"}, "Кот.jpg", "g/кот.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.toStdString() + " with " + std::to_string(c.files.size()) + " files");
        prepare(c.files);
        // Only the game folder is passed, which is why the row with files only in the common
        // folder finds nothing.
        EXPECT_EQ(rel(FindCellSound(folders.GameFolder, c.picture)), c.found);
    }
}

TEST_F(SoundsFixture, SignalLookupFallsBackToCommonFolder)
{
    struct Case {
        std::vector<QString> files;
        std::string found;
    } cases[] = {
        {{"g/1Yes.wav", "c/1Yes.wav"}, "g/1Yes.wav"},
        {{"c/1Yes.wav"}, "c/1Yes.wav"},
        {{"g/1yes.WAV"}, "g/1yes.WAV"},
        {{"g/1No.wav", "c/1.wav"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        prepare(c.files);
        // The signal name is fixed; rows vary which folders hold it. The "g/1No.wav" and "c/1.wav"
        // row shows that other names do not match.
        EXPECT_EQ(rel(FindSignal(folders, QStringLiteral("1Yes.wav"))), c.found);
    }
}

// ---- Decisions ------------------------------------------------------------

constexpr auto Voice = SoundCellMode::VoiceCell;
// Short aliases keep the table rows on one line.
constexpr auto Opening = SoundCellMode::VoiceOpening;
constexpr auto Silent = SoundCellMode::NoSound;

TEST_F(SoundsFixture, OpeningACell)
{
    // `signal` is the expected return of SoundOnOpen and `played` the expected log.
    struct Case {
        SoundCellMode mode;
        bool sound1;
        std::vector<QString> files;
        bool signal;
        Log played;
    } cases[] = {
        {Silent, true, {"g/cat.mp3", "g/1.wav"}, false, {}},
        {Voice, true, {"g/cat.mp3", "g/1.wav"}, false, {"play g/cat.mp3"}},
        {Voice, false, {"g/cat.wav"}, false, {"play g/cat.wav"}},  // the recording ignores Sound1.wav
        {Voice, true, {"g/1.wav"}, true, {"play g/1.wav"}},
        {Voice, true, {"c/1.wav"}, true, {"play c/1.wav"}},
        {Voice, true, {"c/cat.mp3"}, false, {}},
        {Voice, false, {"g/1.wav"}, false, {}},
        {Opening, true, {"g/cat.mp3", "g/1.wav"}, true, {"play g/1.wav"}},
        {Opening, true, {"g/cat.mp3"}, false, {}},
        {Opening, false, {"g/cat.mp3", "g/1.wav"}, false, {}},
    };
    // Rows have no names, so the trace prints a zero-based index.
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        prepare(c.files);
        settings.SoundCell = c.mode;
        settings.Sound1 = c.sound1;
        // For example, row 3 (VoiceCell, Sound1 on, only g/1.wav) expects true and the log "play
        // g/1.wav".
        EXPECT_EQ(sounds().SoundOnOpen(QStringLiteral("cat.jpg")), c.signal);
        EXPECT_EQ(events(), c.played);
    }
}

TEST_F(SoundsFixture, ClickingAVisiblePicturePlaysOnlyItsRecording)
{
    struct Case {
        SoundCellMode mode;
        std::vector<QString> files;
        Log played;
    } cases[] = {
        {Voice, {"g/cat.mp3", "g/1.wav"}, {"play g/cat.mp3"}},
        {Voice, {"g/1.wav", "c/1.wav"}, {}},
        {Opening, {"g/cat.mp3", "g/1.wav"}, {}},
        {Silent, {"g/cat.mp3"}, {}},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        prepare(c.files);
        settings.SoundCell = c.mode;
        sounds().SoundOnPicture(QStringLiteral("cat.jpg"));
        EXPECT_EQ(events(), c.played);
    }
}

// Match and miss follow the same rule, each with its own switch; the other
// switch is set the opposite way to catch a mix-up.
TEST_F(SoundsFixture, MatchAndMissSignals)
{
    struct Case {
        SoundCellMode mode;
        bool on;
        const char* where;  // "g", "c" or "" (no file)
        bool played;
    } cases[] = {
        {Voice, true, "g", true},   {Opening, true, "c", true}, {Voice, true, "", false},
        {Silent, true, "g", false}, {Voice, false, "g", false}, {Opening, false, "c", false},
    };
    // The same table runs twice: once for the match signal 1Yes.wav and once for the miss signal
    // 1No.wav.
    for (const bool miss : {false, true}) {
        const QString name = miss ? QStringLiteral("1No.wav") : QStringLiteral("1Yes.wav");
        int row = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE((miss ? "miss row " : "match row ") + std::to_string(row++));
            // An empty `where` creates no file; otherwise "c" and "1No.wav" give "c/1No.wav",
            // which prepare places in the common folder.
            prepare(*c.where ? std::vector<QString>{QString::fromLatin1(c.where) + u'/' + name}
                             : std::vector<QString>{});
            settings.SoundCell = c.mode;
            // In the miss run with `on` true, Sound1Yes is false and Sound1No true, so playing
            // anything depends on the miss switch alone.
            settings.Sound1Yes = miss ? !c.on : c.on;
            settings.Sound1No = miss ? c.on : !c.on;
            MemorySounds s = sounds();
            // Only SoundOnMiss returns a result; for a match only the log is compared.
            if (miss)
                EXPECT_EQ(s.SoundOnMiss(), c.played);
            else
                s.SoundOnMatch();
            const Log expected =
                c.played ? Log{"play " + std::string(c.where) + "/" + name.toStdString()} : Log{};
            EXPECT_EQ(events(), expected);
        }
    }
}

// ---- Praise ---------------------------------------------------------------

TEST_F(SoundsFixture, Praise)
{
    // `draws` scripts the random numbers in order, and `length` is what the player reports for
    // each sound it plays.
    struct Case {
        const char* what;
        bool newRecord;
        std::vector<QString> files;
        std::deque<int> draws;
        int length;
        Log events;
    } cases[] = {
        {"record from the common folder, then praise", true,
         {"c/НовыйРекорд.mp3", "g/Похвала2.mp3"}, {2}, 3000,
         {"play c/НовыйРекорд.mp3", "sleep 3000", "play g/Похвала2.mp3", "sleep 3000"}},
        {"the game folder's record sound wins", true,
         {"g/НовыйРекорд.mp3", "c/НовыйРекорд.mp3", "g/Похвала1.mp3"}, {1}, 100,
         {"play g/НовыйРекорд.mp3", "sleep 100", "play g/Похвала1.mp3", "sleep 100"}},
        {"no record sound without a new record", false,
         {"g/НовыйРекорд.mp3", "g/Похвала3.mp3"}, {3}, 100, {"play g/Похвала3.mp3", "sleep 100"}},
        {"long praise blocks 5 s", false, {"g/Похвала4.mp3"}, {4}, 8000, {"play g/Похвала4.mp3", "sleep 5000"}},
        {"no wait for length 0", false, {"g/Похвала4.mp3"}, {4}, 0, {"play g/Похвала4.mp3"}},
        {"second draw in the game folder", false, {"g/Похвала4.mp3", "c/Похвала1.mp3"}, {1, 4}, 0,
         {"play g/Похвала4.mp3"}},
        {"common folder with the second number", false,
         {"g/Похвала3.mp3", "c/Похвала1.mp3", "c/Похвала2.mp3"}, {1, 2}, 0, {"play c/Похвала2.mp3"}},
        {"first number not tried in the common folder", false, {"c/Похвала1.mp3", "c/Похвала3.mp3"}, {3, 2}, 0,
         {"play c/Похвала1.mp3"}},
        {"letter case ignored", false, {"g/похвала2.MP3"}, {2}, 0, {"play g/похвала2.MP3"}},
        {"no praise files: no sound, no wait", true, {}, {1, 2}, 3000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(c.files);
        // The script is filled after prepare, because prepare empties it.
        random.values = c.draws;
        MemorySounds s = sounds();
        player.length = c.length;
        s.Praise(c.newRecord);
        EXPECT_EQ(events(), c.events);
        // Every scripted draw must be used. A row with draws {1, 4} expects exactly two calls,
        // both with the range (1, 5).
        EXPECT_TRUE(random.values.empty()) << random.values.size() << " draws left";
        const std::vector<std::pair<int, int>> ranges(c.draws.size(), {1, 5});
        EXPECT_EQ(random.calls, ranges);
    }
}

TEST_F(SoundsFixture, PraiseOffDrawsAndPlaysNothing)
{
    // Matching files exist in both folders, so only the Compliment switch can explain the silence.
    prepare({"g/НовыйРекорд.mp3", "g/Похвала1.mp3", "c/Похвала1.mp3"});
    settings.Compliment = false;
    sounds().Praise(true);
    EXPECT_TRUE(log.empty());
    // Not even a draw is made when praise is off.
    EXPECT_TRUE(random.calls.empty());
}

// A sound that cannot be played counts as one that has ended: no wait for it,
// no signal started, and one box per file until the next game.
TEST_F(SoundsFixture, AnUnplayableSoundIsReportedOncePerGameAndTheGameGoesOn)
{
    prepare({"g/НовыйРекорд.mp3", "g/Похвала1.mp3", "g/cat.mp3", "g/1No.wav"});
    MemorySounds s = sounds();
    std::vector<QString> reports;
    // Each failure message is collected instead of being shown.
    s.reportFailuresTo([&](const QString& text) { reports.push_back(text); });
    player.length = 1000;

    // The record sound throws. The log then holds only the praise and its 1000 ms wait, with no
    // wait for the failed file.
    player.failing = dir->filePath(QStringLiteral("g/НовыйРекорд.mp3"));
    random.values = {1};
    s.Praise(true);
    EXPECT_EQ(events(), (Log{"play g/Похвала1.mp3", "sleep 1000"}));
    ASSERT_EQ(reports.size(), 1u);
    // The fake's Failure text contains the path, and the report must keep it.
    EXPECT_TRUE(reports[0].contains(player.failing));

    log.clear();
    // SoundOnOpen fails on cat.mp3 and returns false; SoundOnPicture then tries the same file
    // again.
    player.failing = dir->filePath(QStringLiteral("g/cat.mp3"));
    settings.SoundCell = SoundCellMode::VoiceCell;
    EXPECT_FALSE(s.SoundOnOpen(QStringLiteral("cat.jpg")));
    s.SoundOnPicture(QStringLiteral("cat.jpg"));
    EXPECT_EQ(reports.size(), 2u);  // the second try of the same file is not reported again
    // After forgetFailures the same file counts as new, so the next failure raises the count to 3.
    s.forgetFailures();
    s.SoundOnPicture(QStringLiteral("cat.jpg"));
    EXPECT_EQ(reports.size(), 3u);

    player.failing = dir->filePath(QStringLiteral("g/1No.wav"));
    EXPECT_FALSE(s.SoundOnMiss());
    EXPECT_EQ(reports.size(), 4u);
    // The log was cleared after the praise, and every failing Play throws before logging, so
    // nothing was added since.
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace zk
