// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/ui/MemoryScreen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>

#include "memory/ShowableDeal.h"
#include "memory/ui/BoardView.h"
#include "memory/ui/EnlargedPicture.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/media/CardBack.h"
#include "platform/media/PictureBatch.h"
#include "platform/ui/BoardKeyFilter.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/LiveSleeper.h"
#include "platform/ui/UserMessages.h"
#include "platform/ui/WaitCursor.h"
#include "settings/GridSize.h"
#include "settings/SettingsStore.h"

namespace zk {

namespace {

// Decodes a deal's files together through a PictureBatch and keeps the
// pictures of the last batch for the board.
class BatchDeckDecoder final : public DeckDecoder {
public:
    BatchDeckDecoder(const PictureDecoder& decoder, PictureCache& cache, QSize atLeast)
        : decoder_(decoder), cache_(cache), atLeast_(atLeast) {}

    void decodeAll(const QStringList& paths) override
    {
        decoded_.clear();
        PictureBatch batch(decoder_, &cache_, paths, atLeast_);
        for (const QString& path : paths)
            if (!decoded_.contains(path))
                decoded_.insert(path, batch.take(path));
    }
    QString failureOf(const QString& path) const override
    {
        const DecodedPicture picture = decoded_.value(path);
        return picture.ok() ? QString() : PictureFailureText(path, picture.error);
    }
    // The picture of `path` decoded by the last batch.
    QImage image(const QString& path) const { return decoded_.value(path).image; }

private:
    const PictureDecoder& decoder_;
    PictureCache& cache_;
    QSize atLeast_;
    QHash<QString, DecodedPicture> decoded_;
};

}  // namespace

MemoryScreen::MemoryScreen(QWidget* client, QWidget* topBar, MemoryServices services, MemoryHost& host)
    : QObject(client),
      sv_(services),
      host_(host),
      sounds_(sv_.settings, sv_.folders, sv_.sound, sv_.random, sv_.sleeper),
      game_(board_, sv_.settings, sv_.folders, sv_.sound, sounds_, sv_.sleeper, *this)
{
    view_ = new BoardView(board_, client);
    buildLabels(topBar);

    timer1_.setSingleShot(true);
    timer2_.setInterval(1000);
    timer3_.setSingleShot(true);
    // Of the game's timers only these two fire during a wait: the clock only
    // counts and shows the child's time, and the hold only ends itself. The
    // others would start a second action in the middle of a turn (covering
    // the board, speaking); their timeouts come after the wait.
    LiveSleeper::runDuringWaits(timer2_);
    LiveSleeper::runDuringWaits(timer3_);
    connect(&timer1_, &QTimer::timeout, this, &MemoryScreen::showAllCovers);
    connect(&timer2_, &QTimer::timeout, this, &MemoryScreen::clockTick);
    connect(&timer3_, &QTimer::timeout, &timer3_, &QTimer::stop);
    connect(view_, &BoardView::cellPressed, this, &MemoryScreen::cellPressed);
    connect(view_, &BoardView::pictureHovered, this, [this](int k) { game_.PictureHovered(k); });
    // The keys play while a memory board is dealt; the word game has none.
    keys_ = new BoardKeyFilter(view_);
    keys_->active = [this] { return view_->isVisible() && !board_.cells.empty(); };
    keys_->onKey = [this](const BoardKeyPress& key) { return keyPressed(key); };
    keys_->onMouse = [this] {
        focus_.hide();
        view_->setFocusCell(-1);
    };
    sounds_.reportFailuresTo([this](const QString& text) { sv_.messages.notice(text); });
}

MemoryScreen::~MemoryScreen() = default;

void MemoryScreen::buildLabels(QWidget* topBar)
{
    struct LabelDef {
        int n;
        int x, y;
        const char* text;
    };
    const LabelDef defs[] = {
        {1, 6, 10, "Время:"},   {2, 154, 10, "Открыто: "}, {3, 217, 7, "0"}, {4, 297, 10, "Кликов:"},
        {5, 351, 7, "0"},       {6, 423, 10, "Текущий рекорд игры в папке: "}, {7, 624, 7, "нет"},
    };
    for (const LabelDef& d : defs) {
        auto* l = new QLabel(QString::fromUtf8(d.text), topBar);
        l->setObjectName(QStringLiteral("Label%1").arg(d.n));
        l->move(d.x, d.y);
        labels_[d.n] = l;
    }
    labels_[1]->setFont(sansFont(15));
    const QFont readout = serifFont(20, true);
    for (int n : {3, 5, 7})
        labels_[n]->setFont(readout);
    labels_[7]->setStyleSheet(QStringLiteral("color: navy"));
    for (int n : {3, 5})
        labels_[n]->setStyleSheet(QStringLiteral("color: black"));
    for (int n = 1; n <= 7; ++n)
        labels_[n]->adjustSize();
    labels_[6]->setFixedWidth(200);

    labelVr_ = new QLabel(QStringLiteral("00:00:00"), topBar);
    labelVr_->setObjectName(QStringLiteral("LabelVr"));
    labelVr_->setFont(readout);
    labelVr_->move(57, 7);
    labelVr_->adjustSize();

    // Shown over the record's caption when a record is beaten.
    labels_[8] = new QLabel(QStringLiteral("НОВЫЙ РЕКОРД"), topBar);
    labels_[8]->setObjectName(QStringLiteral("Label8"));
    labels_[8]->setFont(monoFont(27, true));
    labels_[8]->setStyleSheet(QStringLiteral("color: red"));
    labels_[8]->setAlignment(Qt::AlignCenter);
    labels_[8]->setGeometry(392, 3, 231, 31);
    labels_[8]->hide();
}

void MemoryScreen::setTopBarInset(int x)
{
    const int by = x - topBarInset_;
    if (by == 0)
        return;
    topBarInset_ = x;
    for (QLabel* l : labels_)
        if (l)
            l->move(l->x() + by, l->y());
    labelVr_->move(labelVr_->x() + by, labelVr_->y());
}

QTimer* MemoryScreen::timer(int n)
{
    switch (n) {
    case 1: return &timer1_;
    case 2: return &timer2_;
    case 3: return &timer3_;
    default: return nullptr;
    }
}

// The game start's steps.

void MemoryScreen::beginStart()
{
    showRecord(QStringLiteral("нет"));
    view_->setFrameVisible(true);
}

void MemoryScreen::endSignals()
{
    timer3_.stop();
    sounds_.forgetFailures();
}

void MemoryScreen::showLabelsFor(bool wordGame)
{
    if (wordGame) {
        showRecord(QStringLiteral("нет"));
        for (int n = 2; n <= 8; ++n)
            labels_[n]->hide();
    } else {
        for (int n = 2; n <= 7; ++n)
            labels_[n]->show();
    }
    game_.clearBeaten();
}

void MemoryScreen::resetCounters(const GridSize& size)
{
    timer1_.stop();
    board_.ElapsedSeconds = 0;
    timer2_.start();

    board_.GuessedCells = 0;
    board_.Clicks = 0;
    labels_[5]->setText(QStringLiteral("0"));
    labels_[3]->setText(QStringLiteral("0 из %1").arg(size.Cells()));
    labels_[3]->adjustSize();
    labels_[5]->adjustSize();

    if (board_.OpenCell >= 0)
        setFramedCell(-1);
}

void MemoryScreen::clearBoard(const GridSize& size)
{
    board_.cells.clear();
    view_->clearPictures();

    board_.Cells = size.Cells();
    board_.Columns = size.Columns;
    board_.Rows = size.Rows;
    board_.OpenCell = -1;
    board_.GuessedCells = 0;
    focus_.reset(board_.Rows, board_.Columns);
    view_->setFocusCell(-1);
}

bool MemoryScreen::dealBoard(int outerWidth, int stripHeight)
{
    const Settings& s = sv_.settings;
    QElapsedTimer clock;
    clock.start();

    const GeometryInput in = layoutInput(outerWidth, stripHeight, 6);
    const Geometry g = BoardGeometry(in);
    view_->setGeometryOfBoard(g);
    view_->setImage2Visible(false);
    lastLayoutWidth_ = in.W;
    lastLayoutStripHeight_ = in.SH;

    const QString gameFolder = sv_.folders.GameFolder;
    // The folder as the disk spells it, so that the cache knows its files.
    QString folder = files::resolveDir(gameFolder);
    if (folder.isEmpty())
        folder = gameFolder;
    const QString coverPath = files::resolveFile(files::join(folder, QStringLiteral("1.jpg")));

    // Every distinct file is decoded once, in parallel, at the size it is shown.
    BatchDeckDecoder decoder(sv_.decoder, pictureCache_, QSize(g.CS, g.CS) * view_->devicePixelRatioF());
    const ShowableDeal dealt = DealShowable(ListPictures(gameFolder), folder, coverPath, board_.Rows,
                                            board_.Columns, s.NoNearCell, sv_.random, decoder, leftOut_);
    if (!dealt.dealt) {
        host_.showStatus(dealt.notes.join(QStringLiteral("; ")), true);
        sv_.messages.messageBox(
            QStringLiteral("ОШИБКА !!!"),
            QStringLiteral("Файлов *.jpg (*.bmp) меньше двух в папке \"%1\"\n(не считать файл \"1.jpg\")")
                .arg(QDir::toNativeSeparators(gameFolder)));
        return false;
    }
    const Deal& deal = dealt.deal;
    const QImage cover = dealt.coverDecoded ? decoder.image(coverPath) : BuiltInCardBack(160);
    view_->setCover(cover);

    view_->setPicturesStretched(s.NoProportional);
    view_->setCoversStretched(s.NoProportional);
    const bool showFirst = s.ShowCellFirst;
    const int n = board_.Cells;
    QElapsedTimer sinceShown;
    for (int k = 0; k < n; ++k) {
        // The count is painted now and then: painting it for each of 396
        // cells would cost more than the cells themselves.
        const bool paintNow = !sinceShown.isValid() || sinceShown.elapsed() >= 40;
        host_.showStatus(QStringLiteral("Создание %1  из  %2").arg(k).arg(n), paintNow);
        if (paintNow)
            sinceShown.start();
        const QString name = deal.nameAt(k);
        if (!view_->hasPicture(name))
            view_->setPicture(name, decoder.image(files::join(folder, name)));
        board_.cells.push_back(Cell{name, showFirst, !showFirst});
    }
    view_->update();

    if (showFirst) {
        timer1_.setInterval(NumberOf(s, Key::ShowCellFirstSec) * 1000);
        timer1_.start();
    }
    view_->setImage2Visible(false);
    setStatus(dealt.notes.join(QStringLiteral("; ")));
    lastDealMs_ = clock.elapsed();
    return true;
}

void MemoryScreen::showAllCovers()
{
    for (Cell& c : board_.cells) {
        c.pictureVisible = false;
        c.coverVisible = true;
    }
    timer1_.stop();
    view_->setImage2Visible(false);
    view_->update();
}

// Layout.

GeometryInput MemoryScreen::layoutInput(int outerWidth, int stripHeight, int margin) const
{
    GeometryInput in;
    in.W = outerWidth;
    in.SH = stripHeight;
    in.m = margin;
    in.rows = board_.Rows;
    in.columns = board_.Columns;
    in.cells = board_.Cells;
    in.showSmallCellBig = sv_.settings.ShowSmallCellBig;
    return in;
}

void MemoryScreen::relayout(int outerWidth, int stripHeight, bool leavingFullScreen)
{
    if (outerWidth == lastLayoutWidth_ && stripHeight == lastLayoutStripHeight_ && !leavingFullScreen)
        return;
    WaitCursor wait;
    Geometry g = BoardGeometry(layoutInput(outerWidth, stripHeight, leavingFullScreen ? 56 : 6));
    // The enlarged picture's box follows only on large memory boards.
    if (board_.Cells <= 24 || sv_.settings.DivineWord)
        g.image2 = view_->boardGeometry().image2;
    view_->setGeometryOfBoard(g);
    lastLayoutWidth_ = outerWidth;
    lastLayoutStripHeight_ = stripHeight;
}

void MemoryScreen::place(int width, int height)
{
    view_->setGeometry(0, 0, width, height);
    view_->lower();
}

void MemoryScreen::setFreeLeft(int x) { view_->setFreeLeft(x); }

// Options, the word game's takeover and the end.

void MemoryScreen::settingChanged(Key key)
{
    const Settings& s = sv_.settings;
    switch (key) {
    case Key::NoProportional:
        view_->setPicturesStretched(s.NoProportional);
        break;
    case Key::ShowCellGuess:
        // Pictures lie under their covers, so this shows only the guessed ones.
        for (Cell& c : board_.cells)
            c.pictureVisible = s.ShowCellGuess;
        view_->update();
        break;
    case Key::FullSound1Yes:
    case Key::FullSound1No:
        timer3_.stop();
        break;
    case Key::SoundCell:
        if (s.SoundCell == SoundCellMode::NoSound) {
            if (sv_.sound.IsPlaying())
                sv_.sound.Stop();
            timer3_.stop();
        }
        break;
    default:
        break;
    }
}

void MemoryScreen::clearDisplay()
{
    // The enlarged picture of a large board would stand over the word game.
    view_->setImage2Visible(false);
    view_->setFrameVisible(false);
    labels_[3]->setText(QStringLiteral("0"));
    labels_[3]->adjustSize();
}

void MemoryScreen::end()
{
    timer1_.stop();
    timer2_.stop();
    board_.cells.clear();
    view_->clearPictures();
}

// The child's clicks and the clock.

void MemoryScreen::cellPressed(int k)
{
    try {
        game_.Image1Click(k);
    } catch (const Failure& f) {
        sv_.messages.errorBox(f.message());
    }
    view_->update();
}

bool MemoryScreen::keyPressed(const BoardKeyPress& key)
{
    if (key.key == BoardKey::Character || key.key == BoardKey::Backspace)
        return false;
    const int open = focus_.press(key.key);
    view_->setFocusCell(focus_.shown() ? focus_.cell() : -1);
    if (open >= 0)
        view_->pressCell(open);
    return true;
}

void MemoryScreen::holdClock(bool held)
{
    if (held) {
        clockHeld_ = timer2_.isActive();
        timer2_.stop();
    } else if (clockHeld_) {
        clockHeld_ = false;
        timer2_.start();
    }
}

void MemoryScreen::clockTick()
{
    const int s = ++board_.ElapsedSeconds;
    labelVr_->setText(ClockText(s));
    labelVr_->adjustSize();
    if (!sv_.settings.DivineWord)
        updateRecordGauge();
}

// TurnView.

void MemoryScreen::updateRecordGauge()
{
    host_.showProgressLook(recordGauge_.update(host_.progressLook(), game_.record().parsed, sv_.settings.DivineWord,
                                               board_.Clicks, board_.ElapsedSeconds));
}

void MemoryScreen::showBig(int cell)
{
    const QRect box = view_->boardGeometry().image2;
    if (!board_.built(cell) || box.width() <= 0) {
        bigName_ = board_.built(cell) ? board_.cells[cell].name : QString();
        view_->setImage2(QImage(), true);
        return;
    }
    const QString name = board_.cells[cell].name;
    bigName_ = name;
    view_->setImage2(EnlargedPicture(view_->picture(name), files::join(sv_.folders.GameFolder, name),
                                     box.size() * view_->devicePixelRatioF(), pictureCache_, sv_.decoder,
                                     view_->cover()),
                     true);
}

void MemoryScreen::hideBig() { view_->setImage2Visible(false); }

QString MemoryScreen::bigPictureName() const { return view_->image2Visible() ? bigName_ : QString(); }

void MemoryScreen::drawNow()
{
    view_->repaint();
    host_.paintPanel1();
}

void MemoryScreen::setFramedCell(int cell) { view_->setFramedCell(cell); }

void MemoryScreen::showCounters()
{
    labels_[3]->setText(
        QStringLiteral("%1 из %2").arg(board_.GuessedCells).arg(sv_.store.CurrentGridSize().Cells()));
    labels_[5]->setText(QString::number(board_.Clicks));
    labels_[3]->adjustSize();
    labels_[5]->adjustSize();
}

void MemoryScreen::startHold(int ms)
{
    timer3_.setInterval(std::max(0, ms));
    timer3_.start();
}

void MemoryScreen::showRecord(const FolderRecord& record)
{
    labels_[7]->setText(record.text);
    labels_[7]->adjustSize();
    labels_[8]->setVisible(record.beaten);
}

void MemoryScreen::errorBox(const QString& text) { sv_.messages.errorBox(text); }

}  // namespace zk
