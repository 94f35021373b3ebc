// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window: builds the window, owns the services and the shared state
// (settings, folders, history, store) and composes the menu, the folder
// strip, the two games' rooms, the game start and the settings dialog. The
// games live in MemoryScreen and WordGame; the one start in GameStart.
#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

#include "app/MainWindowServices.h"
#include "app/WindowCommands.h"
#include "children/ChildSession.h"
#include "folders/FolderState.h"
#include "folders/HistoryList.h"
#include "memory/ui/MemoryScreen.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "word/ui/WordGame.h"

class QLabel;

namespace zk {

class BoardView;
class ChildFaceButton;
class FolderNavigator;
class FolderStrip;
class GameStart;
class Gauge;
class SettingsDialog;

class MainWindow : public QMainWindow, private SettingsHost, private WindowCommandsHost {
    Q_OBJECT
public:
    static constexpr int TopBarHeight = 41;
    // The chosen child's face on the top bar, square.
    static constexpr int FaceSide = 36;
    static constexpr int GaugeHeight = 10;

    explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The settings are loaded for the common folder (this may lock the menu,
    // hide the strip or enter full screen). Errors are shown, never thrown.
    void LoadStartSettings();
    // Writes the last folder and the history unless this very state was
    // written before; a failed write is shown. Every exit path comes here.
    void SaveExitState();
    // The session is ending (a log-out asked for the state, and may still be
    // cancelled): the child lock ends, so that the log-out is not refused
    // and no grab stays behind, and the exit state is saved as above.
    void EndSession();
    // The end of the run, the one path of every way out: EndSession, then
    // the board is freed, once. Runs when the window closes (close box,
    // Alt+F4, "Выход") and when the application quits (a signal, the end
    // of a log-out).
    void EndRun();
    // Shows the window maximised; restored, it stands in the middle of the screen.
    void openMaximized();

    // The one game start (GameStart): resets the window, loads the folder's
    // settings and deals a memory board (or sets up a word task). Errors are shown.
    void ActionRunExecute() override;
    // Shows the settings dialog modally; returns when it closes.
    void openSettings() override;
    // Shows the parent's window "Подготовить папку" modally. When it changed
    // anything, a new game starts: in its folder when that can be played,
    // else in the current one.
    void openWorkshop() override;

    // The menu and the window options; the automatic unlock of the word game
    // uses the last three. Each does nothing when there is nothing to undo.
    WindowCommands& commands() { return *commands_; }
    void unlockMenu() { commands_->unlockMenu(); }
    void leaveFullScreen() { commands_->leaveFullScreen(); }
    void showFolderStrip() { commands_->showFolderStrip(); }
    // A full screen the settings asked for before the window was shown
    // survives whatever state the window is shown in (maximised at start-up).
    void setVisible(bool visible) override;
    // Runs once, at the first activation: resumes the folder of the last run
    // when the program-wide settings say so.
    void FirstActivation();
    SettingsDialog* settingsDialog() const { return settingsDialog_.get(); }

    // State and parts, for the tools and for tests.
    const Board& board() const { return memory_->board(); }
    const Settings& settings() const { return settings_; }
    SettingsStore& store() { return store_; }
    FolderState& folders() { return folders_; }
    const HistoryList& history() const { return history_; }
    MemoryScreen* memory() const { return memory_; }
    BoardView* boardView() const { return memory_->view(); }
    FolderStrip* folderStrip() const { return strip_; }
    FolderNavigator* navigator() const { return navigator_; }
    Gauge* gauge() const { return gauge_; }
    SoundPlayer& sound() { return *services_.sound; }
    SoundRecorder& recorder() { return *services_.recorder; }
    const PictureCache& pictureCache() const { return memory_->pictureCache(); }
    WordGame* word() const { return word_; }
    QString statusText() const;
    // Until a game writes its own message.
    void showStatus(const QString& text);
    // A note for the adult (a value replaced, a picture left out, where the
    // program folder is): added to what the status line says, never in its
    // place. Notes made before the first activation's game has started are
    // added again after it, so its deal does not wipe them.
    void addNote(const QString& text);
    QLabel* label(int n) const { return memory_->label(n); }  // Label1 .. Label8
    QLabel* clockLabel() const { return memory_->clockLabel(); }
    QLabel* panel1() const { return panel1_; }
    QTimer* timer(int n) { return memory_->timer(n); }  // Timer1 .. Timer3
    bool firstActivationDone() const { return activated_; }
    // Milliseconds of the last memory deal from its start to the last cell ready.
    qint64 lastDealMs() const { return memory_->lastDealMs(); }
    // The client-area width that counts as the window's outer width for layout.
    int outerWidth() const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // SettingsHost.
    void settingChanged(Key key) override;
    bool menuLocked() const override { return commands_->menuLocked(); }
    void lockMenu() override { commands_->lockMenu(); }
    void showRecord(const QString& text) override;
    void historyLoaded() override;
    void setBusy(bool on) override;
    void turnDialogToMainPage() override;
    // Also WindowCommandsHost's: a settings write that went ahead without
    // its lock, a keyboard grab the window system did not give.
    void showNotice(const QString& text) override { addNote(text); }

    // WindowCommandsHost.
    void setFolderStripVisible(bool visible) override;

    // Lays the board out again after the window or the strip changed size;
    // does nothing when neither width nor strip height changed.
    void Panel2Resize();

    // Starts a game in the folder of the last run when the settings say so.
    void resumeLastFolder();
    void buildTopBar();
    // The face on the top bar follows the children and the one chosen.
    void showChildren();
    // The child of `id` plays from now on, with their own progress line.
    void chooseChild(const QString& id);
    void layoutClient();
    void FormResize();
    void setMinimumOuterSize(int w, int h);
    void applyMinimumOuterSize();

    MainWindowServices services_;
    Settings settings_;
    FolderState folders_;
    HistoryList history_;
    SettingsStore store_;
    ChildSession children_;

    FolderStrip* strip_ = nullptr;
    FolderNavigator* navigator_ = nullptr;
    Gauge* gauge_ = nullptr;
    QWidget* topBar_ = nullptr;
    QLabel* panel1_ = nullptr;
    ChildFaceButton* face_ = nullptr;
    QLabel* status_ = nullptr;
    WindowCommands* commands_ = nullptr;
    std::unique_ptr<GameStart> start_;
    MemoryScreen* memory_ = nullptr;
    WordGame* word_ = nullptr;

    bool activated_ = false;
    bool started_ = false;   // the first activation's game start is over
    QStringList startNotes_;  // notes made before that
    bool ended_ = false;
    bool leavingFullScreen_ = false;
    bool settingsReady_ = false;  // layout reads options, so it waits for the first load
    int lastFormWidth_ = 0;
    QSize minimumOuter_;  // the outer minimum asked for, before the screen bounds it
    // The last folder and the history as last written at an exit.
    std::optional<std::pair<QString, std::array<QString, HistoryList::Size>>> savedExit_;
    // Last member: destroyed before the settings it shows.
    std::unique_ptr<SettingsDialog> settingsDialog_;
};

}  // namespace zk
