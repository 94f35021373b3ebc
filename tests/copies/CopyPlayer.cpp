// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One of several copies of the program on one program folder, for the tests
// of shared writes:
//   play FOLDER TAG GAMES SEED  finishes GAMES memory games of 2 x 2 in
//       FOLDER/5 (each with a result drawn from SEED, printed as
//       "result <clicks> <seconds>") and after each one plays the folder
//       TAG-<game % 5> and saves the exit state, as a run ends;
//   hold-file FILE              takes the lock of the settings file FILE,
//       prints "held" and waits to be killed;
//   hold-copy FOLDER RUNTIME    takes the one-copy lock of program folder
//       FOLDER in RUNTIME, prints "held" and waits to be killed.
#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <random>

#include "folders/FolderState.h"
#include "folders/History.h"
#include "memory/MemoryGame.h"
#include "platform/Failure.h"
#include "platform/FileLock.h"
#include "platform/Random.h"
#include "settings/SettingsStore.h"
#include "support/PlayLog.h"

using namespace zk;

namespace {

class NoWait : public Sleeper {
public:
    void sleep(int) override {}
};

// Shows nothing; reports errors and notices on standard error.
class ReportingView : public TurnView {
public:
    void updateRecordGauge() override {}
    void showBig(int) override {}
    void hideBig() override {}
    QString bigPictureName() const override { return {}; }
    void setStatus(const QString& text) override
    {
        if (text == SettingsFileLock::WaitedOutMessage())
            std::fprintf(stderr, "waited out\n");
    }
    void setPanel1(const QString&) override {}
    void drawNow() override {}
    void setFramedCell(int) override {}
    void showCounters() override {}
    void stopClock() override {}
    bool holdRunning() const override { return false; }
    void startHold(int) override {}
    void showRecord(const FolderRecord&) override {}
    void errorBox(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

class NoticeHost : public SettingsHost {
public:
    void showNotice(const QString&) override { std::fprintf(stderr, "waited out\n"); }
};

int play(const QString& program, const QString& tag, int games, unsigned seed)
{
    Settings settings;
    settings.Compliment = false;
    FolderState folders = FolderState::startingIn(program);
    HistoryList history;
    NoticeHost host;
    SettingsStore store(settings, folders, history, host);
    store.LoadSettings();
    test::PlayLog player;
    NoWait sleeper;
    SeededRandom random(seed);
    ReportingView view;
    Board board;
    std::mt19937 draw(seed);
    for (int game = 0; game < games; ++game) {
        folders.GameFolder = program + QStringLiteral("/5");
        MemorySounds sounds(settings, folders, player, random, sleeper);
        MemoryGame memory(board, settings, folders, player, sounds, sleeper, view);
        board = Board{};
        for (const char* name : {"A.jpg", "B.jpg", "B.jpg", "A.jpg"})
            board.cells.push_back(Cell{QString::fromLatin1(name), false, true});
        // Misses first (two clicks each), then the two pairs.
        const int misses = std::uniform_int_distribution<int>(0, 20)(draw);
        board.ElapsedSeconds = std::uniform_int_distribution<int>(1, 600)(draw);
        for (int m = 0; m < misses; ++m) {
            memory.Image1Click(0);
            memory.Image1Click(1);
        }
        for (int k : {0, 3, 1, 2})
            memory.Image1Click(k);
        std::printf("result %d %d\n", board.Clicks, board.ElapsedSeconds);

        const QString played = QStringLiteral("%1-%2").arg(tag).arg(game % 5);
        folders.GameFolder = program + u'/' + played;
        AddToHistory(history, played);
        try {
            store.SaveExitState();
        } catch (const Failure& f) {
            std::fprintf(stderr, "%s\n", f.what());
            return 1;
        }
        // A game takes a moment; the other copy's writes fall in between.
        QThread::usleep(std::uniform_int_distribution<int>(0, 2000)(draw));
    }
    std::fflush(stdout);
    return 0;
}

[[noreturn]] void holdForever()
{
    std::printf("held\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(60);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == "play")
        return play(args[2], args[3], args[4].toInt(), args[5].toUInt());
    if (args.size() == 3 && args[1] == "hold-file") {
        const SettingsFileLock lock(args[2]);
        if (lock.held())
            holdForever();
        return 1;
    }
    if (args.size() == 4 && args[1] == "hold-copy") {
        ProgramFolderLock lock(args[2], args[3]);
        if (lock.tryTake())
            holdForever();
        return 1;
    }
    return 2;
}
