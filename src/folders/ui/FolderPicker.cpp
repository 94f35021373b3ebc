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

constexpr int PathRole = Qt::UserRole;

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
    QFrame* p = panel(name, nullptr);
    auto* column = new QVBoxLayout(p);
    column->setContentsMargins(left, 10, 6, 7);
    column->setSpacing(4);
    column->addWidget(caption);
    column->addWidget(list, 1);
    p->setMinimumWidth(10);
    return p;
}

// The folders from `root` down to `folder`, both included.
QStringList chainOf(const QString& root, const QString& folder)
{
    QStringList chain{root};
    const QString rest = folder.mid(root.size());
    QString path = root;
    for (const QString& part : rest.split(u'/', Qt::SkipEmptyParts)) {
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
    connect(drives_, &QComboBox::activated, this, &FolderPicker::driveChosen);

    const QFont listFont = serifFont(17);
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("DirectoryListBox1"));
    tree_->setHeaderHidden(true);
    tree_->setFont(listFont);
    tree_->setRootIsDecorated(false);
    tree_->setIndentation(14);
    connect(tree_, &QTreeWidget::itemClicked, this, &FolderPicker::itemChosen);
    connect(tree_, &QTreeWidget::itemActivated, this, &FolderPicker::itemChosen);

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

    refreshDrives();
    setFolder(QDir::currentPath());
}

void FolderPicker::setFolder(const QString& path)
{
    folder_ = QDir::cleanPath(QDir(path).absolutePath());
    const QString name = QFileInfo(folder_).fileName();  // empty for "/"
    folderLabel_->setText(QStringLiteral("Выбрана папка: ") + name);
    filesLabel_->setText(QStringLiteral("Файлы в папке: ") + name);
    fillTree();
    fillFiles();
    drives_->setCurrentIndex(DriveIndexOf(driveRoots_, folder_));
}

void FolderPicker::showEvent(QShowEvent* e)
{
    // A stick may have been plugged in since the last showing.
    refreshDrives();
    QDialog::showEvent(e);
    ok_->setFocus();
}

void FolderPicker::refreshDrives()
{
    driveRoots_ = MountedDrives();
    QSignalBlocker quiet(drives_);
    drives_->clear();
    for (const Drive& d : driveRoots_)
        drives_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), d.label);
    drives_->setCurrentIndex(DriveIndexOf(driveRoots_, folder_));
}

void FolderPicker::fillTree()
{
    tree_->clear();
    const int drive = DriveIndexOf(driveRoots_, folder_);
    const QString root = drive >= 0 ? driveRoots_[drive].root : QStringLiteral("/");
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    QTreeWidgetItem* parent = nullptr;
    for (const QString& path : chainOf(root, folder_)) {
        const QString text = path == root ? QDir::toNativeSeparators(root) : QFileInfo(path).fileName();
        auto* item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tree_, {text});
        item->setIcon(0, open);
        item->setData(0, PathRole, path);
        parent = item;
    }
    const QDir dir(folder_);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QTreeWidgetItem(parent, {sub});
        item->setIcon(0, closed);
        item->setData(0, PathRole, dir.filePath(sub));
    }
    tree_->expandAll();
    tree_->setCurrentItem(parent);
    tree_->scrollToItem(parent);
}

void FolderPicker::fillFiles()
{
    files_->clear();
    files_->addItems(QDir(folder_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void FolderPicker::driveChosen(int index)
{
    if (index >= 0 && index < driveRoots_.size())
        setFolder(driveRoots_[index].root);
}

void FolderPicker::itemChosen(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->data(0, PathRole).toString();
    if (path.isEmpty() || path == folder_)
        return;
    // The tree is rebuilt around the new folder, which deletes `item`: not
    // while the view is still handling the click on it.
    QMetaObject::invokeMethod(this, [this, path] { setFolder(path); }, Qt::QueuedConnection);
}

}  // namespace zk
