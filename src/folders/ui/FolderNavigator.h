// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The rules behind the folder strip: a click chooses the folder of the next
// game, a hover previews the folder, every game start marks the folder played
// and puts it into the history.
//
// Connects the strip's click, hover and background signals itself. The
// preview panel is created as a child of `panelParent`, which must be the
// strip's parent or one of its ancestors (positions are taken relative to it).
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "folders/FolderState.h"
#include "folders/HistoryList.h"
#include "folders/ui/FolderPreviewPanel.h"

class QWidget;

namespace zk {

class FolderButton;
class FolderStrip;
class PictureDecoder;

class FolderNavigator : public QObject {
    Q_OBJECT
public:
    // The preview folder no preview is up for.
    static inline const QString NoPreview = QStringLiteral("???");

    // `folders`, `history` and `decoder` must outlive the navigator.
    FolderNavigator(FolderStrip* strip, QWidget* panelParent, FolderState& folders, HistoryList& history,
                    const PictureDecoder& decoder, QObject* parent = nullptr);

    FolderPreviewPanel* previewPanel() const { return panel_; }
    // Asked before a click chooses a folder: false, and the click does
    // nothing at all (no game start, no pending folder).
    void setFolderCheck(std::function<bool(const QString& folder)> plays) { plays_ = std::move(plays); }
    // The full path of the folder previewed last, or NoPreview.
    const QString& previewFolder() const { return previewFolder_; }

public slots:
    // A folder button was clicked: a free history entry only hides the
    // preview; a folder the check refuses does nothing; any other button
    // restarts the progress line, makes its folder the pending one and asks
    // for a game start.
    void buttonClicked(FolderButton* button);
    // The mouse rests on a folder button: fills and shows its preview unless it
    // is the one previewed last; a folder without pictures turns its button's
    // caption white.
    void buttonHovered(FolderButton* button);
    // The mouse moved over the window background, the tab control outside its
    // buttons or the preview panel: hides a shown preview; when none is shown,
    // forgets the folder previewed last so the next hover shows it again.
    void backgroundHovered();
    // Hides the preview (every game start does).
    void hidePreview();
    // After the game start has settled GameFolder: every caption turns black
    // (white ones stay white) without underline; a game folder inside the
    // program folder enters the history, and every button with its relative
    // name turns red and underlined.
    void markCurrentFolder();
    // Puts the history entries on the history buttons.
    void refreshHistory();

signals:
    // Emitted before startGame: the progress line starts over.
    void progressRestart();
    // PendingFolder is set; the game start should run now.
    void startGame();

private:
    QPointer<FolderStrip> strip_;
    QPointer<QWidget> panelParent_;
    QPointer<FolderPreviewPanel> panel_;
    FolderState& folders_;
    HistoryList& history_;
    const PictureDecoder& decoder_;
    QString previewFolder_ = NoPreview;
    std::function<bool(const QString&)> plays_;
};

}  // namespace zk
