#include "word/ui/WordGame.h"

#include <QPushButton>

#include "app/UserMessages.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/media/PictureBatch.h"
#include "platform/ui/WaitCursor.h"

namespace zk {

WordGame::WordGame(QWidget* client, WordServices services, WordHost& host)
    : QObject(client), sv_(services), host_(host),
      speech_(sv_.settings, sv_.folders, sv_.sound, sv_.sleeper),
      screen_(new WordScreen(client, tray_.layout()))
{
    connect(screen_, &WordScreen::pictureClicked, this, [this] { guarded([this] { Image2Click(); }); });
    connect(screen_, &WordScreen::wordFileClicked, this, [this] { guarded([this] { Image4Click(); }); });
    connect(screen_->replayButton(), &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(screen_->nextButton(), &QPushButton::clicked, this, [this] { host_.startGame(); });
}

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
    tabsWidth_ = tabsWidth;
    playBottom_ = playBottom;
    const QRect old = tray_.board();
    const QRect now = tray_.layout().boardRect(playBottom);
    if (old.isValid() && old != now)
        tray_.moveBoardTiles(old, now.topLeft() - old.topLeft());
    tray_.setBoard(now);
    screen_->place(tray_, tabsWidth, playBottom);
    screen_->showTiles(tray_);
}

void WordGame::SetUpWordTask()
{
    const Settings& s = sv_.settings;
    host_.setStatus(QString());
    host_.clearMemoryDisplay();
    host_.setPanel1(QString());
    screen_->title()->show();
    screen_->setBoardDone(false);
    screen_->nextButton()->hide();
    screen_->replayButton()->hide();
    screen_->wordFileButton()->hide();

    const WordSetUp set = task_.SetUp(s, sv_.folders, sv_.random);
    if (set.restartProgress)
        host_.ProgressRestart();
    if (!set.ok) {
        sv_.messages.messageBox(QStringLiteral("ОШИБКА !!!"), set.error);
        return;
    }

    showPicture();

    screen_->board()->show();
    const int visible = VisibleSlots(s.DivineWordPromp, int(task_.TaskWord.size()));
    for (int k = 1; k <= WordLayout::SlotCount; ++k)
        screen_->slot(k)->setVisible(k <= visible);
    screen_->instruction()->show();
    tray_.SendAllHome();
    tray_.clearSlots();
    for (int n = 1; n <= WordLayout::TileCount; ++n)
        tray_.PutTileText(n, set.tileText[n - 1]);
    screen_->showTiles(tray_);
}

void WordGame::showPicture()
{
    QLabel* pic = screen_->picture();
    pic->hide();
    screen_->place(tray_, tabsWidth_, playBottom_);
    // The folder as the disk spells it: the name is in the tiles' letter case.
    QString path = files::resolveFile(files::join(sv_.folders.GameFolder, task_.CurrentPictureFile));
    if (path.isEmpty())
        path = files::join(sv_.folders.GameFolder, task_.CurrentPictureFile);
    const DecodedPicture p = sv_.decoder.decode(path, PictureBatch::formatOf(path), pic->size());
    if (!p.ok())
        throw Failure(PictureFailureText(path, p.error));
    screen_->setPicture(p.image);
    pic->show();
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
    const bool done = !screen_->replayButton()->isHidden();
    if (done)
        host_.setPanel1(task_.WordFileBase);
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
    if (sv_.settings.DivineSoundFile && !screen_->wordFileButton()->isHidden())
        speech_.PlayWordFile(task_.WordFileBase, false);
}

void WordGame::BitBtn2Click()
{
    task_.ReplayWord = true;
    host_.startGame();
}

void WordGame::ReadAlong()
{
    speech_.SpeakParts(task_.WordParts);
}

}  // namespace zk
