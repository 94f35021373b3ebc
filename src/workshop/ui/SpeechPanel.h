// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The synthesizer's row of the page "Голос": "Озвучить" for the selected row
// without a recording, "Озвучить всё без записи" with its progress and
// "Остановить", and the switch "Озвучивать новые названия". The rules are in
// workshop/Voicing.h; a whole folder is voiced on a worker thread so that
// the window keeps answering.
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

#include "platform/SpeechMaker.h"
#include "workshop/Voicing.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace zk {

class RecordingPage;
class UserMessages;

class SpeechPanel : public QWidget {
    Q_OBJECT
public:
    // `page` lists the rows and is refreshed after each sound made; both it and
    // `maker` must outlive the panel. `voiceNewNames` is the stored switch;
    // `keepVoiceNewNames` (may be empty) stores a change of it. Failures the
    // parent must act on go to `messages`, which must outlive the panel.
    SpeechPanel(SpeechMaker& maker, RecordingPage& page, bool voiceNewNames,
                std::function<void(bool)> keepVoiceNewNames, UserMessages& messages, QWidget* parent = nullptr);
    ~SpeechPanel() override;

    // Voices the picture now named `pictureName` in the page's folder when it
    // has no recording and the switch is on, or `remake`: the synthesizer's
    // sound of its old name was dropped, and it was voiced before. Returns
    // what the parent is told ("" when nothing was voiced).
    QString voiceRenamed(const QString& pictureName, bool remake = false);
    bool voicing() const { return worker_ != nullptr; }
    bool voiceNewNames() const;

signals:
    // A run of "Озвучить всё без записи" ended (or was stopped).
    void runFinished();

private:
    void voiceSelected();
    void voiceAll();
    void stop();
    void runDone();
    void update();
    void say(const QString& text, bool problem);

    SpeechMaker& maker_;
    RecordingPage& page_;
    std::function<void(bool)> keepVoiceNewNames_;
    UserMessages& messages_;

    QThread* worker_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::shared_ptr<VoicingReport> report_;

    QPushButton* voiceButton_ = nullptr;
    QPushButton* voiceAllButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QCheckBox* newNames_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace zk
