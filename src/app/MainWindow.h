#pragma once
// The main window: owns the game state (board, folders, settings, history) and
// the timers, lays out the four regions and runs the one game start. Rules
// live in the core library; this class shows state and forwards events.
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

#include "app/UserMessages.h"
#include "app/WindowCommands.h"
#include "folders/FolderState.h"
#include "folders/HistoryList.h"
#include "memory/Board.h"
#include "memory/BoardGeometry.h"
#include "memory/MemoryGame.h"
#include "memory/Records.h"
#include "memory/Sounds.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "platform/media/PictureCache.h"
#include "platform/media/PictureDecoder.h"
#include "platform/ui/UrlOpener.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "word/ui/WordGame.h"

class QLabel;

namespace zk {

class BoardView;
class FolderButton;
class FolderNavigator;
class FolderStrip;
class Gauge;
class SettingsDialog;

// What the window is built with; tests replace the random source, the picture
// decoder and the message boxes.
struct MainWindowServices {
    QString programFolder;  // the start directory
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<PictureDecoder> decoder;
    std::unique_ptr<UserMessages> messages;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<Sleeper> sleeper;
    std::unique_ptr<UrlOpener> opener;  // the about box's links
    static MainWindowServices real(const QString& programFolder);
};

class MainWindow : public QMainWindow, private SettingsHost, private TurnView, private WindowCommandsHost,
                   private WordHost {
    Q_OBJECT
public:
    static constexpr int TopBarHeight = 41;
    static constexpr int GaugeHeight = 10;

    explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The settings are loaded for the common folder (this may lock the menu,
    // hide the strip or enter full screen). Errors are shown, never thrown.
    void LoadStartSettings();
    // Writes the last folder and the history unless this very state was
    // written before; a failed write is shown. Every exit path comes here.
    void SaveExitState();
    // The end of the run: saves as above, then frees the board. Frees once.
    // Runs when the window closes (close box, Alt+F4, "Выход") and when the
    // application quits (a log-out, a signal).
    void EndRun();
    // Shows the window maximised; restored, it stands in the middle of the screen.
    void openMaximized();

    // The one game start: resets the window, loads the folder's settings and
    // deals a memory board (or sets up a word task). Errors are shown.
    void ActionRunExecute() override;
    // Shows the settings dialog modally; returns when it closes.
    void openSettings() override;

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

    // State, for the views and for tests.
    const Board& board() const { return board_; }
    const Settings& settings() const { return settings_; }
    SettingsStore& store() { return store_; }
    FolderState& folders() { return folders_; }
    const HistoryList& history() const { return history_; }
    BoardView* boardView() const { return boardView_; }
    FolderStrip* folderStrip() const { return strip_; }
    FolderNavigator* navigator() const { return navigator_; }
    Gauge* gauge() const { return gauge_; }
    SoundPlayer& sound() { return *services_.sound; }
    const PictureCache& pictureCache() const { return pictureCache_; }
    WordGame* word() const { return word_; }
    QString statusText() const;
    // Until a game writes its own message.
    void showStatus(const QString& text) { setStatus(text); }
    QLabel* label(int n) const;  // Label1 .. Label8
    QLabel* clockLabel() const { return labelVr_; }
    QLabel* panel1() const { return panel1_; }
    QTimer* timer(int n);  // Timer1 .. Timer3
    bool firstActivationDone() const { return activated_; }
    // Milliseconds of the last memory deal from its start to the last cell ready.
    qint64 lastDealMs() const { return lastDealMs_; }
    // The client-area width that counts as the window's outer width for layout.
    int outerWidth() const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // TurnView.
    void updateRecordGauge() override;
    void showBig(int cell) override;
    void hideBig() override;
    QString bigPictureName() const override;
    void setStatus(const QString& text) override;
    void setPanel1(const QString& text) override;
    void drawNow() override;
    void setFramedCell(int cell) override;
    void showCounters() override;
    void stopClock() override { timer2_.stop(); }
    bool holdRunning() const override { return timer3_.isActive(); }
    void startHold(int ms) override;
    QString recordText() const override;
    void setRecordText(const QString& text) override { showRecord(text); }
    void showNewRecord() override;
    bool newRecordShown() const override;
    void errorBox(const QString& text) override;

    // WordHost.
    void clearMemoryDisplay() override;
    void startGame() override { ActionRunExecute(); }
    void praise() override { sounds_.Praise(false); }

    // SettingsHost.
    void settingChanged(Key key) override;
    bool menuLocked() const override { return commands_->menuLocked(); }
    void lockMenu() override { commands_->lockMenu(); }
    void showRecord(const QString& text) override;
    void historyLoaded() override;
    void setBusy(bool on) override;
    bool dialogShown() const override;
    void turnDialogToMainPage() override;

    // WindowCommandsHost.
    void setFolderStripVisible(bool visible) override;
    void setLeavingFullScreen() override { leavingFullScreen_ = true; }

    void buildTopBar(QWidget* client);
    void layoutClient();
    // What the board's layout is computed from, with frame margin `margin`.
    GeometryInput layoutInput(int margin) const;
    // The progress line's maximum follows LenColorLine (+ 1) while it is a number.
    void fitGaugeToColorLine();
    void setMinimumOuterSize(int w, int h);
    void applyMinimumOuterSize();

    // Lays the board out again after the window or the strip changed size;
    // does nothing when neither width nor strip height changed.
    void Panel2Resize() override;
    void FormResize();

    // Game start pieces.
    void runGameStart();
    void dealMemoryBoard();
    void showAllCovers();
    void clockTick();

    // Pieces of the game start that belong to the word game and the folders.
    void endTileHighlight() { word_->TimerYellowPanelTimer(); }
    void hideFolderPreview();
    // One more word on the progress line (not for a replay); a full line may
    // release the locks. Throws Failure when LenColorLine is no number.
    void ProgressStep();
    // The progress line starts over: maximum LenColorLine + 1, empty, red on grey.
    void ProgressRestart() override;
    void MarkCurrentFolder();
    void hideWordControls() { word_->hideControls(); }
    void SetUpWordTask() { word_->SetUpWordTask(); }
    void SendAllHome() { word_->SendAllHome(); }
    void stopSound();
    void cellPressed(int k);
    void pictureHovered(int k);

    MainWindowServices services_;
    Settings settings_;
    FolderState folders_;
    HistoryList history_;
    SettingsStore store_;
    Board board_;
    MemorySounds sounds_;
    MemoryGame game_;
    RecordGauge recordGauge_;
    QString bigName_;  // the picture the enlarged box shows
    PictureCache pictureCache_;  // decoded pictures kept between deals

    BoardView* boardView_ = nullptr;
    FolderStrip* strip_ = nullptr;
    FolderNavigator* navigator_ = nullptr;
    Gauge* gauge_ = nullptr;
    WordGame* word_ = nullptr;
    QWidget* topBar_ = nullptr;
    QLabel* labels_[9] = {};
    QLabel* labelVr_ = nullptr;
    QLabel* panel1_ = nullptr;
    QLabel* status_ = nullptr;
    WindowCommands* commands_ = nullptr;

    QTimer timer1_, timer2_, timer3_, timerOzv_, timerYellowPanel_;

    bool activated_ = false;
    bool ended_ = false;
    bool leavingFullScreen_ = false;
    bool settingsReady_ = false;  // layout reads options, so it waits for the first load
    int lastLayoutWidth_ = 0;
    int lastLayoutStripHeight_ = 0;
    int lastFormWidth_ = 0;
    qint64 lastDealMs_ = -1;
    QSize minimumOuter_;  // the outer minimum asked for, before the screen bounds it
    // The last folder and the history as last written at an exit.
    std::optional<std::pair<QString, std::array<QString, HistoryList::Size>>> savedExit_;
    // Last member: destroyed before the settings it shows.
    std::unique_ptr<SettingsDialog> settingsDialog_;
};

}  // namespace zk
