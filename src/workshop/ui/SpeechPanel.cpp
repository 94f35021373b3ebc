// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/ui/SpeechPanel.h"

#include "platform/ui/UserMessages.h"
#include "platform/ui/LongWords.h"
#include "platform/ui/WaitCursor.h"
#include "workshop/ui/RecordingPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace zk {

namespace {

// Gives the button an object name and keeps it out of keyboard focus, the same as the recording
// page's own buttons.
QPushButton* speechButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // The space bar records on this page; it must never press a button too.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

SpeechPanel::SpeechPanel(SpeechMaker& maker, RecordingPage& page, bool voiceNewNames,
                         std::function<void(bool)> keepVoiceNewNames, UserMessages& messages, QWidget* parent)
    : QWidget(parent),
      maker_(maker),
      page_(page),
      keepVoiceNewNames_(std::move(keepVoiceNewNames)),
      messages_(messages)
{
    setObjectName(QStringLiteral("speechPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    voiceButton_ = speechButton(QStringLiteral("Озвучить"), "voiceButton", this);
    voiceButton_->setToolTip(QStringLiteral("Синтезатор речи скажет выбранное слово, букву или слог"));
    voiceAllButton_ = speechButton(QStringLiteral("Озвучить всё без записи"), "voiceAllButton", this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("voiceProgress"));
    progress_->setVisible(false);
    stopButton_ = speechButton(QStringLiteral("Остановить"), "stopVoicingButton", this);
    stopButton_->setVisible(false);
    row->addWidget(voiceButton_);
    row->addWidget(voiceAllButton_);
    row->addWidget(progress_, 1);
    row->addWidget(stopButton_);
    row->addStretch();
    layout->addLayout(row);
    newNames_ = new QCheckBox(QStringLiteral("Озвучивать новые названия"), this);
    newNames_->setObjectName(QStringLiteral("voiceNewNames"));
    newNames_->setFocusPolicy(Qt::NoFocus);
    newNames_->setToolTip(QStringLiteral("Картинка без записи, получив новое название, сразу озвучивается синтезатором"));
    newNames_->setChecked(voiceNewNames);
    layout->addWidget(newNames_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("voiceStatus"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    connect(voiceButton_, &QPushButton::clicked, this, &SpeechPanel::voiceSelected);
    connect(voiceAllButton_, &QPushButton::clicked, this, &SpeechPanel::voiceAll);
    connect(stopButton_, &QPushButton::clicked, this, &SpeechPanel::stop);
    // A change of the switch is stored only when a callback to store it was given.
    connect(newNames_, &QCheckBox::toggled, this, [this](bool on) {
        if (keepVoiceNewNames_)
            keepVoiceNewNames_(on);
    });
    // The panel's buttons follow the page's selection and list through its currentChanged signal.
    connect(&page_, &RecordingPage::currentChanged, this, &SpeechPanel::update);

    // If the synthesizer is unavailable, its reason is shown in red from the start, and update()
    // keeps every voicing control disabled.
    if (const QString missing = maker_.unavailable(); !missing.isEmpty())
        say(missing, true);
    update();
}

SpeechPanel::~SpeechPanel()
{
    // The stop flag is set and the thread is waited for, so the worker is done with maker_ and its
    // rows before the panel is destroyed.
    if (worker_) {
        stop_->store(true);
        worker_->wait();
        delete worker_;
    }
}

bool SpeechPanel::voiceNewNames() const { return newNames_->isChecked(); }

void SpeechPanel::update()
{
    const bool available = maker_.unavailable().isEmpty();
    const RecordingItem* item = page_.current();
    // "Озвучить" needs the synthesizer, no run in progress, and a selected item that CanBeVoiced
    // accepts.
    voiceButton_->setEnabled(available && !voicing() && item && CanBeVoiced(*item));
    voiceAllButton_->setEnabled(available && !voicing() && !LackingVoices(page_.items()).isEmpty());
    newNames_->setEnabled(available);
    progress_->setVisible(voicing());
    stopButton_->setVisible(voicing());
    // "Остановить" turns off once it has been pressed and stays off until the run ends.
    stopButton_->setEnabled(voicing() && stop_ && !stop_->load());
}

void SpeechPanel::say(const QString& text, bool problem)
{
    status_->setText(BreakLongWords(text));
    QPalette p = status_->palette();
    p.setColor(QPalette::WindowText, problem ? QColor(0xb0, 0x00, 0x00) : QColor(0x00, 0x60, 0x00));
    status_->setPalette(p);
}

void SpeechPanel::voiceSelected()
{
    const RecordingItem* current = page_.current();
    if (!current || !CanBeVoiced(*current) || voicing())
        return;
    // The item is copied because page_.refresh() replaces the page's items and leaves `current`
    // pointing at nothing.
    const RecordingItem item = *current;
    QString failure;
    {
        // Voicing runs on the UI thread, so the wait cursor covers the time the window does not
        // answer.
        const WaitCursor wait;
        failure = VoiceItem(maker_, item);
    }
    page_.refresh();
    // The item is selected again by title after the re-read, so the same row stays selected.
    page_.select(item.title);
    if (!failure.isEmpty()) {
        say(failure, true);
        messages_.errorBox(failure);
        return;
    }
    const QString note = VoicingNote(item);
    say(QStringLiteral("Озвучено синтезатором: %1").arg(item.savedName)
            + (note.isEmpty() ? QString() : QStringLiteral(" (%1 прочитано по-своему)").arg(note)),
        false);
}

void SpeechPanel::voiceAll()
{
    if (voicing())
        return;
    const QList<RecordingItem> rows = LackingVoices(page_.items());
    if (rows.isEmpty())
        return;
    // The flag and the report are shared pointers copied into the thread's lambda, so the thread
    // keeps its own references to them.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    report_ = std::make_shared<VoicingReport>();
    progress_->setRange(0, int(rows.size()));
    progress_->setValue(0);
    say(QStringLiteral("Озвучивается %1 …").arg(rows.size()), false);
    SpeechMaker* maker = &maker_;
    worker_ = QThread::create([this, maker, rows, stop = stop_, report = report_] {
        *report = VoiceRows(*maker, rows, *stop, [this, total = rows.size()](int done, const QString& title) {
            // The progress callback runs on the worker thread; it is queued so the bar and the
            // status change on the panel's thread.
            QMetaObject::invokeMethod(
                this,
                [this, done, total, title] {
                    progress_->setValue(done);
                    say(QStringLiteral("Озвучено %1 из %2: %3").arg(done).arg(total).arg(title), false);
                },
                Qt::QueuedConnection);
        });
    });
    // When the thread ends, runDone cleans up and reports on the panel's thread.
    connect(worker_, &QThread::finished, this, &SpeechPanel::runDone);
    worker_->start();
    update();
}

void SpeechPanel::stop()
{
    if (!voicing())
        return;
    // Only the flag is set here; the run ends when VoiceRows sees it, and runDone then reports
    // what was done.
    stop_->store(true);
    say(QStringLiteral("Останавливается …"), false);
    update();
}

void SpeechPanel::runDone()
{
    // The guard makes a second call, after cleanup, do nothing.
    if (!worker_)
        return;
    worker_->wait();
    // deleteLater is used because this runs from the thread's own finished signal; clearing
    // worker_ makes voicing() false before update() runs.
    worker_->deleteLater();
    worker_ = nullptr;
    page_.refresh();
    const VoicingReport report = *report_;
    say(report.summary(), !report.failures.isEmpty());
    update();
    if (!report.failures.isEmpty())
        messages_.errorBox(report.summary());
    emit runFinished();
}

QString SpeechPanel::voiceRenamed(const QString& pictureName, bool remake)
{
    // Nothing is voiced when the switch is off without `remake`, when the synthesizer is
    // unavailable, or during a whole-folder run.
    if (!(newNames_->isChecked() || remake) || !maker_.unavailable().isEmpty() || voicing())
        return {};
    // The list is re-read first so that the rows for the new name are in the page's items.
    page_.refresh();
    const QList<RecordingItem> rows = RowsToVoiceAfterRename(page_.items(), pictureName);
    if (rows.isEmpty())
        return {};
    QStringList failures;
    {
        const WaitCursor wait;
        // Each row is voiced even if an earlier one failed; every failure is collected and joined
        // one per line for the box and for the value returned.
        for (const RecordingItem& row : rows) {
            if (const QString failure = VoiceItem(maker_, row); !failure.isEmpty())
                failures << failure;
        }
    }
    page_.refresh();
    if (!failures.isEmpty()) {
        messages_.errorBox(failures.join(u'\n'));
        return failures.join(u'\n');
    }
    // The message names only the first row's saved name, even when several rows were voiced.
    const QString note = VoicingNote(rows.first());
    return QStringLiteral("Новое название озвучено синтезатором (%1): послушайте его на странице «Голос», "
                          "кнопка «Прослушать запись».")
               .arg(rows.first().savedName)
           + (note.isEmpty() ? QString() : QStringLiteral(" %1 прочитано по-своему.").arg(note));
}

}  // namespace zk
