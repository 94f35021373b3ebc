// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/ui/MemoryScreen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <array>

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

// How long the window's thread blocks at a time while a deal's pictures are
// decoded; between two such slices it paints, ticks the clock and answers.
constexpr int kDealSliceMs = 15;

// Decodes a deal's files together through a PictureBatch on other threads
// and keeps the pictures of the last batch for the board. The window's
// thread never blocks for the whole batch: it waits a slice at a time and
// lives in between through the sleeper (which holds the child's clicks until
// the board is dealt), so that pictures still on their way to the thumbnail
// store cost time, never a frozen window. It stops waiting when the program
// ends.
class BatchDeckDecoder final : public DeckDecoder {
public:
    BatchDeckDecoder(const PictureDecoder& decoder, PictureCache& cache, QSize atLeast, Sleeper& sleeper)
        : decoder_(decoder), cache_(cache), atLeast_(atLeast), sleeper_(sleeper) {}

    void decodeAll(const QStringList& paths) override
    {
        decoded_.clear();
        if (stopped_)
            return;
        PictureBatch batch(decoder_, &cache_, paths, atLeast_);
        while (!batch.waitAll(kDealSliceMs)) {
            if (sleeper_.ending()) {
                stopped_ = true;  // the batch drops what has not begun
                return;
            }
            sleeper_.sleep(kDealSliceMs);
        }
        for (const QString& path : paths)
            if (!decoded_.contains(path))
                decoded_.insert(path, batch.take(path));
    }
    QString failureOf(const QString& path) const override
    {
        const DecodedPicture picture = decoded_.value(path);
        return picture.ok() ? QString() : PictureFailureText(path, picture.error);
    }
    bool stopped() const override { return stopped_; }
    // The picture of `path` decoded by the last batch.
    QImage image(const QString& path) const { return decoded_.value(path).image; }

private:
    const PictureDecoder& decoder_;
    PictureCache& cache_;
    QSize atLeast_;
    Sleeper& sleeper_;
    QHash<QString, DecodedPicture> decoded_;
    bool stopped_ = false;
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
    // Made in this order, which is also the order they are drawn in.
    const auto make = [topBar](const char* name, int x, int y, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), topBar);
        l->setObjectName(QString::fromLatin1(name));
        l->move(x, y);
        return l;
    };
    TopBarLabels& t = top_;
    t.timeCaption = make("Label1", 6, 10, "Время:");
    t.foundCaption = make("Label2", 154, 10, "Открыто: ");
    t.foundCount = make("Label3", 217, 7, "0");
    t.clicksCaption = make("Label4", 297, 10, "Кликов:");
    t.clicksCount = make("Label5", 351, 7, "0");
    t.recordCaption = make("Label6", 423, 10, "Текущий рекорд игры в папке: ");
    t.record = make("Label7", 624, 7, "нет");
    t.timeCaption->setFont(sansFont(15));
    const QFont readout = serifFont(20, true);
    for (QLabel* l : {t.foundCount, t.clicksCount, t.record})
        l->setFont(readout);
    t.record->setStyleSheet(QStringLiteral("color: navy"));
    for (QLabel* l : {t.foundCount, t.clicksCount})
        l->setStyleSheet(QStringLiteral("color: black"));
    for (QLabel* l : {t.timeCaption, t.foundCaption, t.foundCount, t.clicksCaption, t.clicksCount, t.recordCaption,
                      t.record})
        l->adjustSize();
    t.recordCaption->setFixedWidth(200);

    t.clock = new QLabel(QStringLiteral("00:00:00"), topBar);
    t.clock->setObjectName(QStringLiteral("LabelVr"));
    t.clock->setFont(readout);
    t.clock->move(57, 7);
    t.clock->adjustSize();

    // Shown over the record's caption when a record is beaten.
    t.newRecord = new QLabel(QStringLiteral("НОВЫЙ РЕКОРД"), topBar);
    t.newRecord->setObjectName(QStringLiteral("Label8"));
    t.newRecord->setFont(monoFont(27, true));
    t.newRecord->setStyleSheet(QStringLiteral("color: red"));
    t.newRecord->setAlignment(Qt::AlignCenter);
    t.newRecord->setGeometry(392, 3, 231, 31);
    t.newRecord->hide();
}

QLabel* MemoryScreen::label(int n) const
{
    const std::array<QLabel*, 9> byNumber{nullptr,          top_.timeCaption, top_.foundCaption,
                                          top_.foundCount,  top_.clicksCaption, top_.clicksCount,
                                          top_.recordCaption, top_.record,    top_.newRecord};
    return n >= 1 && n <= 8 ? byNumber[size_t(n)] : nullptr;
}

void MemoryScreen::setTopBarInset(int x)
{
    const int by = x - topBarInset_;
    if (by == 0)
        return;
    topBarInset_ = x;
    for (QLabel* l : {top_.timeCaption, top_.foundCaption, top_.foundCount, top_.clicksCaption, top_.clicksCount,
                      top_.recordCaption, top_.record, top_.newRecord, top_.clock})
        l->move(l->x() + by, l->y());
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

void MemoryScreen::endCueHold()
{
    timer3_.stop();
    sounds_.forgetFailures();
}

void MemoryScreen::showLabelsFor(bool wordGame)
{
    const TopBarLabels& t = top_;
    const std::array counters{t.foundCaption, t.foundCount, t.clicksCaption, t.clicksCount, t.recordCaption, t.record};
    if (wordGame) {
        showRecord(QStringLiteral("нет"));
        for (QLabel* l : counters)
            l->hide();
        t.newRecord->hide();
    } else {
        for (QLabel* l : counters)
            l->show();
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
    top_.clicksCount->setText(QStringLiteral("0"));
    top_.foundCount->setText(QStringLiteral("0 из %1").arg(size.Cells()));
    top_.foundCount->adjustSize();
    top_.clicksCount->adjustSize();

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
    BatchDeckDecoder decoder(sv_.decoder, pictureCache_, QSize(g.CS, g.CS) * view_->devicePixelRatioF(), sv_.sleeper);
    // The new board shows its covers at once; the pictures under them are
    // decoded meanwhile, and a click waits for them.
    QImage cover = BuiltInCardBack(160);
    if (!coverPath.isEmpty()) {
        decoder.decodeAll({coverPath});
        if (decoder.failureOf(coverPath).isEmpty())
            cover = decoder.image(coverPath);
    }
    view_->setCover(cover);
    view_->setCoversStretched(s.NoProportional);
    board_.cells.assign(size_t(board_.Cells), Cell{QString(), false, true});
    view_->update();
    const ShowableDeal dealt = DealShowable(ListPictures(gameFolder), folder, coverPath, board_.Rows,
                                            board_.Columns, s.NoNearCell, sv_.random, decoder, leftOut_);
    board_.cells.clear();
    if (dealt.stopped) {
        view_->update();
        return false;
    }
    if (!dealt.dealt) {
        view_->update();
        host_.showStatus(dealt.notes.join(QStringLiteral("; ")), true);
        sv_.messages.messageBox(
            QStringLiteral("ОШИБКА !!!"),
            QStringLiteral("Файлов *.jpg (*.bmp) меньше двух в папке \"%1\"\n(не считать файл \"1.jpg\")")
                .arg(QDir::toNativeSeparators(gameFolder)));
        return false;
    }
    const Deal& deal = dealt.deal;
    if (!dealt.coverDecoded && !coverPath.isEmpty())
        view_->setCover(BuiltInCardBack(160));

    view_->setPicturesStretched(s.NoProportional);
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
    top_.foundCount->setText(QStringLiteral("0"));
    top_.foundCount->adjustSize();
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
    top_.clock->setText(ClockText(s));
    top_.clock->adjustSize();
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
    top_.foundCount->setText(
        QStringLiteral("%1 из %2").arg(board_.GuessedCells).arg(sv_.store.CurrentGridSize().Cells()));
    top_.clicksCount->setText(QString::number(board_.Clicks));
    top_.foundCount->adjustSize();
    top_.clicksCount->adjustSize();
}

void MemoryScreen::startHold(int ms)
{
    timer3_.setInterval(std::max(0, ms));
    timer3_.start();
}

void MemoryScreen::showRecord(const FolderRecord& record)
{
    top_.record->setText(record.text);
    top_.record->adjustSize();
    top_.newRecord->setVisible(record.beaten);
}

void MemoryScreen::errorBox(const QString& text) { sv_.messages.errorBox(text); }

}  // namespace zk
