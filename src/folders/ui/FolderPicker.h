// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// "Выбрать папку и начать игру": a drive list, the folder tree of the current
// folder and the files in it. The caller sets the folder, shows the window
// modally and, when it ends with OK, takes folder() as the game folder; the
// window itself changes nothing else.
#include <QDialog>
#include <QList>

#include "folders/Drives.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace zk {

class FolderPicker : public QDialog {
    Q_OBJECT
public:
    explicit FolderPicker(QWidget* parent = nullptr);

    // Makes `path` the current folder: the tree opens from its drive down to
    // it and its subfolders, the file list shows its files, the labels its
    // name. A folder that cannot be read shows empty lists.
    void setFolder(const QString& path);
    // The current folder as an absolute path with "/".
    QString folder() const { return folder_; }

    QComboBox* driveList() const { return drives_; }
    QTreeWidget* folderTree() const { return tree_; }
    QListWidget* fileList() const { return files_; }
    QLabel* folderLabel() const { return folderLabel_; }  // Label2
    QLabel* filesLabel() const { return filesLabel_; }    // Label1
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QSplitter* splitter() const { return splitter_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void refreshDrives();
    void fillTree();
    void fillFiles();
    void showFolder();
    QTreeWidgetItem* folderItem(const QString& text, const QString& path) const;
    // Lists the subfolders of `item` the first time it is opened.
    void fillChildren(QTreeWidgetItem* item);
    void driveChosen(int index);
    void itemChosen(QTreeWidgetItem* item);

    QString folder_;
    QList<Drive> driveRoots_;
    QComboBox* drives_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QListWidget* files_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QLabel* filesLabel_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QSplitter* splitter_ = nullptr;
};

}  // namespace zk
