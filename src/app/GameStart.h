// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one game start, memory or word: every folder button, the menu's start
// commands, "Далее", "Переиграть слово", the settings dialog's restart and the
// first activation come to ActionRunExecute(), which takes the steps of run()
// from top to bottom. It is also the host of both games: they reach the
// status bar, Panel1, the progress line and the next start through it.
#include <QString>
#include <functional>
#include <optional>

#include "memory/ui/MemoryScreen.h"
#include "word/ui/WordGame.h"

class QLabel;

namespace zk {

class ChildSession;
class FolderNavigator;
class Gauge;
class SettingsStore;
class SoundPlayer;
class UserMessages;
class WindowCommands;
struct FolderState;
struct Settings;

// The parts of the window a start changes besides the two games.
struct StartWindow {
    FolderNavigator& navigator;  // the folder strip's preview, marks and history
    WindowCommands& commands;    // the menu, and the locks a full progress line releases
    Gauge& progress;             // the progress line
    QLabel& panel1;
    QLabel& status;
    // The window's smallest outer size for the game that starts.
    std::function<void(int width, int height)> setMinimumOuterSize;
    // The window's outer width and the strip's height, which the board is laid out for.
    std::function<int()> outerWidth;
    std::function<int()> stripHeight;
    // Paints the whole window now, before the long steps.
    std::function<void()> repaint;
};

class GameStart final : public MemoryHost, public WordHost {
public:
    // Every reference must outlive the start.
    GameStart(const Settings& settings, FolderState& folders, SettingsStore& store, SoundPlayer& sound,
              UserMessages& messages);

    // The games are built with this start as their host; then the window
    // hands it its parts and the games. No start runs before.
    void setParts(StartWindow window, MemoryScreen& memory, WordGame& word);

    // Starts a game in the pending folder (or the game folder); errors are
    // shown, never thrown. False when no game was set up.
    bool ActionRunExecute();

    // WordHost and MemoryHost.
    void setStatus(const QString& text) override { showStatus(text, true); }
    void showStatus(const QString& text, bool paintNow) override;
    void setPanel1(const QString& text) override;
    void paintPanel1() override;
    const GaugeLook& progressLook() const override { return progress_; }
    void showProgressLook(const GaugeLook& look) override;
    void clearMemoryDisplay() override { memory_->clearDisplay(); }
    // The progress line starts over: maximum LenColorLine + 1, empty, red on grey.
    void ProgressRestart() override;
    void startGame() override { ActionRunExecute(); }
    void praise() override { memory_->praise(); }
    std::optional<PlayerRecordResult> playerFinished(const GridSize& size, int clicks, int seconds) override;
    void wordFinished(const QString& word, int tilesMoved, int tilesTakenBack) override;

    // The children who play (none: everything as without them).
    void setChildren(ChildSession* children) { children_ = children; }
    // Shows the chosen child's record of the memory game now on the board.
    void showChildRecord();

    // The progress line's maximum follows LenColorLine (+ 1).
    void fitProgressToColorLine();

private:
    // The steps of a start; false when the folder gave no game (its message
    // was shown). Throws Failure from a file that cannot be read.
    bool run();
    // One more word on the progress line (not for a replay); a full line may
    // release the locks.
    void ProgressStep();
    // The pending folder becomes the game folder, marked on the strip, in
    // the history and in the menu.
    void takeFolder();
    // Values the settings load replaced are named after what the start
    // wrote to the status line.
    void showSettingsNotice();

    std::optional<StartWindow> window_;
    // The progress line's value and colours: the word game's steps and the
    // memory game's record gauge both go through showProgressLook, the only
    // writer of the line. As the empty line is drawn before the first game.
    GaugeLook progress_{1000, 0, {0, 0, 0}, GaugeWhite};
    const Settings& settings_;
    FolderState& folders_;
    SettingsStore& store_;
    SoundPlayer& sound_;
    UserMessages& messages_;
    MemoryScreen* memory_ = nullptr;
    WordGame* word_ = nullptr;
    ChildSession* children_ = nullptr;
};

}  // namespace zk
