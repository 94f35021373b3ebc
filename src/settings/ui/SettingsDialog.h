// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The settings dialog: a view of the one Settings. Every control shows one
// field and hands a change straight to the store, which runs the option's
// effects; the main window tells the dialog of every changed field, whoever
// changed it, through showValue.
#include <QDialog>
#include <functional>
#include <map>

#include "settings/Settings.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace zk {

class SettingsStore;
struct FolderState;

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog needs from the main window.
    struct Links {
        std::function<bool()> wordBoardShown;  // the word game is on screen
        // The one game start; reports its own errors. False when it set up no game.
        std::function<bool()> restartGame;
        std::function<void(const QString&)> errorBox;
    };

    static constexpr int DesignWidth = 829;
    static constexpr int DesignHeight = 697;
    // The help texts give up at most this much height on a small screen.
    static constexpr int MaxShrink = 80;

    SettingsDialog(SettingsStore& store, const Settings& settings, const FolderState& folders, Links links,
                   QWidget* parent = nullptr);

    // The control of `key` shows the field's value now; controls that depend on
    // it follow. Sends nothing back to the store.
    void showValue(Key key);
    void turnToMainPage();
    // Lays the dialog out for a client area at most `height` high: the help
    // texts and the pages lose what is missing, up to MaxShrink.
    void fitHeight(int height);

    QTabWidget* pages() const { return pages_; }

protected:
    // While the dialog is open, selecting a size reads its grid keys again.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildTop();
    void buildMainPage(QWidget* page);
    void buildWordPage(QWidget* page);
    void buildButtons();
    QCheckBox* addCheck(QWidget* parent, Key key, int x, int y, const char* caption);
    QLineEdit* addEdit(QWidget* parent, Key key, const QRect& rect, bool bold = false);
    void addArrows(QWidget* parent, int n, QLineEdit* edit, Key key);
    void layoutHeight();

    // Runs a change from a control; a failure is shown, never thrown on.
    void act(const std::function<void()>& change);
    void textEdited(Key key, QLineEdit* edit, const QString& text);
    void save();
    void saveAndRestart();

    SettingsStore& store_;
    const Settings& s_;
    const FolderState& folders_;
    Links links_;

    std::map<Key, QCheckBox*> checks_;
    std::map<Key, QLineEdit*> edits_;
    QList<QRadioButton*> gridRadios_;   // in the order of GridSizes()
    QList<QRadioButton*> soundRadios_;  // VoiceCell, VoiceOpening, NoSound
    QTabWidget* pages_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QPlainTextEdit* memo2_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* restartButton_ = nullptr;
    QStatusBar* status_ = nullptr;
    int shrink_ = 0;
};

}  // namespace zk
