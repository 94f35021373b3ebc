// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The parent's page for recording their own voice in one game folder: the
// recordings the folder's games use, with the missing ones marked; a take
// recorded with "Записать" (or while the space bar is held), heard, saved,
// or recorded again; an existing recording played or moved to the trash.
// Errors a parent must act on go to `messages` (which must outlive the page);
// what the microphone did is said on the page itself, so the rest of the page
// keeps working. A take waits in a temporary folder of the page's own.
#include <QList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "platform/SoundPlayer.h"
#include "platform/SoundRecorder.h"
#include "workshop/RecordingList.h"
#include "workshop/TakeSession.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace zk {

class UserMessages;

class RecordingPage : public QWidget {
    Q_OBJECT
public:
    RecordingPage(const QString& gameFolder, const QString& programFolder, SoundPlayer& player,
                  SoundRecorder& recorder, UserMessages& messages, QWidget* parent = nullptr);
    ~RecordingPage() override;

    // Reads the folder again (after pictures were added or renamed); also done
    // each time the page is shown.
    void refresh();
    // Works on `gameFolder` from now on; a take not saved yet is dropped.
    void setFolder(const QString& gameFolder);
    QString folder() const { return gameFolder_; }
    // The items as listed, in the order shown.
    const QList<RecordingItem>& items() const { return items_; }
    // Selects the item titled `title`; false when there is none.
    bool select(const QString& title);
    // The selected item; null when none is.
    const RecordingItem* current() const { return selected(); }
    // Puts `tools` (the synthesizer's row) under the list's buttons.
    void addTools(QWidget* tools);

signals:
    // The selection or the list changed.
    void currentChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void toggleRecording();
    void startTake();
    void recorderChanged();
    void takeEnded();
    void listen();
    void save();
    void rerecord();
    void playExisting();
    void deleteExisting();
    void updateButtons();
    void say(const QString& text, bool problem);
    const RecordingItem* selected() const;
    void play(const QString& path);
    // Space bar: pressed starts a take, released ends it; false when the key
    // is not the space bar. A press that follows a release within
    // kRepeatGapMs is the key held down (the window system's key repeat
    // comes as a release and a press, not always marked as a repeat): the
    // take goes on.
    bool spaceKey(QKeyEvent* event, bool pressed);
    static constexpr int kRepeatGapMs = 120;
    QTimer spaceReleased_;  // runs from a release of the space bar until the take ends

    QString gameFolder_;
    QString programFolder_;
    SoundPlayer& player_;
    SoundRecorder& recorder_;
    UserMessages& messages_;
    QTemporaryDir takeDir_;
    // The take, with the title of the item it was recorded for (the list may
    // be re-read) and its file in takeDir_.
    TakeSession session_;
    QList<RecordingItem> items_;

    QTreeWidget* list_ = nullptr;
    QVBoxLayout* tools_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* recordButton_ = nullptr;
    QProgressBar* level_ = nullptr;
    QLabel* time_ = nullptr;
    QPushButton* listenButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* rerecordButton_ = nullptr;
    QLabel* takeLabel_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace zk
