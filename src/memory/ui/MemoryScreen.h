// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The memory game on the main window: the board view with the enlarged
// picture, the labels and counters of the top bar, the clock (Timer2), the
// show-all phase (Timer1), the hold of clicks while a sound cue plays (Timer3),
// the record gauge, the deal and the relayout. The rules are MemoryGame's and
// the deal's; the window gives what belongs to it through MemoryHost, and the
// game start drives the memory part of every start through the steps below.
#include <QObject>
#include <QSet>
#include <QTimer>

#include "folders/FolderState.h"
#include "memory/Board.h"
#include "memory/BoardGeometry.h"
#include "memory/MemoryGame.h"
#include "memory/Records.h"
#include "memory/Sounds.h"
#include "platform/BoardKeys.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "platform/media/PictureCache.h"
#include "platform/media/PictureDecoder.h"
#include "settings/Settings.h"

class QLabel;

namespace zk {

class BoardKeyFilter;
class BoardView;
class SettingsStore;
class UserMessages;
struct GridSize;

// What the memory game needs of the main window.
class MemoryHost {
public:
    virtual ~MemoryHost() = default;
    // The status bar's text; painted at once when `paintNow` (the event loop
    // stays busy for a while), else with the next paint.
    virtual void showStatus(const QString& text, bool paintNow) = 0;
    virtual void setPanel1(const QString& text) = 0;
    // Paints Panel1 as it is now (a wait follows).
    virtual void paintPanel1() = 0;
    // The progress line along the window's bottom, where the record gauge
    // shows: its look now, and a new one.
    virtual const GaugeLook& progressLook() const = 0;
    virtual void showProgressLook(const GaugeLook& look) = 0;
    // A game was finished: the chosen child's record after it, nothing when
    // no child plays (see TurnView::playerFinished).
    virtual std::optional<PlayerRecordResult> playerFinished(const GridSize& size, int clicks, int seconds)
    {
        (void)size, (void)clicks, (void)seconds;
        return std::nullopt;
    }
};

struct MemoryServices {
    const Settings& settings;
    const FolderState& folders;
    const SettingsStore& store;
    RandomSource& random;
    const PictureDecoder& decoder;
    UserMessages& messages;
    SoundPlayer& sound;
    Sleeper& sleeper;
};

class MemoryScreen : public QObject, private TurnView {
    Q_OBJECT
public:
    // The board view goes into `client`, the labels and the clock into `topBar`.
    MemoryScreen(QWidget* client, QWidget* topBar, MemoryServices services, MemoryHost& host);
    ~MemoryScreen() override;

    const Board& board() const { return board_; }
    BoardView* view() const { return view_; }
    // The top bar's labels by the number of their object name, Label1 .. Label8.
    QLabel* label(int n) const;
    QLabel* clockLabel() const { return top_.clock; }
    QTimer* timer(int n);  // Timer1 .. Timer3
    const PictureCache& pictureCache() const { return pictureCache_; }
    // Milliseconds of the last deal from its start to the last cell ready.
    qint64 lastDealMs() const { return lastDealMs_; }

    // The steps of a game start, in the order it takes them.
    // No record shown yet; the board's frame shows.
    void beginStart();
    // The hold of a turn's sound cue ("1Yes.wav", "1No.wav") ends; sound
    // failures are reported again.
    void endCueHold();
    // The word game shows only the clock of the top bar; the memory game all
    // its labels. Either way "НОВЫЙ РЕКОРД" goes.
    void showLabelsFor(bool wordGame);
    // The show-all phase ends, the clock starts from 0, the counters are 0
    // of `size`'s cells and no cell is framed.
    void resetCounters(const GridSize& size);
    // The old board is freed; the new one has `size`'s dimensions.
    void clearBoard(const GridSize& size);
    // Lays the board out for a window `outerWidth` wide with a strip
    // `stripHeight` high and deals it from the game folder. A picture that
    // cannot be shown is left out for the rest of the run and named in the
    // status line once; a folder with fewer than two pictures left gets its
    // message box and no board, and the result is false.
    bool dealBoard(int outerWidth, int stripHeight);

    // Lays the board out again after the window or the strip changed size;
    // does nothing when neither changed, unless full screen was just left
    // (which keeps a wider margin).
    void relayout(int outerWidth, int stripHeight, bool leavingFullScreen);
    // The view covers the client area, under every other control.
    void place(int width, int height);
    // Where the room for the enlarged picture starts (the strip's right edge
    // while the strip shows, else 0).
    void setFreeLeft(int x);
    // The top bar's labels and clock start `x` pixels further right (room
    // for a child's face at its left end).
    void setTopBarInset(int x);

    // The effects of a changed option on the board, the hold and the sound.
    void settingChanged(Key key);
    // The record loaded for the board's size ("нет" when there is none).
    void showRecord(const QString& text) { game_.setRecordText(text); }
    // The word game took over: no frame, no cells found.
    void clearDisplay();
    // Praise for a finished word (no new-record sound).
    void praise() { sounds_.Praise(false); }
    // The end of the run: timers stop, the board is freed.
    void end();

    // Holds the game's clock while a window of the parent's is open over the
    // game (its minutes are not the child's), and lets it go on afterwards
    // if it was running.
    void holdClock(bool held);

private:
    // TurnView.
    void updateRecordGauge() override;
    void showBig(int cell) override;
    void hideBig() override;
    QString bigPictureName() const override;
    void setStatus(const QString& text) override { host_.showStatus(text, true); }
    void setPanel1(const QString& text) override { host_.setPanel1(text); }
    void drawNow() override;
    void setFramedCell(int cell) override;
    void showCounters() override;
    void stopClock() override { timer2_.stop(); }
    bool holdRunning() const override { return timer3_.isActive(); }
    void startHold(int ms) override;
    void showRecord(const FolderRecord& record) override;
    void errorBox(const QString& text) override;
    std::optional<PlayerRecordResult> playerFinished(const GridSize& size, int clicks, int seconds) override
    {
        return host_.playerFinished(size, clicks, seconds);
    }

    void buildLabels(QWidget* topBar);
    GeometryInput layoutInput(int outerWidth, int stripHeight, int margin) const;
    void showAllCovers();
    void clockTick();
    void cellPressed(int k);
    // The arrows, Home and End move the focus frame; Enter and Space open the
    // framed cell as a click would. True when the key was the board's.
    bool keyPressed(const BoardKeyPress& key);

    MemoryServices sv_;
    MemoryHost& host_;
    Board board_;
    MemorySounds sounds_;
    MemoryGame game_;
    RecordGauge recordGauge_;
    PictureCache pictureCache_;  // decoded pictures kept between deals
    QSet<QString> leftOut_;      // pictures that could not be shown (FileStamp): out while unchanged
    QString bigName_;            // the picture the enlarged box shows
    BoardView* view_ = nullptr;
    FocusFrame focus_;
    BoardKeyFilter* keys_ = nullptr;
    // The top bar's labels by what they show; their object names are
    // Label1 .. Label8 in this order (the new-record mark is Label8) and LabelVr.
    struct TopBarLabels {
        QLabel* timeCaption = nullptr;    // "Время:"
        QLabel* foundCaption = nullptr;   // "Открыто: "
        QLabel* foundCount = nullptr;     // "5 из 16"
        QLabel* clicksCaption = nullptr;  // "Кликов:"
        QLabel* clicksCount = nullptr;
        QLabel* recordCaption = nullptr;  // "Текущий рекорд игры в папке: "
        QLabel* record = nullptr;         // the folder's record, or "нет"
        QLabel* newRecord = nullptr;      // "НОВЫЙ РЕКОРД"
        QLabel* clock = nullptr;          // the time played
    } top_;
    int topBarInset_ = 0;
    QTimer timer1_, timer2_, timer3_;
    bool clockHeld_ = false;  // holdClock stopped a running clock
    int lastLayoutWidth_ = 0;
    int lastLayoutStripHeight_ = 0;
    qint64 lastDealMs_ = -1;
};

}  // namespace zk
