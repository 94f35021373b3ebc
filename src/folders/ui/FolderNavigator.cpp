// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folders/ui/FolderNavigator.h"

#include <QGuiApplication>

#include "folders/FolderPreviewInfo.h"
#include "folders/History.h"
#include "folders/ui/FolderPreviewPanel.h"
#include "folders/ui/FolderStrip.h"
#include "platform/ui/WaitCursor.h"
#include "settings/Settings.h"

namespace zk {

FolderNavigator::FolderNavigator(FolderStrip* strip, QWidget* panelParent, FolderState& folders, HistoryList& history,
                                 const PictureDecoder& decoder, QObject* parent)
    : QObject(parent),
      strip_(strip),
      panelParent_(panelParent),
      panel_(new FolderPreviewPanel(panelParent)),
      folders_(folders),
      history_(history),
      decoder_(decoder)
{
    connect(strip, &FolderStrip::folderClicked, this, &FolderNavigator::buttonClicked);
    connect(strip, &FolderStrip::folderHovered, this, &FolderNavigator::buttonHovered);
    connect(strip, &FolderStrip::backgroundHovered, this, &FolderNavigator::backgroundHovered);
    // Hovering the preview panel itself counts as background, so moving onto the panel hides it,
    // and a second background hover resets previewFolder_ so the same button previews again.
    connect(panel_, &FolderPreviewPanel::hovered, this, &FolderNavigator::backgroundHovered);
}

void FolderNavigator::buttonClicked(FolderButton* button)
{
    const QString caption = button->text();
    if (caption.isEmpty()) {
        hidePreview();
        return;
    }
    const QString folder = PreviewFolderPath(folders_.ProgramFolder, caption);
    // The check runs before any signal or state change, so a refused folder leaves PendingFolder
    // and the progress line as they were.
    if (plays_ && !plays_(folder))
        return;
    // The progress line restarts first; PendingFolder is set before startGame, so the game start
    // finds the folder already in place.
    emit progressRestart();
    folders_.PendingFolder = folder;
    emit startGame();
}

void FolderNavigator::buttonHovered(FolderButton* button)
{
    if (!panel_ || !strip_)
        return;
    const QString caption = button->text();
    if (caption.isEmpty()) {
        hidePreview();
        return;
    }
    const QString path = PreviewFolderPath(folders_.ProgramFolder, caption);
    // Repeated hovers over the button already previewed neither move the panel nor read the folder
    // again.
    if (path == previewFolder_)
        return;

    previewFolder_ = path;
    // The panel stands level with the button, but never sticks out below the
    // strip.
    const int stripTop = panelParent_ && panelParent_->isAncestorOf(strip_)
                             ? strip_->mapTo(panelParent_.data(), QPoint(0, 0)).y()
                             : strip_->y();
    const int buttonTop = button->y();
    int top = stripTop + buttonTop;
    // When the panel would reach below the strip, it is lifted so its bottom meets the strip's
    // bottom. For example, with a strip 400 high, a button at 350 and a PanelHeight of 100, top
    // becomes stripTop + 300 instead of stripTop + 350.
    if (strip_->height() < buttonTop + FolderPreviewPanel::PanelHeight)
        top = stripTop + strip_->height() - FolderPreviewPanel::PanelHeight;
    panel_->move(FolderPreviewPanel::Left, top);
    panel_->show();
    panel_->raise();

    FolderPreviewInfo info;
    {
        // The wait cursor lasts only for the folder read; it is gone before the panel is filled.
        WaitCursor busy;
        info = ReadFolderPreview(folders_.ProgramFolder, caption, FolderPreviewKeys());
    }
    panel_->fill(info, decoder_);
    // The underline is kept. markCurrentFolder keeps white captions white, so this mark outlasts
    // later game starts.
    if (info.pictures.count == 0)
        button->setLook(Qt::white, button->underlined());
}

void FolderNavigator::backgroundHovered()
{
    if (!panel_)
        return;
    // The two branches alternate: the first background hover hides the panel, and the next one
    // forgets the previewed folder.
    if (!panel_->isHidden())
        panel_->hide();
    else
        previewFolder_ = NoPreview;
}

void FolderNavigator::hidePreview()
{
    if (panel_)
        panel_->hide();
}

void FolderNavigator::markCurrentFolder()
{
    if (!strip_)
        return;
    const std::vector<FolderButton*> buttons = strip_->allButtons();
    for (FolderButton* b : buttons)
        b->setLook(b->captionColor() == QColor(Qt::white) ? QColor(Qt::white) : QColor(Qt::black), false);

    // A game folder outside the program folder gives an empty name: the history stays unchanged
    // and no button is marked red.
    const QString name = RelativeFolderName(folders_.ProgramFolder, folders_.GameFolder);
    if (name.isEmpty())
        return;
    AddToHistory(history_, name);
    // The history buttons get their new captions before the marking loop, so the loop sees the
    // captions they have now.
    refreshHistory();
    for (FolderButton* b : buttons) {
        if (SameFolderName(b->text(), name))
            b->setLook(Qt::red, true);
    }
}

void FolderNavigator::refreshHistory()
{
    if (!strip_)
        return;
    // Every index up to Size - 1 needs a history button. A free (empty) entry empties its caption,
    // which buttonClicked and buttonHovered treat as a free entry.
    for (int i = 0; i < HistoryList::Size; ++i)
        strip_->historyButton(i)->setText(history_.at(i));
}

}  // namespace zk
