// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The word game on the main window: sets up each word task, shows it on the
// WordScreen and speaks it. The rules are WordTask's, TileTray's and
// WordSpeech's; the window reaches the game through these operations and
// gives it what belongs to the window through WordHost.
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>

#include "folders/FolderState.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "platform/media/PictureDecoder.h"
#include "settings/Settings.h"
#include "word/TileDrag.h"
#include "word/KeyMoves.h"
#include "word/TileTray.h"
#include "word/WordRound.h"
#include "word/WordSpeech.h"
#include "word/WordTask.h"
#include "word/ui/WordScreen.h"

namespace zk {

class BoardKeyFilter;
class UserMessages;

// What the word game needs of the main window.
class WordHost {
public:
    virtual ~WordHost() = default;
    virtual void setStatus(const QString& text) = 0;
    virtual void setPanel1(const QString& text) = 0;
    // Hides the memory board's frame and zeroes the found-cells counter.
    virtual void clearMemoryDisplay() = 0;
    // The progress line starts over (maximum, progress 0, word colours).
    virtual void ProgressRestart() = 0;
    // The one game start.
    virtual void startGame() = 0;
    // Praise for a finished word (no new-record sound).
    virtual void praise() = 0;
    // The word was built (once per completion), with the tiles moved onto or
    // about the board and those taken back to the tray since it was set up.
    virtual void wordFinished(const QString& word, int tilesMoved, int tilesTakenBack)
    {
        (void)word, (void)tilesMoved, (void)tilesTakenBack;
    }
};

struct WordServices {
    const Settings& settings;
    const FolderState& folders;
    RandomSource& random;
    const PictureDecoder& decoder;
    UserMessages& messages;
    SoundPlayer& sound;
    Sleeper& sleeper;
};

class WordGame : public QObject, private DragHost {
    Q_OBJECT
public:
    WordGame(QWidget* client, WordServices services, WordHost& host);

    WordTask& task() { return task_; }
    const TileTray& tray() const { return tray_; }
    WordScreen* screen() const { return screen_; }
    // Whether the word board is shown in its window (a word game is on).
    bool boardShown() const;
    // The board spells the word.
    bool boardDone() const { return round_.finished(); }

    // Chooses the next picture and lays out its tiles; a picture that cannot
    // be shown is left out and named in the status line. False, after the
    // error box, when the folder has no picture for the word game left.
    bool SetUpWordTask();
    // Hides the board, its slots, the tiles, the picture and the labels.
    void hideControls();
    void SendAllHome();
    // Lays the controls out for a play area ending at `playBottom`; tiles lying
    // on the board move with it.
    void place(int tabsWidth, int playBottom);

    // Speaks the word's parts one after another (armed by the game start).
    void TimerOzvTimer();
    // Speaks the word's parts after a short delay (TimerOzv); a failure is shown.
    void speakWordSoon() { timerOzv_.start(); }
    void Image2Click();
    void Image4Click();
    void BitBtn2Click();

    // Speaks the word's parts again, each to its end, each tile lit while
    // the board spells the word.
    void ReadAlong();
    // Lights the tile starting part n (1-based) on the board, or unlights it.
    void HighlightPart(int n, bool on);
    // Compares the board with the word: a finished word turns the board green
    // and is rewarded once; any other board is black again.
    void WordCheck(int number) override;
    // Ends the yellow highlight of a tile.
    void TimerYellowPanelTimer();
    // A tile is lit yellow and TimerYellowPanel will end it.
    bool tileHighlighted() const { return timerYellowPanel_.isActive(); }
    QTimer& doubleClickTimer() { return timerDClick_; }

    // The child's keys while the board is shown: a typed letter carries its
    // tile as a click move does (an unmatched one gives the "no" signal),
    // Backspace sends the tile put on the board last home, the arrows move a
    // focus frame over the tray and Enter (or Space) carries the framed
    // tile; on a finished word Enter means "Далее". True when the key was
    // taken; a key not taken changes nothing.
    bool keyPressed(const BoardKeyPress& key);
    // The tile the focus frame is on, 0 while it is hidden.
    int focusTile() const { return focusShown_ ? focusTile_ : 0; }
    int yellowTile() const { return YellowTile; }

private:
    // DragHost.
    void SpeakTile(const QString& text) override { speech_.SpeakTile(text); }
    void HighlightTile(int number) override;
    bool doubleClickOpen() const override { return timerDClick_.isActive(); }
    void openDoubleClick() override { timerDClick_.start(); }
    void closeDoubleClick() override { timerDClick_.stop(); }
    void setHandCursor(bool on) override;
    void tileMoved(int number) override;

    void light(int number, bool on);
    void carry(int number);
    void showFocus();
    // Shows the chosen picture; the failure text when it cannot be decoded.
    QString showPicture();
    // Runs a handler of the child's click; a failure is shown, never thrown.
    void guarded(const std::function<void()>& handler);

    WordServices sv_;
    WordHost& host_;
    WordTask task_;
    WordRound round_;
    TileTray tray_;
    WordSpeech speech_;
    WordScreen* screen_;
    TileDrag drag_;
    QTimer timerYellowPanel_;
    QTimer timerOzv_;
    QTimer timerDClick_;
    int YellowTile = 0;  // the tile lit by the last press, 0 for none
    PlacedOrder placed_;
    // The tiles of this word so far: those on the board now, the moves and
    // the tiles taken back from the board to the tray.
    QSet<int> onBoard_;
    int tilesMoved_ = 0;
    int tilesTakenBack_ = 0;
    BoardKeyFilter* keys_;
    int focusTile_ = 0;
    bool focusShown_ = false;
    bool tileHeld_ = false;  // a mouse button is down on a tile
    QStringList heldBack_;   // failures reported while a tile was held
    int tabsWidth_ = 0;
    int designBottom_ = 0;  // the play area's bottom in design pixels
};

}  // namespace zk
