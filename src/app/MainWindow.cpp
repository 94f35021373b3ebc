#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStatusBar>

#include "app/Gauge.h"
#include "app/UserMessages.h"
#include "folders/ui/FolderNavigator.h"
#include "folders/ui/FolderStrip.h"
#include "memory/BoardGeometry.h"
#include "memory/ui/BoardView.h"
#include "memory/ui/EnlargedPicture.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/media/PictureDecoder.h"
#include "platform/media/SdlSoundPlayer.h"
#include "platform/media/PictureBatch.h"
#include "platform/media/ThumbnailStore.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/LiveSleeper.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ui/SettingsDialog.h"
#include "word/Progress.h"

namespace zk {

namespace {

const char* const kCredit =
    "Зорилка ЮН v1.6 — игра для малышей: пары картинок и слова из букв. "
    "Авторы: команда «Зорилка», вопросы и пожелания: zorilka@localhost";

}  // namespace

MainWindowServices MainWindowServices::real(const QString& programFolder)
{
    MainWindowServices s;
    s.programFolder = programFolder;
    s.random = std::make_unique<SeededRandom>(SeededRandom::clockSeed());
    s.decoder = std::make_unique<StoredPictureDecoder>(
        std::make_unique<FilePictureDecoder>(), std::make_unique<ThumbnailStore>(ThumbnailStore::standardRoot()));
    s.messages = std::make_unique<BoxMessages>();
    s.sound = std::make_unique<SdlSoundPlayer>();
    s.sleeper = std::make_unique<LiveSleeper>();
    s.opener = std::make_unique<DesktopUrlOpener>();
    return s;
}

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      folders_(FolderState::startingIn(services_.programFolder)),
      store_(settings_, folders_, history_, *this),
      sounds_(settings_, folders_, *services_.sound, *services_.random, *services_.sleeper),
      game_(board_, settings_, folders_, *services_.sound, sounds_, *services_.sleeper, *this)
{
    if (auto* boxes = dynamic_cast<BoxMessages*>(services_.messages.get()))
        boxes->setParent(this);
    if (auto* player = dynamic_cast<SdlSoundPlayer*>(services_.sound.get()))
        player->setWaits(*services_.sleeper);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Зорилка ЮН v1.6"));
    setFont(sansFont(14));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);

    commands_ = new WindowCommands(*this, *this, store_, settings_, folders_, *services_.messages, *services_.opener);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setMouseTracking(true);
    setCentralWidget(client);

    boardView_ = new BoardView(board_, client);
    boardView_->setFreeLeft(FolderStrip::Width);
    word_ = new WordGame(client,
                         WordServices{settings_, folders_, *services_.random, *services_.decoder, *services_.messages,
                                      *services_.sound, *services_.sleeper},
                         *this, timerYellowPanel_);
    buildTopBar(client);
    strip_ = new FolderStrip(client);
    navigator_ = new FolderNavigator(strip_, client, folders_, history_, *services_.decoder, this);
    gauge_ = new Gauge(client);
    gauge_->setObjectName(QStringLiteral("CGauge1"));
    gauge_->setMaximum(1000);
    gauge_->setToolTip(QStringLiteral("Прогресс выполнения до уровня рекорда"));

    status_ = new QLabel(QString::fromUtf8(kCredit));
    status_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(true);
    statusBar()->setFixedHeight(19);

    timer1_.setSingleShot(true);
    timer2_.setInterval(1000);
    timer3_.setSingleShot(true);
    timerOzv_.setInterval(300);
    timerOzv_.setSingleShot(true);
    timerYellowPanel_.setInterval(1000);
    timerYellowPanel_.setSingleShot(true);
    // Of the game's timers only these two fire during a wait: the clock only
    // counts and shows the child's time, and the hold only ends itself. The
    // others would start a second action in the middle of a turn (covering
    // the board, speaking); their timeouts come after the wait.
    LiveSleeper::runDuringWaits(timer2_);
    LiveSleeper::runDuringWaits(timer3_);
    connect(&timer1_, &QTimer::timeout, this, &MainWindow::showAllCovers);
    connect(&timer2_, &QTimer::timeout, this, &MainWindow::clockTick);
    connect(&timer3_, &QTimer::timeout, &timer3_, &QTimer::stop);
    connect(&timerOzv_, &QTimer::timeout, this, [this] {
        try {
            word_->TimerOzvTimer();
        } catch (const Failure& f) {
            services_.messages->errorBox(f.message());
        }
    });
    connect(boardView_, &BoardView::cellPressed, this, &MainWindow::cellPressed);
    connect(boardView_, &BoardView::pictureHovered, this, &MainWindow::pictureHovered);
    connect(boardView_, &BoardView::backgroundHovered, navigator_, &FolderNavigator::backgroundHovered);
    connect(navigator_, &FolderNavigator::progressRestart, this, [this] {
        try {
            ProgressRestart();
        } catch (const Failure& f) {
            services_.messages->errorBox(f.message());
        }
    });
    connect(navigator_, &FolderNavigator::startGame, this, &MainWindow::ActionRunExecute);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::EndRun);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::SaveExitState);

    SettingsDialog::Links links;
    links.wordBoardShown = [this] {
        const QWidget* wordBoard = findChild<QWidget*>(QStringLiteral("Panel105"));
        return wordBoard && wordBoard->isVisibleTo(this);
    };
    links.restartGame = [this] { ActionRunExecute(); };
    links.errorBox = [this](const QString& text) { services_.messages->errorBox(text); };
    settingsDialog_ = std::make_unique<SettingsDialog>(store_, settings_, folders_, std::move(links), this);
    sounds_.reportFailuresTo([this](const QString& text) { services_.messages->errorBox(text); });

    // Until the first game start the window keeps its design size at least.
    setMinimumOuterSize(1292, 859);
    resize(1274, 799 + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow() = default;

void MainWindow::buildTopBar(QWidget* client)
{
    topBar_ = new QWidget(client);
    topBar_->setObjectName(QStringLiteral("CoolBar1"));
    topBar_->setAutoFillBackground(true);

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
        auto* l = new QLabel(QString::fromUtf8(d.text), topBar_);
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

    labelVr_ = new QLabel(QStringLiteral("00:00:00"), topBar_);
    labelVr_->setObjectName(QStringLiteral("LabelVr"));
    labelVr_->setFont(readout);
    labelVr_->move(57, 7);
    labelVr_->adjustSize();

    // Shown over the record's caption when a record is beaten.
    labels_[8] = new QLabel(QStringLiteral("НОВЫЙ РЕКОРД"), topBar_);
    labels_[8]->setObjectName(QStringLiteral("Label8"));
    labels_[8]->setFont(monoFont(27, true));
    labels_[8]->setStyleSheet(QStringLiteral("color: red"));
    labels_[8]->setAlignment(Qt::AlignCenter);
    labels_[8]->setGeometry(392, 3, 231, 31);
    labels_[8]->hide();

    panel1_ = new QLabel(topBar_);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFont(serifFont(20, true));
    panel1_->setStyleSheet(QStringLiteral("color: blue"));
    panel1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void MainWindow::setMinimumOuterSize(int w, int h)
{
    minimumOuter_ = QSize(w, h);
    applyMinimumOuterSize();
}

void MainWindow::applyMinimumOuterSize()
{
    // The design sizes count the window frame; a screen smaller than them
    // bounds them, so the window never outgrows the desktop. The frame is
    // known only once the window is shown, hence again then.
    const int w = minimumOuter_.width(), h = minimumOuter_.height();
    const QSize frame = frameGeometry().size() - geometry().size();
    QSize min(w - frame.width(), h - frame.height() - menuBar()->sizeHint().height());
    if (const QScreen* s = screen())
        min = min.boundedTo(s->availableGeometry().size() - frame);
    setMinimumSize(min.expandedTo(QSize(0, 0)));
}

int MainWindow::outerWidth() const { return frameGeometry().width(); }

void MainWindow::openMaximized()
{
    if (const QScreen* s = screen()) {
        const QRect desktop = s->availableGeometry();
        setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size().boundedTo(desktop.size()), desktop));
    }
    showMaximized();
}

GeometryInput MainWindow::layoutInput(int margin) const
{
    GeometryInput in;
    in.W = outerWidth();
    in.SH = strip_->height();
    in.m = margin;
    in.rows = board_.Rows;
    in.columns = board_.Columns;
    in.cells = board_.Cells;
    in.showSmallCellBig = settings_.ShowSmallCellBig;
    return in;
}

QLabel* MainWindow::label(int n) const { return labels_[n]; }

QTimer* MainWindow::timer(int n)
{
    switch (n) {
    case 1: return &timer1_;
    case 2: return &timer2_;
    case 3: return &timer3_;
    default: return nullptr;
    }
}

QString MainWindow::statusText() const { return status_->text(); }


void MainWindow::layoutClient()
{
    QWidget* client = centralWidget();
    const int w = client->width();
    const int h = client->height();
    topBar_->setGeometry(0, 0, w, TopBarHeight);
    panel1_->setGeometry(912, 10, std::max(0, w - 917), 21);
    // A hidden progress line leaves its height to the strip and the board.
    const int gaugeHeight = gauge_->isHidden() ? 0 : GaugeHeight;
    gauge_->setGeometry(0, h - gaugeHeight, w, gaugeHeight);
    strip_->setGeometry(0, TopBarHeight, FolderStrip::Width, std::max(0, h - TopBarHeight - gaugeHeight));
    boardView_->setGeometry(0, 0, w, h);
    boardView_->lower();
    word_->place(FolderStrip::PageControlWidth, strip_->geometry().bottom() + 1);
    FormResize();
    Panel2Resize();
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    layoutClient();
}

void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    applyMinimumOuterSize();
    layoutClient();
    if (!activated_)
        QTimer::singleShot(0, this, &MainWindow::FirstActivation);
}

void MainWindow::setVisible(bool visible)
{
    if (visible && !isVisible())
        commands_->beforeShow();
    QMainWindow::setVisible(visible);
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    EndRun();
    QMainWindow::closeEvent(e);
}

void MainWindow::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        layoutClient();
}

void MainWindow::FormResize()
{
    if (outerWidth() != lastFormWidth_ && settingsReady_)
        Panel2Resize();
    lastFormWidth_ = outerWidth();
}

void MainWindow::Panel2Resize()
{
    if (!settingsReady_)
        return;
    const int W = outerWidth();
    const int SH = strip_->height();
    if (W == lastLayoutWidth_ && SH == lastLayoutStripHeight_ && !leavingFullScreen_)
        return;
    WaitCursor wait;
    Geometry g = BoardGeometry(layoutInput(leavingFullScreen_ ? 56 : 6));
    leavingFullScreen_ = false;
    // The enlarged picture's box follows only on large memory boards.
    if (board_.Cells <= 24 || settings_.DivineWord)
        g.image2 = boardView_->boardGeometry().image2;
    boardView_->setGeometryOfBoard(g);
    lastLayoutWidth_ = W;
    lastLayoutStripHeight_ = SH;
}

void MainWindow::LoadStartSettings()
{
    try {
        store_.LoadSettings();
    } catch (const Failure& f) {
        services_.messages->errorBox(f.message());
    }
    settingsReady_ = true;
    layoutClient();
}

void MainWindow::FirstActivation()
{
    if (activated_)
        return;
    activated_ = true;
    SendAllHome();
    try {
        const std::optional<QString> folder = store_.FolderToResume();
        if (!folder)
            return;
        folders_.GameFolder = *folder;
    } catch (const Failure& f) {
        services_.messages->errorBox(f.message());
        return;
    }
    ActionRunExecute();
}

void MainWindow::SaveExitState()
{
    // A log-out may come before the quit; the same state is written (and a
    // failing write reported) once.
    auto now = std::make_pair(folders_.GameFolder, history_.entries());
    if (savedExit_ == now)
        return;
    savedExit_ = std::move(now);
    try {
        store_.SaveExitState();
    } catch (const Failure& f) {
        services_.messages->errorBox(f.message());
    }
}

void MainWindow::EndRun()
{
    SaveExitState();
    if (ended_)
        return;
    ended_ = true;
    timer1_.stop();
    timer2_.stop();
    board_.cells.clear();
    boardView_->clearPictures();
}

void MainWindow::openSettings() { settingsDialog_->exec(); }

bool MainWindow::dialogShown() const { return settingsDialog_ && settingsDialog_->isVisible(); }

void MainWindow::turnDialogToMainPage()
{
    if (settingsDialog_)
        settingsDialog_->turnToMainPage();
}

void MainWindow::settingChanged(Key key)
{
    if (settingsDialog_)
        settingsDialog_->showValue(key);
    switch (key) {
    case Key::ShowProgress:
        gauge_->setVisible(settings_.ShowProgress);
        layoutClient();
        break;
    case Key::NoProportional:
        boardView_->setPicturesStretched(settings_.NoProportional);
        break;
    case Key::ShowCellGuess:
        // Pictures lie under their covers, so this shows only the guessed ones.
        for (Cell& c : board_.cells)
            c.pictureVisible = settings_.ShowCellGuess;
        boardView_->update();
        break;
    case Key::LockRunGame:
        commands_->menu().item(MenuItem::N5)->setVisible(!settings_.LockRunGame);
        break;
    case Key::LenColorLine:
        fitGaugeToColorLine();
        break;
    case Key::ButtonOFF:
        commands_->applyStripOption();
        break;
    case Key::FullSound1Yes:
    case Key::FullSound1No:
        timer3_.stop();
        break;
    case Key::SoundCell:
        if (settings_.SoundCell == SoundCellMode::NoSound) {
            stopSound();
            timer3_.stop();
        }
        break;
    case Key::FullScreen:
        commands_->applyFullScreenOption();
        break;
    default:
        break;
    }
}

void MainWindow::setFolderStripVisible(bool visible)
{
    strip_->setVisible(visible);
    boardView_->setFreeLeft(visible ? FolderStrip::Width : 0);
}

void MainWindow::showRecord(const QString& text)
{
    labels_[7]->setText(text);
    labels_[7]->adjustSize();
}

void MainWindow::historyLoaded() { navigator_->refreshHistory(); }

void MainWindow::hideFolderPreview() { navigator_->hidePreview(); }

void MainWindow::MarkCurrentFolder() { navigator_->markCurrentFolder(); }

void MainWindow::fitGaugeToColorLine()
{
    int len = 0;
    if (tryParseInteger(settings_.LenColorLine, &len))
        gauge_->setMaximum(len + 1);
}

void MainWindow::ProgressRestart()
{
    fitGaugeToColorLine();
    gauge_->setProgress(0);
    gauge_->setForeColor(QColor(255, 0, 0));
    gauge_->setBackColor(QColor(128, 128, 128));
}

void MainWindow::ProgressStep()
{
    gauge_->setForeColor(QColor(255, 0, 0));
    gauge_->setBackColor(QColor(128, 128, 128));
    gauge_->setMaximum(parseInteger(settings_.LenColorLine) + 1);
    const ProgressLine line = ProgressAfterStart({gauge_->maximum(), gauge_->progress()}, gauge_->maximum(),
                                                 word_->task().ReplayWord);
    gauge_->setProgress(line.progress);
    if (!ReleasesLocks(line, settings_.UnLockAll))
        return;
    unlockMenu();
    leaveFullScreen();
    showFolderStrip();
}

void MainWindow::setBusy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::clockTick()
{
    const int s = ++board_.ElapsedSeconds;
    labelVr_->setText(ClockText(s));
    labelVr_->adjustSize();
    if (!settings_.DivineWord)
        updateRecordGauge();
}

void MainWindow::stopSound()
{
    if (services_.sound->IsPlaying())
        services_.sound->Stop();
}

void MainWindow::cellPressed(int k)
{
    try {
        game_.Image1Click(k);
    } catch (const Failure& f) {
        services_.messages->errorBox(f.message());
    }
    boardView_->update();
}

void MainWindow::pictureHovered(int k) { game_.PictureHovered(k); }

void MainWindow::updateRecordGauge()
{
    GaugeLook now;
    now.maximum = gauge_->maximum();
    now.progress = gauge_->progress();
    const QColor fore = gauge_->foreColor(), back = gauge_->backColor();
    now.fore = {fore.red(), fore.green(), fore.blue()};
    now.back = {back.red(), back.green(), back.blue()};
    const GaugeLook look =
        recordGauge_.update(now, labels_[7]->text(), settings_.DivineWord, board_.Clicks, board_.ElapsedSeconds);
    gauge_->setMaximum(look.maximum);
    gauge_->setForeColor(QColor(look.fore.r, look.fore.g, look.fore.b));
    gauge_->setBackColor(QColor(look.back.r, look.back.g, look.back.b));
    gauge_->setProgress(look.progress);
}

void MainWindow::showBig(int cell)
{
    const QRect box = boardView_->boardGeometry().image2;
    if (!board_.built(cell) || box.width() <= 0) {
        bigName_ = board_.built(cell) ? board_.cells[cell].name : QString();
        boardView_->setImage2(QImage(), true);
        return;
    }
    const QString name = board_.cells[cell].name;
    bigName_ = name;
    boardView_->setImage2(EnlargedPicture(boardView_->picture(name), files::join(folders_.GameFolder, name),
                                          box.size() * devicePixelRatioF(), pictureCache_, *services_.decoder,
                                          boardView_->cover()),
                          true);
}

void MainWindow::hideBig() { boardView_->setImage2Visible(false); }

QString MainWindow::bigPictureName() const { return boardView_->image2Visible() ? bigName_ : QString(); }

void MainWindow::setStatus(const QString& text)
{
    status_->setText(text);
    // Long steps keep the event loop busy; paint the text now.
    status_->repaint();
}

void MainWindow::setPanel1(const QString& text) { panel1_->setText(text); }

void MainWindow::drawNow()
{
    boardView_->repaint();
    panel1_->repaint();
}

void MainWindow::setFramedCell(int cell) { boardView_->setFramedCell(cell); }

void MainWindow::showCounters()
{
    labels_[3]->setText(QStringLiteral("%1 из %2").arg(board_.GuessedCells).arg(store_.CurrentGridSize().Cells()));
    labels_[5]->setText(QString::number(board_.Clicks));
    labels_[3]->adjustSize();
    labels_[5]->adjustSize();
}

void MainWindow::startHold(int ms)
{
    timer3_.setInterval(std::max(0, ms));
    timer3_.start();
}

QString MainWindow::recordText() const { return labels_[7]->text(); }

void MainWindow::showNewRecord() { labels_[8]->show(); }

bool MainWindow::newRecordShown() const { return labels_[8]->isVisible(); }

void MainWindow::errorBox(const QString& text) { services_.messages->errorBox(text); }

void MainWindow::clearMemoryDisplay()
{
    boardView_->setFrameVisible(false);
    labels_[3]->setText(QStringLiteral("0"));
    labels_[3]->adjustSize();
}

}  // namespace zk
