#pragma once
// The main window: owns the game state (board, folders, settings, history) and
// the timers, lays out the four regions and runs the one game start. Rules
// live in the core library; this class shows state and forwards events.
#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "app/UserMessages.h"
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
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

class QLabel;
class QAction;
class QMenu;

namespace zk {

class BoardView;
class FolderButton;
class FolderNavigator;
class FolderStrip;
class Gauge;

// What the window is built with; tests replace the random source, the picture
// decoder and the message boxes.
struct MainWindowServices {
    QString programFolder;  // the start directory
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<PictureDecoder> decoder;
    std::unique_ptr<UserMessages> messages;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<Sleeper> sleeper;
    static MainWindowServices real(const QString& programFolder);
};

class MainWindow : public QMainWindow, private SettingsHost, private TurnView {
    Q_OBJECT
public:
    static constexpr int TopBarHeight = 41;
    static constexpr int GaugeHeight = 10;

    explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The settings are loaded for the common folder (this may lock the menu,
    // hide the strip or enter full screen). Errors are shown, never thrown.
    void LoadStartSettings();
    // Writes the last folder and the history; a failed write is shown.
    void SaveExitState();
    // The end of the run: saves as above, then frees the board. Frees once.
    void EndRun();
    // Shows the window maximised; restored, it stands in the middle of the screen.
    void openMaximized();

    // The one game start: resets the window, loads the folder's settings and
    // deals a memory board (or sets up a word task). Errors are shown.
    void ActionRunExecute();
    // Runs once, at the first activation: resumes the folder of the last run
    // when the program-wide settings say so.
    void FirstActivation();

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
    QString statusText() const;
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

    // SettingsHost.
    void settingChanged(Key key) override;
    bool menuLocked() const override { return menuLocked_; }
    void lockMenu() override;
    void showRecord(const QString& text) override;
    void historyLoaded() override;
    void setBusy(bool on) override;

    void buildMenu();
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
    void Panel2Resize();
    void FormResize();

    // Game start pieces.
    void runGameStart();
    void dealMemoryBoard();
    void showAllCovers();
    void clockTick();

    // Seams for the parts of the game that come later; each does nothing yet.
    void endTileHighlight() {}
    void hideFolderPreview();
    void ProgressStep() {}
    // The progress line starts over: maximum LenColorLine + 1, empty, red on grey.
    void ProgressRestart();
    void MarkCurrentFolder();
    void hideWordControls() {}
    void SetUpWordTask() {}
    void SendAllHome() {}
    // Word tiles lying on the word board follow the board when the strip's height changes.
    void moveBoardTiles(int /*dy*/) {}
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
    QWidget* topBar_ = nullptr;
    QLabel* labels_[9] = {};
    QLabel* labelVr_ = nullptr;
    QLabel* panel1_ = nullptr;
    QLabel* status_ = nullptr;
    QAction* folderCaption_ = nullptr;  // N7
    QAction* n5_ = nullptr;
    // Items the menu lock disables: N1, N2, N3, N13, N15, N4, N17.
    QList<QAction*> lockable_;
    QAction* n12_ = nullptr;
    QAction* unlockNotice_ = nullptr;

    QTimer timer1_, timer2_, timer3_, timerOzv_, timerYellowPanel_;

    bool menuLocked_ = false;
    bool activated_ = false;
    bool ended_ = false;
    bool leavingFullScreen_ = false;
    bool settingsReady_ = false;  // layout reads options, so it waits for the first load
    int lastLayoutWidth_ = 0;
    int lastLayoutStripHeight_ = 0;
    int lastFormWidth_ = 0;
    qint64 lastDealMs_ = -1;
    QSize minimumOuter_;  // the outer minimum asked for, before the screen bounds it
};

}  // namespace zk
