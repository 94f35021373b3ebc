// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folders/ui/FolderPicker.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/Fonts.h"

namespace zk {

namespace {

// Holds each item's full folder path with "/"; fillChildren matches items by it.
constexpr int PathRole = Qt::UserRole;
// Set once fillChildren has read an item's folder, so each folder is listed at most once.
constexpr int FilledRole = Qt::UserRole + 1;  // the subfolders are listed

QFrame* panel(const QString& name, QWidget* parent)
{
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return p;
}

// A labelled list filling its panel: the caption at the top, the list below.
QFrame* listPanel(const QString& name, QLabel* caption, QWidget* list, int left)
{
    // Created without a parent; QSplitter::addWidget gives it the splitter as parent.
    QFrame* p = panel(name, nullptr);
    auto* column = new QVBoxLayout(p);
    column->setContentsMargins(left, 10, 6, 7);
    column->setSpacing(4);
    column->addWidget(caption);
    column->addWidget(list, 1);
    // Lets a side shrink to a sliver, while setChildrenCollapsible(false) keeps it from vanishing.
    p->setMinimumWidth(10);
    return p;
}

// The folders from `root` down to `folder`, both included.
QStringList chainOf(const QString& root, const QString& folder)
{
    QStringList chain{root};
    // `folder` must begin with `root`. With root "/" and folder "/home/user/games", rest is
    // "home/user/games" and the chain is "/", "/home", "/home/user", "/home/user/games".
    const QString rest = folder.mid(root.size());
    QString path = root;
    for (const QString& part : rest.split(u'/', Qt::SkipEmptyParts)) {
        // A root such as "/" or "C:/" already ends with "/"; this avoids a doubled separator.
        path = path.endsWith(u'/') ? path + part : path + u'/' + part;
        chain.append(path);
    }
    return chain;
}

}  // namespace

FolderPicker::FolderPicker(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Выбрать папку и начать игру"));
    setFont(sansFont(14));
    setFixedSize(715, 529);

    QFrame* top = panel(QStringLiteral("Panel5"), this);
    top->setGeometry(0, 0, 715, 41);
    drives_ = new QComboBox(top);
    drives_->setObjectName(QStringLiteral("DriveComboBox1"));
    drives_->setGeometry(10, 9, 178, 22);
    auto* driveCaption = new QLabel(QStringLiteral("диск"), top);
    driveCaption->setObjectName(QStringLiteral("Label3"));
    driveCaption->move(197, 12);
    // activated fires only on a choice by the user, not when refreshDrives or showFolder set the
    // index.
    connect(drives_, &QComboBox::activated, this, &FolderPicker::driveChosen);

    const QFont listFont = serifFont(17);
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("DirectoryListBox1"));
    tree_->setHeaderHidden(true);
    tree_->setFont(listFont);
    tree_->setIndentation(14);
    // Highlighting a folder, by mouse or keys, makes it the current one.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &FolderPicker::itemChosen);
    // Folders are read only when an item is opened, so a deep disk tree is not scanned up front.
    connect(tree_, &QTreeWidget::itemExpanded, this, &FolderPicker::fillChildren);

    files_ = new QListWidget;
    files_->setObjectName(QStringLiteral("FileListBox1"));
    files_->setFont(listFont);
    files_->setUniformItemSizes(true);

    folderLabel_ = new QLabel(QStringLiteral("Папка: "));
    folderLabel_->setObjectName(QStringLiteral("Label2"));
    filesLabel_ = new QLabel(QStringLiteral("Файлы в папке"));
    filesLabel_->setObjectName(QStringLiteral("Label1"));
    for (QLabel* l : {folderLabel_, filesLabel_})
        l->setTextFormat(Qt::PlainText);  // folder names are text, never markup

    QFrame* body = panel(QStringLiteral("Panel1"), this);
    body->setGeometry(0, 41, 715, 441);
    splitter_ = new QSplitter(Qt::Horizontal, body);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setHandleWidth(4);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(listPanel(QStringLiteral("Panel4"), folderLabel_, tree_, 6));
    splitter_->addWidget(listPanel(QStringLiteral("Panel3"), filesLabel_, files_, 5));
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    auto* fill = new QVBoxLayout(body);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(splitter_);
    // The tree gets 715 - 358 - 4 = 353 pixels, the file list 358, the handle 4. Only the tree's
    // side stretches.
    splitter_->setSizes({715 - 358 - 4, 358});

    QFrame* bottom = panel(QStringLiteral("Panel2"), this);
    bottom->setGeometry(0, 482, 715, 47);
    ok_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), bottom);
    ok_->setObjectName(QStringLiteral("BitBtn1"));
    ok_->setGeometry(121, 9, 119, 30);
    ok_->setDefault(true);
    cancel_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), bottom);
    cancel_->setObjectName(QStringLiteral("BitBtn2"));
    cancel_->setGeometry(475, 9, 119, 30);
    for (QPushButton* b : {ok_, cancel_})
        b->setFont(serifFont(17, true));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // The drives are read before setFolder, because fillTree and showFolder look up the folder's
    // drive in driveRoots_.
    refreshDrives();
    setFolder(QDir::currentPath());
}

void FolderPicker::setFolder(const QString& path)
{
    // A relative path is taken against the current directory, and cleanPath drops "." and ".."
    // parts and any trailing "/". For example, "games/../x" becomes "<current directory>/x".
    folder_ = QDir::cleanPath(QDir(path).absolutePath());
    fillTree();
    showFolder();
}

void FolderPicker::showFolder()
{
    const QString name = QFileInfo(folder_).fileName();  // empty for "/"
    folderLabel_->setText(QStringLiteral("Выбрана папка: ") + name);
    filesLabel_->setText(QStringLiteral("Файлы в папке: ") + name);
    fillFiles();
    // DriveIndexOf may give -1 (fillTree allows for it), which leaves the combo box with no
    // current item.
    drives_->setCurrentIndex(DriveIndexOf(driveRoots_, folder_));
}

void FolderPicker::showEvent(QShowEvent* e)
{
    // A stick may have been plugged in since the last showing.
    refreshDrives();
    QDialog::showEvent(e);
    tree_->setFocus();
}

void FolderPicker::refreshDrives()
{
    driveRoots_ = MountedDrives();
    // Clearing and refilling would otherwise emit the combo box's index signals.
    QSignalBlocker quiet(drives_);
    drives_->clear();
    for (const Drive& d : driveRoots_)
        drives_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), d.label);
    drives_->setCurrentIndex(DriveIndexOf(driveRoots_, folder_));
}

void FolderPicker::fillTree()
{
    // The blocker also silences the itemExpanded signals from setExpanded below, so fillChildren
    // is called by hand for the last item only. The ancestors on the way stay unfilled until they
    // are chosen.
    QSignalBlocker quiet(tree_);
    tree_->clear();
    const int drive = DriveIndexOf(driveRoots_, folder_);
    // A folder on no known drive is shown from "/".
    const QString root = drive >= 0 ? driveRoots_[drive].root : QStringLiteral("/");

    // Only the way down is shown; the siblings of a folder on it appear when
    // that folder's parent is chosen.
    QTreeWidgetItem* item = nullptr;
    for (const QString& path : chainOf(root, folder_)) {
        // The top item shows the drive root in the platform's separators; the items below show
        // only their own names.
        QTreeWidgetItem* next = folderItem(item ? QFileInfo(path).fileName() : QDir::toNativeSeparators(root), path);
        if (item)
            item->addChild(next);
        else
            tree_->addTopLevelItem(next);
        next->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
        item = next;
    }
    fillChildren(item);
    for (QTreeWidgetItem* open = item; open; open = open->parent())
        open->setExpanded(true);
    tree_->setCurrentItem(item);
    tree_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

QTreeWidgetItem* FolderPicker::folderItem(const QString& text, const QString& path) const
{
    auto* item = new QTreeWidgetItem({text});
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    item->setData(0, PathRole, path);
    // Every new item shows an expand arrow before its folder is read. After filling, the arrow is
    // dropped for folders that have no subfolders.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void FolderPicker::fillChildren(QTreeWidgetItem* item)
{
    if (item->data(0, FilledRole).toBool())
        return;
    item->setData(0, FilledRole, true);
    // The child already there (the way down) keeps its place in the order
    // and what lies below it.
    QList<QTreeWidgetItem*> before = item->takeChildren();
    const QDir dir(item->data(0, PathRole).toString());
    // Sorted by name ignoring case. Hidden folders are not listed, because the filter lacks
    // QDir::Hidden.
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QString path = dir.filePath(sub);
        auto known = std::find_if(before.begin(), before.end(),
                                  [&](QTreeWidgetItem* c) { return c->data(0, PathRole).toString() == path; });
        if (known == before.end()) {
            item->addChild(folderItem(sub, path));
        } else {
            item->addChild(*known);
            before.erase(known);
        }
    }
    item->addChildren(before);  // hidden or unreadable folders on the way
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void FolderPicker::fillFiles()
{
    files_->clear();
    // Only visible files are listed, sorted by name ignoring case. A folder that cannot be read
    // gives an empty list.
    files_->addItems(QDir(folder_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void FolderPicker::driveChosen(int index)
{
    // An index outside the drive list does nothing.
    if (index >= 0 && index < driveRoots_.size())
        setFolder(driveRoots_[index].root);
}

void FolderPicker::itemChosen(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The path is taken from the item as it stands, and the tree is not rebuilt, so it keeps its
    // shape while the user browses in it.
    folder_ = item->data(0, PathRole).toString();
    showFolder();
    // Filling before expanding lists the subfolders in time for the item to open with them.
    fillChildren(item);
    item->setExpanded(true);
}

}  // namespace zk
