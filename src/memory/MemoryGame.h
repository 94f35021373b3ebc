// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The turn rules of the memory game: what a click on a cell does, how two open
// cells are compared, shown and closed again, when the game ends and how the
// result meets the folder's record. The window shows the state through
// TurnView; each wait goes through the Sleeper and is drawn first.
#include <QString>
#include <optional>

#include "folders/FolderState.h"
#include "memory/Board.h"
#include "memory/Records.h"
#include "memory/Sounds.h"
#include "platform/SoundPlayer.h"
#include "settings/GridSize.h"
#include "settings/Settings.h"

namespace zk {

// The record of the child playing, when one is chosen: what it is after a
// finished game and whether the game beat it.
struct PlayerRecordResult {
    QString shown;
    bool newRecord = false;
};

// The folder's record for the size of the board, as the top bar shows it,
// read once when it changes; and whether this game has just beaten it.
struct FolderRecord {
    QString text = QStringLiteral("нет");
    std::optional<Record> parsed;  // none for "нет" and for a text that cannot be read
    bool beaten = false;
};

class TurnView {
public:
    virtual ~TurnView() = default;
    virtual void updateRecordGauge() = 0;
    // The enlarged picture shows cell k's picture.
    virtual void showBig(int cell) = 0;
    virtual void hideBig() = 0;
    // The file name the enlarged picture shows while visible, else "".
    virtual QString bigPictureName() const = 0;
    virtual void setStatus(const QString& text) = 0;
    virtual void setPanel1(const QString& text) = 0;
    // Paints the board as it is now (a wait follows).
    virtual void drawNow() = 0;
    // The red frame marks `cell`; -1 erases it.
    virtual void setFramedCell(int cell) = 0;
    // Found cells and clicks changed.
    virtual void showCounters() = 0;
    virtual void stopClock() = 0;
    // The hold of clicks while a sound cue plays to its end.
    virtual bool holdRunning() const = 0;
    virtual void startHold(int ms) = 0;
    // The record or its beaten mark changed.
    virtual void showRecord(const FolderRecord& record) = 0;
    virtual void errorBox(const QString& text) = 0;
    // A game was finished (`size` its grid). With a child chosen, the child's
    // own record is kept and returned: it is shown and announced in place of
    // the folder's, which the folder keeps as the best of everyone. Nothing
    // without a child.
    virtual std::optional<PlayerRecordResult> playerFinished(const GridSize& size, int clicks, int seconds)
    {
        (void)size, (void)clicks, (void)seconds;
        return std::nullopt;
    }
};

class MemoryGame {
public:
    MemoryGame(Board& board, const Settings& settings, const FolderState& folders, SoundPlayer& player,
               MemorySounds& sounds, Sleeper& sleeper, TurnView& view)
        : b_(board), s_(settings), folders_(folders), player_(player), sounds_(sounds), sleeper_(sleeper),
          view_(view) {}

    // A click on cell k (its cover, or its picture when the cover is hidden).
    // May throw Failure from an unparsable wait setting.
    void Image1Click(int k);
    // The pointer moved over cell k's visible picture.
    void PictureHovered(int k);

    const FolderRecord& record() const { return record_; }
    // The record loaded for the board's size ("нет" when there is none); the
    // beaten mark stays as it is.
    void setRecordText(const QString& text);
    // A new game: the record is not beaten.
    void clearBeaten();

    // Whether cells are small enough to be shown large beside the board.
    bool enlarges() const { return s_.ShowSmallCellBig && b_.Cells > 24; }

private:
    void wait(int ms);
    void resolveMatch(int k);
    void resolveMiss(int k, bool openingSignal);
    // Keeps the better of the stored record of the board's size and this
    // game's result; a write that fails is shown in an error box.
    void evaluateRecord();
    // Shows `text` as the record after a finished game, marked beaten when
    // `beaten` (a mark already there stays).
    void showFinishedRecord(const QString& text, bool beaten);

    Board& b_;
    const Settings& s_;
    const FolderState& folders_;
    SoundPlayer& player_;
    MemorySounds& sounds_;
    Sleeper& sleeper_;
    TurnView& view_;
    FolderRecord record_;
};

}  // namespace zk
