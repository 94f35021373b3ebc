// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/ui/WorkshopWindow.h"

#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/media/CardBack.h"
#include "platform/media/JpegPictureMaker.h"
#include "platform/PictureKeeper.h"
#include "platform/media/PictureDecoder.h"
#include "platform/ui/LongWords.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserMessages.h"
#include "settings/GridSize.h"
#include "workshop/FolderSetup.h"
#include "workshop/PictureName.h"
#include "workshop/WorkshopFolder.h"
#include "workshop/ui/RecordingPage.h"
#include "workshop/ui/SpeechPanel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace zk {

namespace {

// Side in pixels of every grid thumbnail and of the placeholder. The grid cell adds 28 pixels of
// width and 40 of height for the caption, so each cell is 156 by 168.
constexpr int kThumbSide = 128;
// The back preview is decoded at 96 by 96 but shown in a 48 by 48 label with scaled contents, so
// the label shrinks the pixmap.
constexpr int kBackPreviewSide = 96;
// Each grid item keeps its full file name, extension included, under this role. Its visible text
// is only the base name plus marks, so selectedName, pictureNames, selectPicture and
// requestThumbnails all read this role and never the text.
const int kNameRole = Qt::UserRole;

// A grey square of the thumbnail size sits in each cell until that cell's decoded thumbnail
// arrives, so cells keep their size while loading.
QIcon placeholderIcon()
{
    QPixmap pixmap(kThumbSide, kThumbSide);
    pixmap.fill(QColor(0xee, 0xee, 0xee));
    return QIcon(pixmap);
}

// A thumbnail centred on a square, so that the grid's names line up.
QImage squared(const QImage& image)
{
    // The premultiplied ARGB format with a transparent fill keeps the margins around a non-square
    // picture see-through.
    QImage square(kThumbSide, kThumbSide, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    // Example: a 400 by 300 picture scales to 128 by 96 and is drawn at x 0, y 16, leaving 16
    // transparent rows above and below.
    const QImage scaled = image.scaled(kThumbSide, kThumbSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The painter is a temporary, so painting ends with this statement, before the square is
    // returned.
    QPainter(&square).drawImage((kThumbSide - scaled.width()) / 2, (kThumbSide - scaled.height()) / 2, scaled);
    return square;
}

}  // namespace

WorkshopWindow::WorkshopWindow(const WorkshopServices& services, QWidget* parent)
    : QDialog(parent), services_(services)
{
    setWindowTitle(QStringLiteral("Подготовить папку"));
    setAcceptDrops(true);
    // One core is left for the interface thread, with at least one worker. Example: 8 ideal
    // threads give 7 workers; 1 ideal thread gives 1, not 0.
    thumbnailPool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));

    pages_ = new QTabWidget(this);
    // The pictures page must exist before fillFolderChoice, because setFolder fills its widgets.
    addPage(buildPicturesPage(), QStringLiteral("Картинки"));
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    // Without auto default, Enter in the name field renames rather than closing the dialog.
    close->setAutoDefault(false);
    close->setObjectName(QStringLiteral("closeButton"));
    // accept goes through done(), which saves the folder's setup and stops a running copy.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);
    resize(960, 720);

    // This runs after the pictures page is built and before the voice page is made, so folder()
    // already gives the starting folder to RecordingPage; folderChanged keeps the page in step
    // afterwards.
    fillFolderChoice();
    // The voice page needs both a player and a recorder; the speech panel also needs the speech
    // service.
    if (services_.player && services_.recorder) {
        auto* voice = new RecordingPage(folder(), services_.programFolder, *services_.player, *services_.recorder,
                                        services_.messages);
        voice->setObjectName(QStringLiteral("voicePage"));
        addPage(voice, QStringLiteral("Голос"));
        connect(this, &WorkshopWindow::folderChanged, voice, &RecordingPage::setFolder);
        if (services_.speech) {
            auto* speech = new SpeechPanel(*services_.speech, *voice, services_.voiceNewNames,
                                           services_.keepVoiceNewNames, services_.messages);
            voice->addTools(speech);
            // pictureRenamed is emitted last in renameSelected, so the speech panel's note is
            // appended under the rename note already shown.
            connect(this, &WorkshopWindow::pictureRenamed, speech, [this, speech](const QString& newName, bool dropped) {
                if (const QString said = speech->voiceRenamed(newName, dropped); !said.isEmpty())
                    nameNote_->setText(nameNote_->text() + QStringLiteral("\n") + BreakLongWords(said));
            });
        }
    }
    // Tools added to a page after it (the synthesizer's) are no default buttons either.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

WorkshopWindow::~WorkshopWindow()
{
    // The copy is stopped before the pool is drained, so no copy outlives the window either.
    stopCopy();
    // A thumbnail job already decoding ends with that one picture; the
    // others see the generation and return at once.
    wantedGeneration_->store(-1);
    // clear drops jobs not yet started; waitForDone blocks until running ones return, so no job
    // still uses the decoder once the window is gone.
    thumbnailPool_.clear();
    thumbnailPool_.waitForDone();
}

QWidget* WorkshopWindow::buildPicturesPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Папка:")));
    folderChoice_ = new QComboBox;
    folderChoice_->setObjectName(QStringLiteral("folderChoice"));
    folderChoice_->setMinimumContentsLength(24);
    // activated fires only on a user's choice, not on the setCurrentIndex inside setFolder, so
    // choosing does not loop.
    connect(folderChoice_, &QComboBox::activated, this, [this](int i) { setFolder(folderChoice_->itemData(i).toString()); });
    top->addWidget(folderChoice_);
    addButton_ = new QPushButton(QStringLiteral("Добавить картинки ..."));
    addButton_->setObjectName(QStringLiteral("addButton"));
    connect(addButton_, &QPushButton::clicked, this, [this] {
        if (services_.chooser)
            addFiles(services_.chooser->choose(this));
    });
    top->addWidget(addButton_);
    openButton_ = new QPushButton(QStringLiteral("Открыть в файловом менеджере"));
    openButton_->setObjectName(QStringLiteral("openButton"));
    connect(openButton_, &QPushButton::clicked, this, [this] {
        // The folder may not exist yet, since it is made only when pictures are added. It is made
        // here so the file manager has something to open.
        QDir().mkpath(folder_);
        if (services_.opener)
            services_.opener->open(QUrl::fromLocalFile(folder_));
    });
    top->addWidget(openButton_);
    top->addStretch();
    layout->addLayout(top);

    folderPath_ = new QLabel;
    folderPath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(folderPath_);

    auto* hint = new QLabel(QStringLiteral("Перетащите сюда фотографии или целую папку из файлового менеджера. "
                                           "Картинки копируются, исходные файлы остаются на месте."));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    grid_ = new QListWidget;
    grid_->setObjectName(QStringLiteral("pictureGrid"));
    grid_->setViewMode(QListView::IconMode);
    grid_->setIconSize(QSize(kThumbSide, kThumbSide));
    grid_->setGridSize(QSize(kThumbSide + 28, kThumbSide + 40));
    grid_->setResizeMode(QListView::Adjust);
    grid_->setMovement(QListView::Static);
    grid_->setWordWrap(true);
    // Uniform sizes let the view size every item from one, which suits the fixed grid.
    grid_->setUniformItemSizes(true);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(grid_, &QListWidget::itemSelectionChanged, this, &WorkshopWindow::showSelection);
    layout->addWidget(grid_, 1);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Имя картинки:")));
    nameEdit_ = new QLineEdit;
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    // textEdited fires only on typing, not on the setText in showSelection; showSelection calls
    // showNameCheck itself.
    connect(nameEdit_, &QLineEdit::textEdited, this, &WorkshopWindow::showNameCheck);
    // Enter renames; this is why addPage turns off auto default on every button.
    connect(nameEdit_, &QLineEdit::returnPressed, this, &WorkshopWindow::renameSelected);
    nameRow->addWidget(nameEdit_, 1);
    renameButton_ = new QPushButton(QStringLiteral("Переименовать"));
    renameButton_->setObjectName(QStringLiteral("renameButton"));
    connect(renameButton_, &QPushButton::clicked, this, &WorkshopWindow::renameSelected);
    nameRow->addWidget(renameButton_);
    trashButton_ = new QPushButton(QStringLiteral("Убрать в корзину"));
    trashButton_->setObjectName(QStringLiteral("trashButton"));
    connect(trashButton_, &QPushButton::clicked, this, &WorkshopWindow::trashSelected);
    nameRow->addWidget(trashButton_);
    layout->addLayout(nameRow);

    nameNote_ = new QLabel;
    nameNote_->setObjectName(QStringLiteral("nameNote"));
    nameNote_->setWordWrap(true);
    nameNote_->setMinimumHeight(nameNote_->fontMetrics().height() * 2);
    layout->addWidget(nameNote_);

    auto* folderBox = new QGroupBox(QStringLiteral("Вся папка"));
    auto* form = new QFormLayout(folderBox);
    auto* backRow = new QHBoxLayout;
    backChoice_ = new QComboBox;
    backChoice_->setObjectName(QStringLiteral("backChoice"));
    connect(backChoice_, &QComboBox::activated, this, &WorkshopWindow::chooseBack);
    backRow->addWidget(backChoice_, 1);
    backPreview_ = new QLabel;
    backPreview_->setFixedSize(kBackPreviewSide / 2, kBackPreviewSide / 2);
    backPreview_->setScaledContents(true);
    backRow->addWidget(backPreview_);
    form->addRow(QStringLiteral("Рубашка карт (файл 1.jpg):"), backRow);
    description_ = new QLineEdit;
    description_->setObjectName(QStringLiteral("EditDescription"));
    // editingFinished also fires when focus leaves the field; saveSetup writes nothing when the
    // stored values already match.
    connect(description_, &QLineEdit::editingFinished, this, &WorkshopWindow::saveSetup);
    form->addRow(QStringLiteral("Краткое описание папки: "), description_);
    gridSize_ = new QComboBox;
    gridSize_->setObjectName(QStringLiteral("gridSize"));
    // The combo's index is the position in GridSizes(); setFolder and saveSetup treat
    // FolderSetup::grid as that same index.
    for (const GridSize& size : GridSizes())
        gridSize_->addItem(size.Caption());
    connect(gridSize_, &QComboBox::activated, this, &WorkshopWindow::saveSetup);
    form->addRow(QStringLiteral("Размер поля игры в пары:"), gridSize_);
    layout->addWidget(folderBox);

    playNote_ = new QLabel;
    playNote_->setObjectName(QStringLiteral("playNote"));
    layout->addWidget(playNote_);

    auto* progressRow = new QHBoxLayout;
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("copyProgress"));
    // %v and %m are QProgressBar placeholders for the current value and the maximum.
    progress_->setFormat(QStringLiteral("Копирование: %v из %m"));
    progress_->hide();
    progressRow->addWidget(progress_, 1);
    stopButton_ = new QPushButton(QStringLiteral("Остановить"));
    stopButton_->hide();
    connect(stopButton_, &QPushButton::clicked, this, [this] {
        if (job_)
            job_->cancel();
    });
    progressRow->addWidget(stopButton_);
    layout->addLayout(progressRow);

    report_ = new QPlainTextEdit;
    report_->setObjectName(QStringLiteral("report"));
    report_->setReadOnly(true);
    report_->setMaximumHeight(90);
    report_->hide();
    layout->addWidget(report_);
    return page;
}

int WorkshopWindow::addPage(QWidget* page, const QString& title)
{
    // Enter belongs to the field that has the focus (a name is renamed),
    // never to a button of the window.
    for (QPushButton* button : page->findChildren<QPushButton*>())
        button->setAutoDefault(false);
    return pages_->addTab(page, title);
}

void WorkshopWindow::fillFolderChoice()
{
    folderChoice_->clear();
    // When start is negative no folder is set, folder_ stays empty, and saveSetup then writes
    // nothing.
    const FolderOffers offered = WorkshopFolderOffers(services_.programFolder, services_.currentFolder);
    for (const FolderOffer& offer : offered.offers)
        folderChoice_->addItem(offer.caption, offer.folder);
    if (offered.start >= 0)
        setFolder(offered.offers[offered.start].folder);
}

void WorkshopWindow::setFolder(const QString& folder)
{
    // The folder is not switched during a copy, because copyDone reloads and relabels whatever
    // folder_ holds.
    if (copying())
        return;
    // The old folder's fields are saved before folder_ changes, since saveSetup writes to folder_.
    saveSetup();
    folder_ = folder;
    int at = folderChoice_->findData(folder);
    // A folder missing from the offers is appended once with its own caption; the next findData
    // then finds it.
    if (at < 0) {
        folderChoice_->addItem(OtherFolderCaption(services_.programFolder, folder), folder);
        at = folderChoice_->count() - 1;
    }
    folderChoice_->setCurrentIndex(at);
    folderPath_->setText(QStringLiteral("Файлы папки: %1").arg(QDir::toNativeSeparators(folder)));
    // loading_ keeps saveSetup from writing while the fields take the new folder's stored values.
    loading_ = true;
    FolderSetup setup;
    // When reading fails, the error is shown and the default-constructed FolderSetup fills the
    // fields.
    try {
        setup = ReadFolderSetup(services_.programFolder, folder);
    } catch (const Failure& f) {
        services_.messages.errorBox(f.message());
    }
    description_->setText(setup.description);
    gridSize_->setCurrentIndex(setup.grid);
    loading_ = false;
    report_->clear();
    report_->hide();
    reload();
    emit folderChanged(folder);
}

void WorkshopWindow::reload()
{
    // Raising the generation makes every queued or running thumbnail job, and every result already
    // queued for the old rows, return without effect.
    ++generation_;
    wantedGeneration_->store(generation_);
    thumbnailPool_.clear();
    // The selected name is kept so the same picture is selected again after the grid is rebuilt.
    const QString keep = selectedName();
    grid_->clear();
    const QIcon placeholder = placeholderIcon();
    const QList<FolderPicture> pictures = ListFolderPictures(folder_);
    // Updates are off while items are added, so the view repaints once instead of once per item.
    grid_->setUpdatesEnabled(false);
    for (const FolderPicture& p : pictures) {
        // The note mark shows that the picture has a voice recording; the real file name stays in
        // kNameRole.
        auto* item = new QListWidgetItem(placeholder, PictureBaseName(p.name) + (p.recording.isEmpty() ? "" : " ♪"));
        item->setData(kNameRole, p.name);
        item->setToolTip(p.recording.isEmpty() ? p.name
                                               : p.name + QStringLiteral("\nзапись голоса: ")
                                                     + QFileInfo(p.recording).fileName());
        grid_->addItem(item);
    }
    grid_->setUpdatesEnabled(true);
    // When PlayabilityNote returns empty text, the plain picture count is shown instead.
    const QString note = PlayabilityNote(int(pictures.size()));
    playNote_->setText(note.isEmpty() ? QStringLiteral("Картинок в папке: %1.").arg(pictures.size()) : note);
    if (!keep.isEmpty())
        selectPicture(keep);
    // showSelection runs whether or not the old name was found, so the name tools match the
    // rebuilt grid.
    showSelection();
    fillBackChoice();
    // Thumbnails are requested last, once the grid is filled, because jobs address their cells by
    // row index.
    requestThumbnails();
}

void WorkshopWindow::requestThumbnails()
{
    if (!services_.thumbnails)
        return;
    const PictureDecoder* decoder = services_.thumbnails;
    // The lambda runs on a pool thread, so it gets copies. The generation is copied by value
    // rather than read from generation_, and the shared pointer copy keeps the atomic alive for
    // the job.
    const int generation = generation_;
    const auto wanted = wantedGeneration_;
    for (int i = 0; i < grid_->count(); ++i) {
        // The path is built here on the interface thread, since grid_ and folder_ belong to that
        // thread.
        const QString path = files::join(folder_, grid_->item(i)->data(kNameRole).toString());
        thumbnailPool_.start([this, decoder, generation, wanted, i, path] {
            // A job queued before a reload returns here without decoding anything.
            if (wanted->load() != generation)
                return;
            // A 4:3 photo fills the square cell's long side at 128 x 96, the
            // size the store keeps as a "normal" thumbnail.
            const DecodedPicture d = decoder->decode(path, QSize(kThumbSide * 3 / 4, kThumbSide * 3 / 4));
            // A failed decode gives a null image, which the interface side shows as a picture that
            // does not open.
            const QImage thumb = d.ok() ? squared(d.image) : QImage();
            const QString error = d.error;
            // The row is the picture's own while the generation holds.
            QMetaObject::invokeMethod(
                this,
                [this, generation, i, thumb, error] {
                    // A result from an older grid is dropped; the row bound guards a grid that has
                    // fewer items now.
                    if (generation != generation_ || i >= grid_->count())
                        return;
                    QListWidgetItem* item = grid_->item(i);
                    if (thumb.isNull()) {
                        // Damage the look before adding could not see is
                        // found here (the game leaves such a picture out).
                        item->setText(item->text() + QStringLiteral(" (не открывается)"));
                        item->setToolTip(item->toolTip() + QStringLiteral("\nне открывается: ") + error);
                    } else {
                        item->setIcon(QIcon(QPixmap::fromImage(thumb)));
                    }
                },
                Qt::QueuedConnection);
        });
    }
}

// The grid allows single selection, so at most one item is selected; an empty string means none.
QString WorkshopWindow::selectedName() const
{
    const QList<QListWidgetItem*> items = grid_->selectedItems();
    return items.isEmpty() ? QString() : items.first()->data(kNameRole).toString();
}

QStringList WorkshopWindow::pictureNames() const
{
    QStringList names;
    for (int i = 0; i < grid_->count(); ++i)
        names << grid_->item(i)->data(kNameRole).toString();
    return names;
}

bool WorkshopWindow::selectPicture(const QString& name)
{
    for (int i = 0; i < grid_->count(); ++i)
        if (grid_->item(i)->data(kNameRole).toString() == name) {
            grid_->setCurrentItem(grid_->item(i));
            grid_->item(i)->setSelected(true);
            grid_->scrollToItem(grid_->item(i));
            return true;
        }
    return false;
}

void WorkshopWindow::showSelection()
{
    const QString name = selectedName();
    const bool any = !name.isEmpty();
    // During a copy the name tools are disabled; renameSelected and trashSelected also check
    // copying() for calls that do not come from these widgets.
    nameEdit_->setEnabled(any && !copying());
    renameButton_->setEnabled(any && !copying());
    trashButton_->setEnabled(any && !copying());
    // Only the base name is edited; the check and the rename keep the selected file's extension.
    nameEdit_->setText(any ? PictureBaseName(name) : QString());
    if (any)
        showNameCheck();
    else
        nameNote_->setText(QStringLiteral("Выберите картинку, чтобы дать ей имя: это слово, которое составит ребёнок."));
}

void WorkshopWindow::showNameCheck()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // The typed text is checked with the selected file's extension, so the note describes the name
    // the file would really get.
    nameNote_->setText(BreakLongWords(
        CheckPictureName(nameEdit_->text(), PictureExtension(name), services_.programFolder).explanation()));
}

void WorkshopWindow::renameSelected()
{
    const QString name = selectedName();
    if (name.isEmpty() || copying())
        return;
    const RenameOutcome r = RenamePicture(folder_, name, nameEdit_->text(), services_.programFolder);
    if (!r.error.isEmpty()) {
        services_.messages.errorBox(r.error);
        return;
    }
    // When the resulting name is the old one, nothing changed: no reload, no flag, no signal.
    if (r.newName == name)
        return;
    changed_ = true;
    // The picture keeper gets the old and new full paths.
    if (services_.keeper)
        services_.keeper->renamed(files::join(folder_, name), files::join(folder_, r.newName));
    // reload tries to reselect the old name, which is gone now, so the new name is selected
    // afterwards.
    reload();
    selectPicture(r.newName);
    if (!r.note.isEmpty())
        nameNote_->setText(nameNote_->text() + QStringLiteral("\n") + BreakLongWords(r.note));
    emit pictureRenamed(r.newName, r.madeSoundDropped);
}

void WorkshopWindow::trashSelected()
{
    const QString name = selectedName();
    if (name.isEmpty() || copying())
        return;
    const QString error = TrashPicture(folder_, name);
    // The keeper hears of a removal only when the file is really gone from the folder, whatever
    // error was returned.
    if (services_.keeper && !QFileInfo::exists(files::join(folder_, name)))
        services_.keeper->removed(files::join(folder_, name));
    if (!error.isEmpty())
        services_.messages.errorBox(error);
    changed_ = true;
    // The selection is cleared first, so reload does not try to reselect the removed name.
    grid_->clearSelection();
    reload();
}

void WorkshopWindow::fillBackChoice()
{
    // The choices depend on whether the folder has a back file now, on the drawn backs and on the
    // grid's current names, so this runs after the grid is filled.
    backChoices_ = CardBackChoices(!CardBackPath(folder_).isEmpty(), JpegPictureMaker::drawnBackNames(), pictureNames());
    backChoice_->clear();
    for (const CardBackChoice& choice : backChoices_) {
        if (choice.kind == CardBackChoice::Kind::Drawn)
            backChoice_->addItem(QIcon(QPixmap::fromImage(JpegPictureMaker::drawnBack(choice.drawn, 32))),
                                 choice.caption);
        else
            backChoice_->addItem(choice.caption);
    }
    // After each fill the combo is set back to its first entry, and the preview shows the back
    // that is on disk.
    backChoice_->setCurrentIndex(0);
    showBackPreview();
}

void WorkshopWindow::showBackPreview()
{
    const QString back = CardBackPath(folder_);
    QImage image;
    // Without a back file, a decoder or a good decode, the built-in back is shown.
    if (!back.isEmpty() && services_.thumbnails) {
        const DecodedPicture d = services_.thumbnails->decode(back, QSize(kBackPreviewSide, kBackPreviewSide));
        image = d.image;
    }
    if (image.isNull())
        image = BuiltInCardBack(kBackPreviewSide);
    backPreview_->setPixmap(QPixmap::fromImage(image));
}

void WorkshopWindow::chooseBack(int index)
{
    // The index is checked against backChoices_, which is filled together with the combo in
    // fillBackChoice.
    if (index < 0 || index >= backChoices_.size() || copying() || !services_.maker)
        return;
    const CardBackChoice choice = backChoices_[index];
    // A Keep choice leaves the folder as it is.
    if (choice.kind == CardBackChoice::Kind::Keep)
        return;
    QDir().mkpath(folder_);
    const QString error = SetCardBack(folder_, choice, *services_.maker);
    if (!error.isEmpty())
        services_.messages.errorBox(error);
    changed_ = true;
    // The combo and preview are refilled even after an error, so they show what is on disk.
    fillBackChoice();
}

void WorkshopWindow::saveSetup()
{
    if (loading_ || folder_.isEmpty())
        return;
    // currentIndex is -1 when the combo has no current item; 0 is stored then.
    const FolderSetup wanted{description_->text(), std::max(0, gridSize_->currentIndex())};
    try {
        const FolderSetup stored = ReadFolderSetup(services_.programFolder, folder_);
        // The wanted values are compared with the stored ones, so closing or leaving a field
        // unchanged writes nothing and leaves changed_ alone.
        if (stored.description == wanted.description && stored.grid == wanted.grid)
            return;
        QDir().mkpath(folder_);
        WriteFolderSetup(services_.programFolder, folder_, wanted);
        changed_ = true;
    } catch (const Failure& f) {
        services_.messages.errorBox(f.message());
    }
}

void WorkshopWindow::addFiles(const QStringList& paths)
{
    if (paths.isEmpty() || copying() || !services_.maker)
        return;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder_)) {
        services_.messages.errorBox(QStringLiteral("Не удалось создать папку «%1».").arg(QDir::toNativeSeparators(folder_)));
        return;
    }
    job_ = new ImportJob(folder_, paths, *services_.maker, services_.keeper, this);
    connect(job_, &ImportJob::progress, this, [this](int done, int total) {
        progress_->setMaximum(total);
        progress_->setValue(done);
    });
    // The report is read before the job is scheduled for deletion, and job_ is cleared before
    // copyDone, so copying() is false there and setBusy enables the tools again.
    connect(job_, &ImportJob::finished, this, [this] {
        const ImportReport report = job_->report();
        job_->deleteLater();
        job_ = nullptr;
        copyDone(report);
    });
    // A maximum of 0 makes the bar a busy indicator until the first progress signal gives a total.
    progress_->setMaximum(0);
    progress_->setValue(0);
    setBusy(true);
    job_->start();
}

void WorkshopWindow::copyDone(const ImportReport& report)
{
    setBusy(false);
    if (!report.added.isEmpty())
        changed_ = true;
    // A free folder is free no more once it holds pictures.
    const int at = folderChoice_->findData(folder_);
    // The caption changes only when pictures were added and IsFreeFolder no longer holds for the
    // folder.
    if (at >= 0 && !report.added.isEmpty() && !IsFreeFolder(folder_))
        folderChoice_->setItemText(at, FilledFolderCaption(services_.programFolder, folder_));
    report_->setPlainText(DescribeImport(report));
    report_->show();
    reload();
    emit copyFinished();
}

QString WorkshopWindow::lastReport() const { return report_->toPlainText(); }

void WorkshopWindow::setBusy(bool busy)
{
    progress_->setVisible(busy);
    stopButton_->setVisible(busy);
    // The file manager button is not in this list, so it stays usable during a copy.
    for (QWidget* w : std::initializer_list<QWidget*>{folderChoice_, addButton_, backChoice_, description_, gridSize_})
        w->setEnabled(!busy);
    // showSelection reads copying() again, so the name tools follow the busy state.
    showSelection();
}

void WorkshopWindow::stopCopy()
{
    if (!job_)
        return;
    // The job cancels its thread and lets it end by itself: the window
    // closes now, and the report is of no use to a closing window.
    delete job_;
    // Deleting the job also disconnects its finished signal, so copyDone does not run for it.
    job_ = nullptr;
}

void WorkshopWindow::dragEnterEvent(QDragEnterEvent* e)
{
    // Drags are refused during a copy and when they carry no URLs, so dropEvent is not reached
    // then.
    if (e->mimeData()->hasUrls() && !copying())
        e->acceptProposedAction();
}

void WorkshopWindow::dropEvent(QDropEvent* e)
{
    QStringList paths;
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    e->acceptProposedAction();
    addFiles(paths);
}

void WorkshopWindow::closeEvent(QCloseEvent* e)
{
    // Both closeEvent and done save the setup and stop the copy, since a window can end by either
    // path and both calls cope with repeats.
    saveSetup();
    stopCopy();
    QDialog::closeEvent(e);
}

void WorkshopWindow::done(int result)
{
    saveSetup();
    stopCopy();
    QDialog::done(result);
}

}  // namespace zk
