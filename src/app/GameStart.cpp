// The one game start and the memory deal.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>

#include "app/Gauge.h"
#include "app/MainWindow.h"
#include "app/UserMessages.h"
#include "folders/ui/FolderStrip.h"
#include "memory/BoardGeometry.h"
#include "memory/Deal.h"
#include "memory/ui/BoardView.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/media/CardBack.h"
#include "platform/media/PictureBatch.h"
#include "platform/ui/WaitCursor.h"

namespace zk {

namespace {

QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

void MainWindow::ActionRunExecute()
{
    try {
        runGameStart();
    } catch (const Failure& f) {
        services_.messages->errorBox(f.message());
    }
}

void MainWindow::runGameStart()
{
    if (timerYellowPanel_.isActive())
        endTileHighlight();
    hideFolderPreview();
    ProgressStep();
    showRecord(QStringLiteral("нет"));
    panel1_->clear();
    hideWordControls();
    boardView_->setFrameVisible(true);

    if (!folders_.PendingFolder.isEmpty()) {
        folders_.GameFolder = folders_.PendingFolder;
        folders_.PendingFolder.clear();
    }
    MarkCurrentFolder();
    commands_->menu().setFolderCaption(folders_.GameFolder);

    stopSound();
    timer3_.stop();
    sounds_.forgetFailures();

    store_.LoadSettings();

    if (settings_.DivineWord) {
        commands_->menu().item(MenuItem::N5)->setVisible(!settings_.LockRunGame);
        showRecord(QStringLiteral("нет"));
        for (int n = 2; n <= 8; ++n)
            labels_[n]->hide();
        setMinimumOuterSize(1024, 692);
    } else {
        for (int n = 2; n <= 7; ++n)
            labels_[n]->show();
        setMinimumOuterSize(300, 300);
    }

    labels_[8]->hide();
    timer1_.stop();
    board_.ElapsedSeconds = 0;
    timer2_.start();

    const GridSize& size = store_.CurrentGridSize();
    board_.GuessedCells = 0;
    board_.Clicks = 0;
    labels_[5]->setText(QStringLiteral("0"));
    labels_[3]->setText(QStringLiteral("0 из %1").arg(size.Cells()));
    labels_[3]->adjustSize();
    labels_[5]->adjustSize();

    if (board_.OpenCell >= 0)
        setFramedCell(-1);

    WaitCursor wait;
    repaint();

    board_.cells.clear();
    boardView_->clearPictures();

    board_.Cells = size.Cells();
    board_.Columns = size.Columns;
    board_.Rows = size.Rows;
    board_.OpenCell = -1;
    board_.GuessedCells = 0;

    if (settings_.DivineWord) {
        SetUpWordTask();
        if (settings_.DivineSoundFirstPicture && settings_.SoundCell == SoundCellMode::VoiceCell)
            timerOzv_.start();
        return;
    }
    dealMemoryBoard();
}

void MainWindow::dealMemoryBoard()
{
    QElapsedTimer clock;
    clock.start();

    const GeometryInput in = layoutInput(6);
    const Geometry g = BoardGeometry(in);
    boardView_->setGeometryOfBoard(g);
    boardView_->setImage2Visible(false);
    lastLayoutWidth_ = in.W;
    lastLayoutStripHeight_ = in.SH;

    const QStringList names = ListPictures(folders_.GameFolder);
    if (names.size() < 2) {
        services_.messages->messageBox(
            QStringLiteral("ОШИБКА !!!"),
            QStringLiteral("Файлов *.jpg (*.bmp) меньше двух в папке \"%1\"\n(не считать файл \"1.jpg\")")
                .arg(shownPath(folders_.GameFolder)));
        return;
    }

    const Deal deal = DealBoard(names, board_.Rows, board_.Columns, settings_.NoNearCell, *services_.random);

    // Every distinct file is decoded once, in parallel, at the size it is shown.
    // The folder as the disk spells it, so that the cache knows its files.
    QString folder = files::resolveDir(folders_.GameFolder);
    if (folder.isEmpty())
        folder = folders_.GameFolder;
    const QString coverPath = files::resolveFile(files::join(folder, QStringLiteral("1.jpg")));
    QStringList paths;
    for (const QString& name : deal.deck)
        paths << files::join(folder, name);
    if (!coverPath.isEmpty())
        paths << coverPath;
    PictureBatch batch(*services_.decoder, &pictureCache_, paths, QSize(g.CS, g.CS) * devicePixelRatioF());
    // A picture that cannot be shown stops the deal; the clock stops with it,
    // as no game can be finished on this board.
    const auto stopDeal = [this](const QString& path, const QString& error) {
        timer2_.stop();
        throw Failure(PictureFailureText(path, error));
    };

    boardView_->setPicturesStretched(settings_.NoProportional);
    boardView_->setCoversStretched(settings_.NoProportional);
    const bool showFirst = settings_.ShowCellFirst;
    const int n = board_.Cells;
    QElapsedTimer sinceShown;
    for (int k = 0; k < n; ++k) {
        // The count is painted now and then: painting it for each of 396
        // cells would cost more than the cells themselves.
        status_->setText(QStringLiteral("Создание %1  из  %2").arg(k).arg(n));
        if (!sinceShown.isValid() || sinceShown.elapsed() >= 40) {
            status_->repaint();
            sinceShown.start();
        }
        const QString name = deal.nameAt(k);
        if (!boardView_->hasPicture(name)) {
            const QString path = files::join(folder, name);
            const DecodedPicture picture = batch.take(path);
            if (!picture.ok())
                stopDeal(path, picture.error);
            boardView_->setPicture(name, picture.image);
        }
        if (k == 0) {
            if (coverPath.isEmpty()) {
                boardView_->setCover(BuiltInCardBack(160));
            } else {
                const DecodedPicture cover = batch.take(coverPath);
                if (!cover.ok())
                    stopDeal(coverPath, cover.error);
                boardView_->setCover(cover.image);
            }
        }
        board_.cells.push_back(Cell{name, showFirst, !showFirst});
    }
    boardView_->update();

    if (showFirst) {
        timer1_.setInterval(parseInteger(settings_.ShowCellFirstSec) * 1000);
        timer1_.start();
    }
    boardView_->setImage2Visible(false);
    setStatus(QString());
    lastDealMs_ = clock.elapsed();
}

void MainWindow::showAllCovers()
{
    for (Cell& c : board_.cells) {
        c.pictureVisible = false;
        c.coverVisible = true;
    }
    timer1_.stop();
    boardView_->setImage2Visible(false);
    boardView_->update();
}

}  // namespace zk
