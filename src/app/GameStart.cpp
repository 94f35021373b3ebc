// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/GameStart.h"

#include <QAction>
#include <algorithm>
#include <QLabel>

#include "app/WindowCommands.h"
#include "children/ChildSession.h"
#include "folders/FolderState.h"
#include "folders/ui/FolderNavigator.h"
#include "platform/Failure.h"
#include "platform/SoundPlayer.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/UserMessages.h"
#include "platform/ui/WaitCursor.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "word/Progress.h"

namespace zk {

namespace {
// The word game's line: red words on grey.
constexpr Rgb kWordFore = GaugeRed;
constexpr Rgb kWordBack = GaugeGrey;
}  // namespace

// Only references are kept; window_, memory_ and word_ stay unset until setParts, so no other
// method may run before it.
GameStart::GameStart(const Settings& settings, FolderState& folders, SettingsStore& store, SoundPlayer& sound,
                     UserMessages& messages)
    : settings_(settings), folders_(folders), store_(store), sound_(sound), messages_(messages)
{
}

void GameStart::setParts(StartWindow window, MemoryScreen& memory, WordGame& word)
{
    window_.emplace(std::move(window));
    memory_ = &memory;
    word_ = &word;
    // The gauge gets its colours and numbers from progress_ as soon as the window exists.
    showProgressLook(progress_);
}

bool GameStart::ActionRunExecute()
{
    bool ok = false;
    try {
        // A Failure thrown anywhere in run leaves the result false.
        ok = run();
    } catch (const Failure& f) {
        // Nothing of the last game stays playable: its record would go into
        // the new folder's settings.
        memory_->end();
        word_->hideControls();
        messages_.errorBox(f.message());
    }
    // Runs after success and failure alike, so a notice from loading the settings still reaches
    // the status line.
    showSettingsNotice();
    return ok;
}

void GameStart::showSettingsNotice()
{
    const QString notice = store_.takeNotice();
    if (notice.isEmpty())
        return;
    const QString now = window_->status.text();
    // The notice is added after any status text, separated by "; ", so neither hides the other.
    setStatus(now.isEmpty() ? notice : now + QStringLiteral("; ") + notice);
}

bool GameStart::run()
{
    // What the last game left on the window goes.
    if (word_->tileHighlighted())
        word_->TimerYellowPanelTimer();
    window_->navigator.hidePreview();
    // This runs before the new folder's settings are loaded, so the line length it reads comes
    // from the settings in force until now.
    ProgressStep();
    memory_->beginStart();
    window_->panel1.clear();
    word_->hideControls();

    // The folder must change before LoadSettings, so the settings loaded are the new folder's.
    takeFolder();

    if (sound_.IsPlaying())
        sound_.Stop();
    memory_->endCueHold();

    // The folder's own settings decide the game.
    store_.LoadSettings();
    const bool wordGame = settings_.DivineWord;
    if (wordGame)
        window_->commands.menu().item(MenuItem::Run)->setVisible(!settings_.LockRunGame);
    memory_->showLabelsFor(wordGame);
    if (wordGame)
        window_->setMinimumOuterSize(1024, 692);
    else
        window_->setMinimumOuterSize(300, 300);

    const GridSize& size = store_.CurrentGridSize();
    memory_->resetCounters(size);
    if (!wordGame)
        showChildRecord();

    // The busy cursor lasts until run returns; the repaint shows the emptied window before the
    // long board work.
    WaitCursor wait;
    window_->repaint();
    memory_->clearBoard(size);

    if (wordGame) {
        // Without a word nothing is spoken (the last word's parts are gone).
        if (!word_->SetUpWordTask())
            return false;
        if (settings_.DivineSoundFirstPicture && settings_.SoundCell == SoundCellMode::VoiceCell)
            word_->speakWordSoon();
        return true;
    }
    return memory_->dealBoard(window_->outerWidth(), window_->stripHeight());
}

void GameStart::takeFolder()
{
    // An empty PendingFolder leaves GameFolder as it was, so the same folder is played again.
    if (!folders_.PendingFolder.isEmpty()) {
        folders_.GameFolder = folders_.PendingFolder;
        folders_.PendingFolder.clear();
    }
    window_->navigator.markCurrentFolder();
    window_->commands.menu().setFolderCaption(folders_.GameFolder);
}

// The child playing.

void GameStart::showChildRecord()
{
    if (!children_)
        return;
    if (const std::optional<QString> record = children_->recordText(folders_.GameFolder, store_.CurrentGridSize().RecordKey()))
        memory_->showRecord(*record);
}

std::optional<PlayerRecordResult> GameStart::playerFinished(const GridSize& size, int clicks, int seconds)
{
    if (!children_)
        return std::nullopt;
    const std::optional<ChildRecordOutcome> outcome =
        children_->memoryFinished(folders_.GameFolder, size.Rows, size.Columns, size.RecordKey(), clicks, seconds);
    // Trouble is shown even when there is no outcome to return.
    const QString trouble = children_->takeTrouble();
    if (!trouble.isEmpty())
        messages_.errorBox(trouble);
    if (!outcome)
        return std::nullopt;
    return PlayerRecordResult{outcome->shown, outcome->newRecord};
}

void GameStart::wordFinished(const QString& word, int tilesMoved, int tilesTakenBack)
{
    if (!children_)
        return;
    // The clock counts in the word game too, from the word's start.
    children_->wordFinished(folders_.GameFolder, word, memory_->board().ElapsedSeconds, tilesMoved, tilesTakenBack);
    const QString trouble = children_->takeTrouble();
    if (!trouble.isEmpty())
        messages_.errorBox(trouble);
}

// The progress line.

void GameStart::showProgressLook(const GaugeLook& look)
{
    // The line's own rules: a maximum of 0 leaves the one before, and the
    // progress stays within 0 .. maximum (a negative maximum throws Failure).
    GaugeLook next = look;
    // Example: a maximum of 0 after a line of 9 keeps 9, and a progress of 12 is then clamped to
    // 9.
    if (next.maximum == 0)
        next.maximum = progress_.maximum;
    next.progress = std::clamp(next.progress, 0, next.maximum);
    Gauge& gauge = window_->progress;
    // setMaximum comes before progress_ is assigned, so a maximum the gauge refuses leaves
    // progress_ as it was.
    gauge.setMaximum(next.maximum);
    progress_ = next;
    gauge.setForeColor(QColor(next.fore.r, next.fore.g, next.fore.b));
    gauge.setBackColor(QColor(next.back.r, next.back.g, next.back.b));
    gauge.setProgress(next.progress);
}

void GameStart::fitProgressToColorLine()
{
    GaugeLook look = progress_;
    // A LenColorLine of 5 gives a maximum of 6; the progress is kept, lowered to 6 if it was past
    // it.
    look.maximum = NumberOf(settings_, Key::LenColorLine) + 1;
    look.progress = std::min(look.progress, look.maximum);
    showProgressLook(look);
}

void GameStart::ProgressRestart()
{
    GaugeLook look = progress_;
    look.maximum = NumberOf(settings_, Key::LenColorLine) + 1;
    look.progress = 0;
    look.fore = kWordFore;
    look.back = kWordBack;
    showProgressLook(look);
}

void GameStart::ProgressStep()
{
    GaugeLook look = progress_;
    look.fore = kWordFore;
    look.back = kWordBack;
    look.maximum = NumberOf(settings_, Key::LenColorLine) + 1;
    // The line passed has its maximum and a progress no greater than it; ReplayWord goes along
    // with them.
    const ProgressLine line =
        ProgressAfterStart({look.maximum, std::min(look.progress, look.maximum)}, look.maximum,
                           word_->task().ReplayWord);
    look.progress = line.progress;
    showProgressLook(look);
    if (!ReleasesLocks(line, settings_.UnLockAll))
        return;
    // The menu is unlocked, full screen left and the folder strip shown only when ReleasesLocks
    // allows it for this line and UnLockAll.
    window_->commands.unlockMenu();
    window_->commands.leaveFullScreen();
    window_->commands.showFolderStrip();
}

// The window's lines the games write to.

void GameStart::showStatus(const QString& text, bool paintNow)
{
    window_->status.setText(text);
    // Long steps keep the event loop busy; paint the text now.
    if (paintNow)
        window_->status.repaint();
}

// Without a repaint; paintPanel1 paints the panel at once when a long step blocks the event loop.
void GameStart::setPanel1(const QString& text) { window_->panel1.setText(text); }

void GameStart::paintPanel1() { window_->panel1.repaint(); }

}  // namespace zk
