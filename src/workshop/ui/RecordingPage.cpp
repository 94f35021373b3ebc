// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/ui/RecordingPage.h"

#include "platform/Failure.h"
#include "platform/WavFile.h"
#include "platform/ui/LongWords.h"
#include "platform/ui/UserMessages.h"
#include "workshop/Voicing.h"

#include <QBrush>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zk {

namespace {

// The same red marks list rows with no recording and status text about a problem; green marks
// status text that reports success.
const QColor kMissing(0xb0, 0x00, 0x00);
const QColor kProblem(0xb0, 0x00, 0x00);
const QColor kFine(0x00, 0x60, 0x00);

// Each button gets an object name, so it can be found by name rather than by its place in the
// layout.
QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // The space bar records; it must never press a button as well.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Turns a count of samples into seconds with one decimal and a comma as the separator; a count of
// 2.5 × kRate samples gives "2,5".
QString seconds(qsizetype samples)
{
    return QString::number(double(samples) / SoundRecorder::kRate, 'f', 1).replace(u'.', u',');
}

}  // namespace

// session_ is built from takeDir_, which works only because takeDir_ is declared before session_
// in the class and so is constructed first; putting session_ first would hand it a directory not
// yet made.
RecordingPage::RecordingPage(const QString& gameFolder, const QString& programFolder, SoundPlayer& player,
                             SoundRecorder& recorder, UserMessages& messages, QWidget* parent)
    : QWidget(parent),
      gameFolder_(gameFolder),
      programFolder_(programFolder),
      player_(player),
      recorder_(recorder),
      messages_(messages),
      // Without a folder of its own the take goes to the temporary folder,
      // where a write that fails says why.
      session_(recorder, takeDir_.isValid() ? takeDir_.path() : QDir::tempPath())
{
    // After the space bar is released, recording stops only if no new press comes within
    // kRepeatGapMs; a press released at 0 ms and pressed again at 80 ms stops this timer, so the
    // take goes on.
    spaceReleased_.setSingleShot(true);
    spaceReleased_.setInterval(kRepeatGapMs);
    // The check is needed because the take may already have ended some other way, for example at
    // the length bound or when the page was hidden; toggling then would start a new take.
    connect(&spaceReleased_, &QTimer::timeout, this, [this] {
        if (session_.state() == TakeSession::State::Recording)
            toggleRecording();
    });
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Запишите своим голосом слова картинок, буквы, слоги и похвалу. Выберите строку и нажмите "
                       "«Записать» (или держите пробел, пока говорите)."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("items"));
    list_->setColumnCount(3);
    list_->setHeaderLabels({QStringLiteral("Что"), QStringLiteral("Для чего"), QStringLiteral("Запись")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Space presses and releases go to spaceKey while the list has focus, so the tree does not
    // treat the space bar as one of its own keys.
    list_->installEventFilter(this);
    layout->addWidget(list_, 1);

    auto* existing = new QHBoxLayout;
    playButton_ = button(QStringLiteral("Прослушать запись"), "playButton", this);
    deleteButton_ = button(QStringLiteral("Удалить запись"), "deleteButton", this);
    deleteButton_->setToolTip(QStringLiteral("Запись попадёт в корзину, её можно будет вернуть"));
    existing->addWidget(playButton_);
    existing->addWidget(deleteButton_);
    existing->addStretch(1);
    layout->addLayout(existing);
    // The vertical layout holds the intro at index 0, the list at 1 and the play/delete row at 2;
    // addTools counts from the list's index.
    tools_ = layout;

    auto* take = new QHBoxLayout;
    recordButton_ = button(QStringLiteral("Записать"), "recordButton", this);
    level_ = new QProgressBar(this);
    level_->setObjectName(QStringLiteral("level"));
    level_->setRange(0, 100);
    level_->setTextVisible(false);
    level_->setValue(0);
    time_ = new QLabel(this);
    time_->setObjectName(QStringLiteral("time"));
    // The label is sized for the widest text it shows, so the bar beside it does not shift while
    // the seconds count up.
    time_->setMinimumWidth(time_->fontMetrics().horizontalAdvance(QStringLiteral("10,0 с из 10 с ")));
    listenButton_ = button(QStringLiteral("Послушать"), "listenButton", this);
    saveButton_ = button(QStringLiteral("Сохранить"), "saveButton", this);
    rerecordButton_ = button(QStringLiteral("Переписать"), "rerecordButton", this);
    take->addWidget(recordButton_);
    take->addWidget(level_, 1);
    take->addWidget(time_);
    take->addWidget(listenButton_);
    take->addWidget(saveButton_);
    take->addWidget(rerecordButton_);
    layout->addLayout(take);

    takeLabel_ = new QLabel(this);
    takeLabel_->setObjectName(QStringLiteral("takeFor"));
    takeLabel_->setWordWrap(true);
    layout->addWidget(takeLabel_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    // updateButtons also emits currentChanged, so each change of selection reaches listeners of
    // that signal.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(playButton_, &QPushButton::clicked, this, &RecordingPage::playExisting);
    connect(deleteButton_, &QPushButton::clicked, this, &RecordingPage::deleteExisting);
    connect(recordButton_, &QPushButton::clicked, this, &RecordingPage::toggleRecording);
    connect(listenButton_, &QPushButton::clicked, this, &RecordingPage::listen);
    connect(saveButton_, &QPushButton::clicked, this, &RecordingPage::save);
    connect(rerecordButton_, &QPushButton::clicked, this, &RecordingPage::rerecord);
    // The destructor clears this callback, so the recorder does not call into a page that is gone.
    recorder_.setOnChange([this] { recorderChanged(); });

    refresh();
}

RecordingPage::~RecordingPage()
{
    // The callback is cleared before stop(), so a change reported by stopping does not reach
    // recorderChanged on an object being destroyed.
    recorder_.setOnChange({});
    if (recorder_.isRecording())
        recorder_.stop();
}

void RecordingPage::refresh()
{
    // The selection is kept by title, because items_ and every row are rebuilt below; when that
    // title is gone the first row is selected, or none when the list is empty.
    const RecordingItem* current = selected();
    const QString keep = current ? current->title : QString();
    items_ = ListRecordings(gameFolder_, programFolder_);
    list_->clear();
    QTreeWidgetItem* toSelect = nullptr;
    for (const RecordingItem& item : items_) {
        // Rows are added in the order of items_, so a row's index is its item's index; selected()
        // and select() both depend on this.
        auto* row = new QTreeWidgetItem(list_, {item.title, item.detail, RecordingStateText(item)});
        if (item.missing()) {
            for (int c = 0; c < 3; ++c)
                row->setForeground(c, kMissing);
        }
        if (item.title == keep)
            toSelect = row;
    }
    list_->setCurrentItem(toSelect ? toSelect : list_->topLevelItem(0));
    updateButtons();
}

void RecordingPage::setFolder(const QString& gameFolder)
{
    // Setting the same folder keeps any unsaved take.
    if (gameFolder == gameFolder_)
        return;
    // The unsaved take belongs to an item of the old folder, so it is dropped before the folder
    // changes.
    session_.discard();
    level_->setValue(0);
    time_->clear();
    say({}, false);
    gameFolder_ = gameFolder;
    refresh();
}

void RecordingPage::addTools(QWidget* tools)
{
    // With the list at index 1, the tools go in at index 3: under the play/delete row and above
    // the recording row.
    tools_->insertWidget(tools_->indexOf(list_) + 2, tools);
}

bool RecordingPage::select(const QString& title)
{
    // The row index is used to index items_, which matches only because refresh adds rows in the
    // order of items_; the first match wins.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        if (items_[i].title == title) {
            list_->setCurrentItem(list_->topLevelItem(i));
            return true;
        }
    }
    return false;
}

const RecordingItem* RecordingPage::selected() const
{
    // This is null when nothing is selected or when the row has no matching entry in items_.
    const int row = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    return row >= 0 && row < items_.size() ? &items_[row] : nullptr;
}

void RecordingPage::updateButtons()
{
    const RecordingItem* item = selected();
    const bool recording = session_.state() == TakeSession::State::Recording;
    // Playing and deleting are closed while recording; deleting also needs the recording to be
    // outside the common folder.
    playButton_->setEnabled(item && !item->missing() && !recording);
    deleteButton_->setEnabled(item && !item->missing() && !item->fromCommonFolder && !recording);
    // While recording, the button stays enabled even with no selection, because it is the only way
    // to stop the take with the mouse.
    recordButton_->setEnabled(item || recording);
    recordButton_->setText(recording ? QStringLiteral("Остановить") : QStringLiteral("Записать"));
    const bool ready = session_.hasTake() && !recording;
    const Take& take = session_.take();
    listenButton_->setEnabled(ready && take.canListen());
    // The file problem shows as the tooltip, so the reason a take cannot be heard is there even
    // while "Послушать" is disabled.
    listenButton_->setToolTip(ready ? take.fileProblem : QString());
    saveButton_->setEnabled(ready);
    // Re-recording is open only in the Ready state.
    rerecordButton_->setEnabled(session_.state() == TakeSession::State::Ready);
    if (recording)
        takeLabel_->setText(BreakLongWords(QStringLiteral("Идёт запись для «%1»").arg(take.title)));
    else if (ready)
        takeLabel_->setText(BreakLongWords(QStringLiteral("Новая запись для «%1»").arg(take.title)));
    else
        takeLabel_->clear();
    // This is emitted on every call, even when nothing changed, so listeners recompute their own
    // state each time.
    emit currentChanged();
}

void RecordingPage::say(const QString& text, bool problem)
{
    status_->setText(BreakLongWords(text));
    QPalette p = status_->palette();
    p.setColor(QPalette::WindowText, problem ? kProblem : kFine);
    status_->setPalette(p);
}

void RecordingPage::toggleRecording()
{
    if (session_.state() == TakeSession::State::Recording) {
        session_.finish();
        takeEnded();
    } else {
        startTake();
    }
}

void RecordingPage::startTake()
{
    const RecordingItem* item = selected();
    if (!item || session_.state() == TakeSession::State::Recording)
        return;
    // The game's sound and the take must not mix.
    if (player_.IsPlaying())
        player_.Stop();
    level_->setValue(0);
    time_->clear();
    // A failed start is reported on the page in red and does not throw; the buttons are refreshed
    // so they match the state that did not change.
    if (!session_.record(item->title)) {
        say(session_.message(), true);
        updateButtons();
        return;
    }
    say({}, false);
    updateButtons();
}

void RecordingPage::recorderChanged()
{
    // Changes arriving while no take is recording are ignored.
    if (session_.state() != TakeSession::State::Recording)
        return;
    // The recorder has stopped but the session still records, so the length bound ended the take;
    // it is finished here just as if the parent had stopped it.
    if (!recorder_.isRecording()) {  // ended by itself at the length bound
        session_.finish();
        takeEnded();
        return;
    }
    // The level is scaled to the bar's 0–100 range and rounded to nearest; a level of 0.374 gives
    // 37.4 + 0.5 = 37.9, which truncates to 37.
    level_->setValue(int(recorder_.level() * 100 + 0.5));
    // The limit is kMaxMs in whole seconds, because of integer division.
    time_->setText(QStringLiteral("%1 с из %2 с").arg(seconds(qsizetype(recorder_.samples().size())))
                       .arg(SoundRecorder::kMaxMs / 1000));
}

void RecordingPage::takeEnded()
{
    level_->setValue(0);
    if (session_.hasTake())
        time_->setText(QStringLiteral("%1 с").arg(seconds(qsizetype(session_.take().samples.size()))));
    // Only one message is shown, in this order: the session's own message first, then a problem
    // with the take's file, then the prompt to listen and save.
    if (!session_.message().isEmpty())
        say(session_.message(), true);
    else if (session_.hasTake() && !session_.take().fileProblem.isEmpty())
        say(session_.take().fileProblem, true);
    else
        say(QStringLiteral("Послушайте запись и сохраните её или запишите ещё раз."), false);
    updateButtons();
}

void RecordingPage::play(const QString& path)
{
    // A failure to play is shown as an error box and not passed on, so the page keeps working.
    try {
        player_.Play(path);
    } catch (const Failure& failure) {
        messages_.errorBox(failure.message());
    }
}

void RecordingPage::listen()
{
    if (session_.hasTake() && session_.take().canListen())
        play(session_.take().file);
}

void RecordingPage::save()
{
    if (!session_.hasTake())
        return;
    const QString title = session_.take().title;
    // The item is found again by the take's title, because the list may have been re-read since
    // the take began; if no item has that title now, nothing is saved.
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [&title](const RecordingItem& i) { return i.title == title; });
    if (it == items_.end())
        return;
    // The take may still be playing from its file; the saved one is new bytes.
    if (player_.IsPlaying())
        player_.Stop();
    const QString failure = SaveRecording(*it, WavBytes(session_.take().samples, SoundRecorder::kRate));
    if (!failure.isEmpty()) {
        say(failure, true);
        messages_.errorBox(failure);
        return;
    }
    // The name is copied because refresh replaces items_, which leaves `it` pointing at nothing.
    const QString name = it->savedName;
    session_.discard();
    refresh();
    say(QStringLiteral("Сохранено: %1").arg(name), false);
}

void RecordingPage::rerecord()
{
    // The title is read before discard() drops the take; selecting that item again makes the new
    // take go to the same row, even if the selection moved meanwhile.
    const QString title = session_.take().title;
    session_.discard();
    if (!title.isEmpty())
        select(title);
    startTake();
}

void RecordingPage::playExisting()
{
    if (const RecordingItem* item = selected(); item && !item->missing())
        play(item->playing);
}

void RecordingPage::deleteExisting()
{
    const RecordingItem* item = selected();
    if (!item || item->missing() || item->fromCommonFolder)
        return;
    if (player_.IsPlaying())
        player_.Stop();
    // The title is copied because refresh replaces items_ and leaves `item` pointing at nothing.
    const QString title = item->title;
    const QString failure = DeleteRecording(*item);
    // The list is re-read even when deleting failed, so it shows what is actually on disk.
    refresh();
    if (!failure.isEmpty()) {
        say(failure, true);
        messages_.errorBox(failure);
        return;
    }
    say(QStringLiteral("Запись «%1» перемещена в корзину").arg(title), false);
}

bool RecordingPage::spaceKey(QKeyEvent* event, bool pressed)
{
    // Only a plain space bar is handled; with Shift, Ctrl or another modifier the key goes on to
    // normal handling.
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier)
        return false;
    // Auto-repeat events change nothing but are still accepted below, so a held space bar never
    // reaches any other widget.
    if (!event->isAutoRepeat()) {
        const bool recording = session_.state() == TakeSession::State::Recording;
        // Press with the release timer running means the key is held, so the take goes on. Press
        // with no take starts one. Release during a take starts the timer. Press during a take
        // started by the button does nothing.
        if (pressed && spaceReleased_.isActive())
            spaceReleased_.stop();  // still held
        else if (pressed && !recording)
            startTake();
        else if (!pressed && recording)
            spaceReleased_.start();
    }
    event->accept();
    return true;
}

bool RecordingPage::eventFilter(QObject* watched, QEvent* event)
{
    // The list's space key events are taken over; every other event goes on as usual.
    if (watched == list_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return spaceKey(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
    return QWidget::eventFilter(watched, event);
}

void RecordingPage::keyPressEvent(QKeyEvent* event)
{
    if (!spaceKey(event, true))
        QWidget::keyPressEvent(event);
}

void RecordingPage::keyReleaseEvent(QKeyEvent* event)
{
    if (!spaceKey(event, false))
        QWidget::keyReleaseEvent(event);
}

// Stopping the timer keeps a pending release from toggling after the take is finished here.
void RecordingPage::hideEvent(QHideEvent* event)
{
    // A page out of sight does not listen.
    spaceReleased_.stop();
    // Any take still recording is finished and kept, so it can still be heard or saved when the
    // page comes back.
    if (session_.state() == TakeSession::State::Recording) {
        session_.finish();
        takeEnded();
    }
    QWidget::hideEvent(event);
}

void RecordingPage::showEvent(QShowEvent* event)
{
    // Pictures may have been added, renamed or removed on another page.
    if (session_.state() != TakeSession::State::Recording)
        refresh();
    QWidget::showEvent(event);
}

}  // namespace zk
