// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word/ui/WordGame.h"

#include <QPushButton>
#include <utility>

#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/ui/BoardKeyFilter.h"
#include "platform/ui/UserMessages.h"
#include "platform/ui/WaitCursor.h"
#include "word/TileMoves.h"

namespace zk {

WordGame::WordGame(QWidget* client, WordServices services, WordHost& host)
    : QObject(client), sv_(services), host_(host),
      speech_(sv_.settings, sv_.folders, sv_.sound, sv_.sleeper),
      screen_(new WordScreen(client, tray_.layout())),
      drag_(tray_, sv_.settings, task_.TaskWord, *this)
{
    // The highlight set by HighlightTile lasts one second before TimerYellowPanelTimer clears it.
    timerYellowPanel_.setInterval(1000);
    timerYellowPanel_.setSingleShot(true);
    // After 300 ms the word's parts are spoken by TimerOzvTimer.
    timerOzv_.setInterval(300);
    timerOzv_.setSingleShot(true);
    timerDClick_.setInterval(300);
    timerDClick_.setSingleShot(true);
    connect(&timerYellowPanel_, &QTimer::timeout, this, &WordGame::TimerYellowPanelTimer);
    connect(&timerOzv_, &QTimer::timeout, this, [this] { guarded([this] { TimerOzvTimer(); }); });
    speech_.reportFailuresTo([this](const QString& text) {
        // A box would take the mouse from the tile the child holds.
        if (tileHeld_)
            heldBack_ << text;
        else
            sv_.messages.notice(text);
    });
    connect(screen_, &WordScreen::pressed, this, [this](int n, LetterPanel* p, Qt::MouseButton b, QPoint at) {
        // Set before the press is handled, so a failure reported during the press is held back
        // rather than shown in a box.
        tileHeld_ = true;
        // The pressed panel's index: 0 for the tile's first letter panel, 1 for the other.
        guarded([&] { drag_.press(n, p == screen_->tileView(n)->letter(0) ? 0 : 1, b == Qt::LeftButton, at); });
    });
    connect(screen_, &WordScreen::moved, this,
            [this](int n, LetterPanel*, QPoint at) { guarded([&] { drag_.move(n, at); }); });
    connect(screen_, &WordScreen::released, this, [this](int n, LetterPanel* p, Qt::MouseButton b, QPoint) {
        guarded([&] { drag_.release(n, p == screen_->tileView(n)->letter(0) ? 0 : 1, b == Qt::LeftButton); });
        tileHeld_ = false;
        // The held texts are taken and the list emptied in one step, then shown only once the tile
        // is let go.
        const QStringList texts = std::exchange(heldBack_, {});
        for (const QString& text : texts)
            sv_.messages.notice(text);
    });
    connect(screen_, &WordScreen::pictureClicked, this, [this] { guarded([this] { Image2Click(); }); });
    connect(screen_, &WordScreen::wordFileClicked, this, [this] { guarded([this] { Image4Click(); }); });
    connect(screen_->replayButton(), &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(screen_->nextButton(), &QPushButton::clicked, this, [this] { host_.startGame(); });

    keys_ = new BoardKeyFilter(screen_->board());
    // Keys are taken only while the board is visible, so the filter is idle outside the word game.
    keys_->active = [this] { return screen_->board()->isVisible(); };
    keys_->onKey = [this](const BoardKeyPress& key) {
        bool taken = false;
        guarded([&] { taken = keyPressed(key); });
        return taken;
    };
    // Using the mouse hides the keyboard frame until the next arrow or Enter brings it back.
    keys_->onMouse = [this] {
        focusShown_ = false;
        screen_->setFocusTile(0);
    };
}

// A Failure from any handler becomes an error box instead of leaving the signal's slot; other
// exceptions are not caught here.
void WordGame::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Failure& f) {
        sv_.messages.errorBox(f.message());
    }
}

void WordGame::hideControls()
{
    tray_.hideAll();
    screen_->hideAll();
}

void WordGame::SendAllHome()
{
    tray_.SendAllHome();
    screen_->showTiles(tray_);
}

void WordGame::place(int tabsWidth, int playBottom)
{
    const int clientWidth = static_cast<QWidget*>(screen_->parent())->width();
    const WordScale scale = tray_.layout().scaleFor(tabsWidth, clientWidth, playBottom);
    tabsWidth_ = tabsWidth;
    // Kept so that showPicture can place the screen again with the same scale and bottom.
    designBottom_ = scale.toDesignY(playBottom);
    const QRect old = tray_.board();
    const QRect now = tray_.layout().boardRect(designBottom_);
    // An invalid old board means first placement; otherwise tiles lying on the board move by the
    // board's shift so they stay in their slots.
    if (old.isValid() && old != now)
        tray_.moveBoardTiles(old, now.topLeft() - old.topLeft());
    tray_.setBoard(now);
    screen_->place(tray_, scale, tabsWidth, designBottom_);
    screen_->showTiles(tray_);
}

bool WordGame::SetUpWordTask()
{
    const Settings& s = sv_.settings;
    // A new word: each failing recording is reported once again.
    speech_.forgetFailures();
    host_.setStatus(QString());
    host_.clearMemoryDisplay();
    host_.setPanel1(QString());
    screen_->title()->show();
    round_.start();
    screen_->showFinished(false, false);

    focusShown_ = false;
    focusTile_ = 0;
    screen_->setFocusTile(0);
    placed_.clear();
    onBoard_.clear();
    tilesMoved_ = tilesTakenBack_ = 0;

    // A picture that cannot be shown is left out and named; the next one
    // is tried, until the list runs out.
    QStringList leftOut;
    WordSetUp set;
    // Each picture that fails to show is left out of the task's list, so SetUp draws another; the
    // loop ends when one shows or none is left.
    for (;;) {
        set = task_.SetUp(s, sv_.folders, sv_.random);
        if (set.restartProgress)
            host_.ProgressRestart();
        if (!set.ok) {
            // The skipped pictures are named in the status line even when the set-up fails.
            host_.setStatus(leftOut.join(QStringLiteral("; ")));
            sv_.messages.messageBox(QStringLiteral("ОШИБКА !!!"), set.error);
            return false;
        }
        const QString failure = showPicture();
        if (failure.isEmpty())
            break;
        leftOut << failure + QStringLiteral(" — рисунок пропущен");
        task_.LeaveOut(sv_.folders);
    }

    screen_->board()->show();
    // Example: with the hint on, "кот" shows slots 1..3; with it off, all 12.
    const int visible = VisibleSlots(s.DivineWordPromp, int(task_.TaskWord.size()));
    for (int k = 1; k <= WordLayout::SlotCount; ++k)
        screen_->slot(k)->setVisible(k <= visible);
    screen_->instruction()->show();
    // Tiles go home and the slots are emptied before the new texts are put on the tiles.
    tray_.SendAllHome();
    tray_.clearSlots();
    for (int n = 1; n <= WordLayout::TileCount; ++n)
        tray_.PutTileText(n, set.tileText[n - 1]);
    screen_->showTiles(tray_);
    host_.setStatus(leftOut.join(QStringLiteral("; ")));
    return true;
}

QString WordGame::showPicture()
{
    QLabel* pic = screen_->picture();
    pic->hide();
    // Placed first so the picture label has its final size, which sets the size the image is
    // decoded to.
    screen_->place(tray_, screen_->scale(), tabsWidth_, designBottom_);
    // The folder as the disk spells it: the name is in the tiles' letter case.
    QString path = files::resolveFile(files::join(sv_.folders.GameFolder, task_.CurrentPictureFile));
    if (path.isEmpty())
        path = files::join(sv_.folders.GameFolder, task_.CurrentPictureFile);
    // Decoding at the label's size times the device pixel ratio gives an image sharp on
    // high-density screens.
    const DecodedPicture p = sv_.decoder.decode(path, pic->size() * pic->devicePixelRatioF());
    if (!p.ok())
        return PictureFailureText(path, p.error);
    screen_->setPicture(p.image);
    pic->show();
    return QString();
}

void WordGame::TimerOzvTimer()
{
    WaitCursor wait;
    speech_.SpeakParts(task_.WordParts);
}

void WordGame::Image2Click()
{
    const Settings& s = sv_.settings;
    if (!s.DivineWord)
        return;
    const bool done = round_.finished();
    if (done)
        host_.setPanel1(task_.WordFileBase);
    // Read-along needs the voice mode and either sound on the picture or a finished word; the
    // recording, when on, plays to its end first.
    if (s.SoundCell == SoundCellMode::VoiceCell && (s.DivineSoundPicture || done)) {
        WaitCursor wait;
        if (s.DivineSoundFile)
            speech_.PlayWordFile(task_.WordFileBase, true);
        ReadAlong();
    } else if (done && s.DivineSoundFile) {
        speech_.PlayWordFile(task_.WordFileBase, false);
    }
}

void WordGame::Image4Click()
{
    if (sv_.settings.DivineSoundFile && round_.finished())
        speech_.PlayWordFile(task_.WordFileBase, false);
}

void WordGame::BitBtn2Click()
{
    task_.ReplayWord = true;
    host_.startGame();
}

void WordGame::ReadAlong()
{
    speech_.SpeakParts(task_.WordParts, [this](int i, bool on) {
        // Checked before and after each part, so the highlight follows the board as it stands at
        // that moment.
        if (BoardWord(tray_) == task_.TaskWord)
            HighlightPart(i, on);
    });
}

void WordGame::HighlightPart(int n, bool on)
{
    const int number = TileOfPart(tray_, task_.WordParts, n);
    if (number == 0)
        return;
    light(number, on);
    // repaint paints at once, which matters while the speech's waits hold the thread.
    screen_->tileView(number)->repaint();
}

void WordGame::light(int number, bool on)
{
    tray_.tile(number).yellow = on;
    screen_->tileView(number)->show(tray_.tile(number), screen_->scale());
}

void WordGame::HighlightTile(int number)
{
    // Another tile's running highlight is switched off before the new one starts; the same tile
    // simply stays lit.
    if (timerYellowPanel_.isActive()) {
        timerYellowPanel_.stop();
        if (YellowTile != 0 && YellowTile != number)
            light(YellowTile, false);
    }
    timerYellowPanel_.stop();
    YellowTile = number;
    light(number, true);
    timerYellowPanel_.start();
    screen_->tileView(number)->repaint();
}

void WordGame::TimerYellowPanelTimer()
{
    // Stopped here too because WordCheck also calls this directly to end a running highlight.
    timerYellowPanel_.stop();
    if (YellowTile == 0)
        return;
    light(YellowTile, false);
    screen_->tileView(YellowTile)->repaint();
    YellowTile = 0;
}

void WordGame::setHandCursor(bool on)
{
    QWidget* client = static_cast<QWidget*>(screen_->parent());
    if (on)
        client->setCursor(Qt::PointingHandCursor);
    else
        client->unsetCursor();
}

void WordGame::tileMoved(int number) { screen_->showTile(tray_, number); }

bool WordGame::keyPressed(const BoardKeyPress& key)
{
    switch (key.key) {
    case BoardKey::Character: {
        // 0 means no tile in the tray starts with the typed letters, which gives the "no" signal.
        const int n = TileForLetters(tray_, task_.TaskWord, LettersOfKey(key.text));
        if (n == 0)
            speech_.SignalNo();
        else
            carry(n);
        break;
    }
    case BoardKey::Backspace:
        // The tile placed last goes back; 0 means none is on the board.
        if (const int n = placed_.last(tray_))
            drag_.takeBack(n);
        break;
    case BoardKey::Enter:
        // On a finished word Enter acts as the button "Далее".
        if (round_.finished()) {
            screen_->nextButton()->click();
            return true;
        }
        if (!focusShown_ || !InTray(tray_, focusTile_))
            showFocus();  // the first key only shows the frame
        else
            carry(focusTile_);
        break;
    case BoardKey::Left:
    case BoardKey::Right:
    case BoardKey::Up:
    case BoardKey::Down:
    case BoardKey::Home:
    case BoardKey::End:
        if (!focusShown_)
            showFocus();
        else
            focusTile_ = TrayStep(tray_, focusTile_, key.key);
        break;
    default:
        return false;
    }
    // The frame stays on a tile of the tray.
    if (focusShown_ && !InTray(tray_, focusTile_))
        focusTile_ = TrayStep(tray_, 0, BoardKey::Home);
    screen_->setFocusTile(focusShown_ ? focusTile_ : 0);
    return true;
}

void WordGame::showFocus()
{
    focusShown_ = true;
    if (!InTray(tray_, focusTile_))
        focusTile_ = TrayStep(tray_, 0, BoardKey::Home);
}

void WordGame::carry(int number)
{
    // The frame moves on to the next tile when the framed one leaves the tray.
    const int next = focusTile_ == number ? TrayStep(tray_, number, BoardKey::Right) : focusTile_;
    drag_.carry(number);
    if (focusTile_ == number && !InTray(tray_, number))
        focusTile_ = next;
}

void WordGame::WordCheck(int number)
{
    const Settings& s = sv_.settings;
    placed_.released(tray_, number);
    // A tile dropped back home from the tray is no move; one that left the
    // board for the tray was taken back.
    const bool wasOnBoard = onBoard_.contains(number), nowInTray = InTray(tray_, number);
    // Example: tray to board counts one move; board to tray counts a move and a take-back; a tile
    // dropped back into the tray counts nothing.
    if (wasOnBoard || !nowInTray)
        ++tilesMoved_;
    if (wasOnBoard && nowInTray)
        ++tilesTakenBack_;
    if (nowInTray)
        onBoard_.remove(number);
    else
        onBoard_.insert(number);
    const WordRound::Check check = round_.check(BoardWord(tray_), task_.TaskWord);
    // The board still spells the word after a move that changed nothing in it, so it is rewarded
    // only once.
    if (check == WordRound::Check::StillDone)
        return;  // rewarded once per completion
    if (check == WordRound::Check::Finished)
        host_.wordFinished(task_.TaskWord, tilesMoved_, tilesTakenBack_);
    // Updates the green and the buttons on both a finish and an undoing of one.
    screen_->showFinished(round_.finished(), s.DivineSoundFile);
    if (check == WordRound::Check::Unfinished) {
        screen_->board()->repaint();
        return;
    }
    screen_->tileView(number)->repaint();
    screen_->board()->repaint();
    if (s.DivineSoundFile)
        speech_.PlayWordFile(task_.WordFileBase, true);
    const bool voice = s.SoundCell == SoundCellMode::VoiceCell;
    if (s.DivineWord && voice) {
        WaitCursor wait;
        // The word's recording ends before the read-along starts, and any one-second highlight is
        // cleared so only the parts are lit.
        sv_.sound.WaitWhilePlaying();
        if (timerYellowPanel_.isActive())
            TimerYellowPanelTimer();
        ReadAlong();
    }
    if (s.Compliment && voice)
        host_.praise();
}

bool WordGame::boardShown() const
{
    // Visible within its window, whether or not the window itself is shown yet.
    return screen_->board()->isVisibleTo(screen_->board()->window());
}

}  // namespace zk
