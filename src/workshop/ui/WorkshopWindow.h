// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The parent's window "Подготовить папку ...": pages in a tab widget, the
// first one, "Картинки", holding the chosen folder's pictures with their
// names, adding (file dialog or drag and drop), renaming, removing, the card
// back, the caption and the grid size. The window decides nothing itself:
// the rules live in src/workshop; copying runs on an ImportJob's thread so
// the window keeps answering, and the window never waits for it.
#include <QDialog>
#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "workshop/FolderSetup.h"
#include "workshop/ImportJob.h"
#include "workshop/PictureImport.h"
#include "workshop/ui/WorkshopServices.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace zk {

class WorkshopWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkshopWindow(const WorkshopServices& services, QWidget* parent = nullptr);
    ~WorkshopWindow() override;

    // Adds a page after the existing ones (a recorder's page, say).
    int addPage(QWidget* page, const QString& title);
    QTabWidget* pages() const { return pages_; }

    // The game folder the window works on (full path).
    QString folder() const { return folder_; }
    // Works on `folder` from now on; it is made when pictures are added.
    void setFolder(const QString& folder);
    // True once anything in a folder was changed.
    bool changed() const { return changed_; }

    // Adds files and folders as a drop would; returns at once, the copy runs
    // on a worker thread. Ignored while a copy runs.
    void addFiles(const QStringList& paths);
    bool copying() const { return job_ != nullptr; }
    // The text of the last copy's report.
    QString lastReport() const;

    // The picture names in the grid, in its order.
    QStringList pictureNames() const;
    // Selects a picture of the grid by file name; false when there is none.
    bool selectPicture(const QString& name);

signals:
    // A copy ended; its report is in lastReport().
    void copyFinished();
    // The page of pictures shows `folder` now.
    void folderChanged(const QString& folder);
    // A picture of the folder got the file name `newName`; `soundDropped`:
    // the synthesizer's sound of its old name was taken away.
    void pictureRenamed(const QString& newName, bool soundDropped);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int result) override;

private:
    QWidget* buildPicturesPage();
    void fillFolderChoice();
    void reload();
    void requestThumbnails();
    void showSelection();
    void showNameCheck();
    void renameSelected();
    void trashSelected();
    void chooseBack(int index);
    void fillBackChoice();
    void showBackPreview();
    void saveSetup();
    void copyDone(const ImportReport& report);
    void setBusy(bool busy);
    void stopCopy();
    QString selectedName() const;

    WorkshopServices services_;
    QString folder_;
    bool changed_ = false;
    bool loading_ = false;
    int generation_ = 0;

    QTabWidget* pages_ = nullptr;
    QComboBox* folderChoice_ = nullptr;
    QLabel* folderPath_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QListWidget* grid_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLabel* nameNote_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QPushButton* trashButton_ = nullptr;
    QLabel* playNote_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    QComboBox* backChoice_ = nullptr;
    QList<CardBackChoice> backChoices_;  // what backChoice_ offers, in its order
    QLabel* backPreview_ = nullptr;
    QLineEdit* description_ = nullptr;
    QComboBox* gridSize_ = nullptr;

    ImportJob* job_ = nullptr;
    QThreadPool thumbnailPool_;
    // The grid's generation the thumbnail jobs still serve; read by them.
    std::shared_ptr<std::atomic<int>> wantedGeneration_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace zk
