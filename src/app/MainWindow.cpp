// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainWindow.h"

#include "platform/PictureNames.h"
#include "workshop/ui/WorkshopWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <utility>

#include "app/ChildModeMessages.h"
#include "app/GameStart.h"
#include "children/ui/ChildFace.h"
#include "children/ui/ChildrenPage.h"
#include "children/ui/ProgressPage.h"
#include "folders/ui/FolderNavigator.h"
#include "folders/ui/FolderStrip.h"
#include "memory/ui/BoardView.h"
#include "memory/ui/MemoryScreen.h"
#include "platform/Failure.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Gauge.h"
#include "settings/ui/SettingsDialog.h"
#include "word/ui/WordGame.h"

namespace zk {

namespace {

const char* const kCredit =
    "Зорилка ЮН v1.6 — игра для малышей: пары картинок и слова из букв. Авторы: команда «Зорилка»";

}  // namespace

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      folders_(FolderState::startingIn(services_.programFolder)),
      store_(settings_, folders_, history_, *this),
      children_(services_.programFolder)
{
    services_.wire(this);
    // In child mode a box would hand the keyboard back: messages that need
    // no answer go to the status line then.
    services_.messages = std::make_unique<ChildModeMessages>(
        std::move(services_.messages), [this] { return commands_ && commands_->childLock().childMode(); },
        [this](const QString& text) { addNote(text); });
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

    // The two games, with the game start as their host.
    start_ = std::make_unique<GameStart>(settings_, folders_, store_, *services_.sound, *services_.messages);
    topBar_ = new QWidget(client);
    topBar_->setObjectName(QStringLiteral("CoolBar1"));
    topBar_->setAutoFillBackground(true);
    memory_ = new MemoryScreen(client,
                               topBar_,
                               MemoryServices{settings_, folders_, store_, *services_.random, *services_.decoder,
                                              *services_.messages, *services_.sound, *services_.sleeper},
                               *start_);
    memory_->setFreeLeft(FolderStrip::Width);
    word_ = new WordGame(client,
                         WordServices{settings_, folders_, *services_.random, *services_.decoder, *services_.messages,
                                      *services_.sound, *services_.sleeper},
                         *start_);
    // Back to front: the board, the word game, the top bar, the strip with its
    // preview, the progress line.
    topBar_->raise();
    buildTopBar();
    strip_ = new FolderStrip(client);
    navigator_ = new FolderNavigator(strip_, client, folders_, history_, *services_.decoder, this);
    gauge_ = new Gauge(client);
    gauge_->setObjectName(QStringLiteral("CGauge1"));
    gauge_->setToolTip(QStringLiteral("Прогресс выполнения до уровня рекорда"));

    status_ = new QLabel(QString::fromUtf8(kCredit));
    status_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(true);
    statusBar()->setFixedHeight(19);

    start_->setParts(StartWindow{*navigator_, *commands_, *gauge_, *panel1_, *status_,
                                 [this](int w, int h) { setMinimumOuterSize(w, h); },
                                 [this] { return outerWidth(); }, [this] { return strip_->height(); },
                                 [this] { repaint(); }},
                     *memory_, *word_);
    start_->setChildren(&children_);
    showChildren();

    connect(memory_->view(), &BoardView::backgroundHovered, navigator_, &FolderNavigator::backgroundHovered);
    connect(navigator_, &FolderNavigator::progressRestart, this, [this] {
        try {
            start_->ProgressRestart();
        } catch (const Failure& f) {
            services_.messages->errorBox(f.message());
        }
    });
    connect(navigator_, &FolderNavigator::startGame, this, &MainWindow::ActionRunExecute);
    navigator_->setFolderCheck(
        [this](const QString& folder) { return ChildLock::PlaysFolder(commands_->childLock().childMode(), folder); });
    // The ways out: a log-out asks for the state first (and may still be
    // cancelled), a quit ends the run (see EndSession and EndRun).
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::EndSession);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::EndRun);

    SettingsDialog::Links links;
    links.wordBoardShown = [this] { return word_->boardShown(); };
    links.restartGame = [this] { return start_->ActionRunExecute(); };
    links.errorBox = [this](const QString& text) { services_.messages->errorBox(text); };
    settingsDialog_ = std::make_unique<SettingsDialog>(store_, settings_, folders_, std::move(links), this);

    // Until the first game start the window keeps its design size at least.
    setMinimumOuterSize(1292, 859);
    resize(1274, 799 + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow() = default;

void MainWindow::buildTopBar()
{
    // Panel1 lies over the memory game's labels: a long record text runs under it.
    panel1_ = new QLabel(topBar_);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFont(serifFont(20, true));
    panel1_->setStyleSheet(QStringLiteral("color: blue"));
    panel1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The child's face at the bar's left end, when there are children.
    face_ = new ChildFaceButton(folders_.ProgramFolder, FaceSide, topBar_);
    face_->setObjectName(QStringLiteral("ChildFace"));
    face_->move(3, (TopBarHeight - FaceSide) / 2 - 1);
    connect(face_, &ChildFaceButton::childChosen, this, &MainWindow::chooseChild);
}

void MainWindow::showChildren()
{
    face_->showChildren(children_.current().id);
    // The labels make room for the face only when it shows.
    memory_->setTopBarInset(children_.hasChildren() ? FaceSide + 6 : 0);
}

void MainWindow::chooseChild(const QString& id)
{
    // The word count so far belongs to the child who made it.
    GaugeLook look = start_->progressLook();
    children_.progressLine() = ProgressLine{look.maximum, look.progress};
    const QString trouble = children_.choose(id);
    if (!trouble.isEmpty())
        showStatus(trouble);
    showChildren();
    if (settings_.DivineWord) {
        look.progress = std::min(children_.progressLine().progress, look.maximum);
        start_->showProgressLook(look);
    } else
        start_->showChildRecord();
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

void MainWindow::showStatus(const QString& text) { start_->setStatus(text); }

void MainWindow::addNote(const QString& text)
{
    if (text.isEmpty())
        return;
    if (!started_)
        startNotes_ << text;
    const QString now = statusText();
    const bool nothingYet = now.isEmpty() || now == QString::fromUtf8(kCredit);
    showStatus(nothingYet ? text : now + QStringLiteral("; ") + text);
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
    memory_->place(w, h);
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
    if (e->type() != QEvent::WindowStateChange)
        return;
    layoutClient();
    // The window system sends the size of the new state later: the first
    // layout at it after full screen was left keeps the larger bottom margin.
    const auto* change = static_cast<QWindowStateChangeEvent*>(e);
    leavingFullScreen_ = (change->oldState() & Qt::WindowFullScreen) && !(windowState() & Qt::WindowFullScreen);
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
    memory_->relayout(outerWidth(), strip_->height(), std::exchange(leavingFullScreen_, false));
}

void MainWindow::LoadStartSettings()
{
    try {
        store_.LoadSettings();
    } catch (const Failure& f) {
        services_.messages->errorBox(f.message());
    }
    addNote(store_.takeNotice());
    settingsReady_ = true;
    layoutClient();
}

void MainWindow::FirstActivation()
{
    if (activated_)
        return;
    activated_ = true;
    word_->SendAllHome();
    resumeLastFolder();
    // The start's own status line (the deal's notes) comes first, then
    // every note made before it.
    started_ = true;
    const QString now = statusText();
    for (const QString& note : std::exchange(startNotes_, {}))
        if (!now.contains(note))
            addNote(note);
}

void MainWindow::resumeLastFolder()
{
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

void MainWindow::EndSession()
{
    // A close must not be refused nor a grab kept while the session ends.
    commands_->endChildLock();
    SaveExitState();
}

void MainWindow::EndRun()
{
    EndSession();
    if (ended_)
        return;
    ended_ = true;
    memory_->end();
}

void MainWindow::ActionRunExecute() { start_->ActionRunExecute(); }

void MainWindow::openSettings()
{
    settingsDialog_->exec();
    // What the saves made of the files (a restart has shown it already).
    addNote(store_.takeNotice());
}

void MainWindow::openWorkshop()
{
    WorkshopServices lent = services_.forWorkshop(folders_.ProgramFolder, folders_.GameFolder);
    lent.voiceNewNames = settings_.VoiceNewNames;
    lent.keepVoiceNewNames = [this](bool on) {
        try {
            store_.SaveProgramSwitch(Key::VoiceNewNames, on);
            addNote(store_.takeNotice());
        } catch (const Failure& f) {
            services_.messages->errorBox(f.message());
        }
    };
    WorkshopWindow window(lent, this);
    auto* childrenPage = new ChildrenPage(folders_.ProgramFolder, services_.children);
    auto* progressPage = new ProgressPage(folders_.ProgramFolder, services_.children);
    childrenPage->setObjectName(QStringLiteral("ChildrenPage"));
    progressPage->setObjectName(QStringLiteral("ProgressPage"));
    window.addPage(childrenPage, QStringLiteral("Дети"));
    const int progressTab = window.addPage(progressPage, QStringLiteral("Успехи"));
    progressPage->chooseChild(children_.current().id);
    connect(childrenPage, &ChildrenPage::childrenChanged, this, [this] {
        children_.reload();
        showChildren();
    });
    // The journals may have grown since the page was made.
    connect(window.pages(), &QTabWidget::currentChanged, progressPage, [progressPage, progressTab](int tab) {
        if (tab == progressTab)
            progressPage->reload();
    });
    memory_->holdClock(true);
    window.exec();
    memory_->holdClock(false);
    children_.reload();
    showChildren();
    if (!window.changed())
        return;
    if (ListPictures(window.folder(), 2).size() >= 2)
        folders_.PendingFolder = window.folder();
    ActionRunExecute();
}

void MainWindow::turnDialogToMainPage()
{
    if (settingsDialog_)
        settingsDialog_->turnToMainPage();
}

void MainWindow::settingChanged(Key key)
{
    if (settingsDialog_)
        settingsDialog_->showValue(key);
    memory_->settingChanged(key);
    switch (key) {
    case Key::ShowProgress:
        gauge_->setVisible(settings_.ShowProgress);
        layoutClient();
        break;
    case Key::LockRunGame:
        commands_->menu().item(MenuItem::Run)->setVisible(!settings_.LockRunGame);
        break;
    case Key::LenColorLine:
        start_->fitProgressToColorLine();
        break;
    case Key::ButtonOFF:
        commands_->applyStripOption();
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
    memory_->setFreeLeft(visible ? FolderStrip::Width : 0);
}

void MainWindow::showRecord(const QString& text) { memory_->showRecord(text); }

void MainWindow::historyLoaded() { navigator_->refreshHistory(); }

void MainWindow::setBusy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace zk
