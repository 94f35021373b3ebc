// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/ui/ChildrenPage.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "children/ui/Faces.h"
#include "platform/Failure.h"
#include "platform/System.h"

namespace zk {

namespace {

// List cells are 40 pixels larger than the icon, to leave room for the name: 136-pixel cells, and
// a minimum width of three cells plus 20, which is 428.
constexpr int kListIcon = 96;
constexpr int kFaceButton = 56;

// A grid of the drawn faces, one checkable button each, in `group`.
QWidget* faceGrid(QButtonGroup* group, QWidget* parent)
{
    auto* grid = new QWidget(parent);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    // A button's id in the group is its face index, so checkedId() and idClicked give the face
    // number. Eight go in a row: face 10 goes in row 1, column 2. names.value() gives an empty
    // name for an index past the list.
    const QStringList names = FaceNames();
    for (int i = 0; i < FaceCount(); ++i) {
        auto* b = new QToolButton(grid);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIcon(FacePixmap(i, kFaceButton * 2));
        b->setIconSize(QSize(kFaceButton, kFaceButton));
        b->setToolTip(names.value(i));
        b->setAccessibleName(names.value(i));
        group->addButton(b, i);
        layout->addWidget(b, i / 8, i % 8);
    }
    return grid;
}

QString cannotWriteMessage(const Failure& f)
{
    // Only a failure to write gets the Russian text, built from what follows the English prefix.
    // Other failures are shown as they are.
    if (f.message().startsWith(QStringLiteral("Unable to write to ")))
        return QStringLiteral("Не удалось записать в папку детей:\n%1").arg(f.message().mid(18));
    return f.message();
}

}  // namespace

void StoreChildPhoto(const ChildrenStore& store, const QString& id, const QString& file)
{
    // Every reading or decoding failure throws this same message.
    const Failure notAPicture(
        QStringLiteral("Это не картинка, которую программа может прочитать:\n%1").arg(QDir::toNativeSeparators(file)));
    // Read without waiting on a pipe or a device chosen by mistake.
    constexpr qint64 kMostBytes = 256 << 20;
    QByteArray bytes;
    os::FileStamp stamp;
    // Reads at most kMostBytes. Any outcome other than Ok counts as not a picture.
    if (os::ReadRegularFile(file, kMostBytes, &bytes, &stamp) != os::ReadOutcome::Ok)
        throw notAPicture;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // The format is taken from the bytes, not the file extension. Auto-transform applies the
    // picture's orientation metadata.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // size() reads only the header, so a huge or broken picture is refused before anything is
    // decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 20000 || size.height() > 20000)
        throw notAPicture;
    // Decode at about the size kept: a phone photo is never held whole.
    const int side = std::min(size.width(), size.height());
    // Example: a 4000 x 3000 photo has a short side of 3000, a scale of 512 / 3000, and is decoded
    // at 682 x 512.
    const double scale = side > 512 ? 512.0 / side : 1.0;
    reader.setScaledSize(QSize(int(size.width() * scale), int(size.height() * scale)));
    QImage image = reader.read();
    if (image.isNull())
        throw notAPicture;
    const int s = std::min(image.width(), image.height());
    // Continuing the example: s is 512, the crop starts at x = (682 - 512) / 2 = 85, and the
    // square is scaled to 256 x 256.
    image = image.copy((image.width() - s) / 2, (image.height() - s) / 2, s, s)
                .scaled(256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString target = store.photoFile(id);
    const QString temporary = target + QStringLiteral(".new");
    // Saving to a temporary file first leaves the existing photo alone when the save fails, and
    // the temporary file is removed.
    if (!image.save(temporary, "PNG")) {
        QFile::remove(temporary);
        throwUnableToWrite(target);
    }
    // QFile::rename does not replace an existing file, so the old photo is removed first.
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        throwUnableToWrite(target);
    }
}

ChildrenPage::ChildrenPage(QString programFolder, ChildrenServices services, QWidget* parent)
    : QWidget(parent), store_(std::move(programFolder)), services_(std::move(services))
{
    auto* layout = new QHBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(kListIcon, kListIcon));
    list_->setGridSize(QSize(kListIcon + 40, kListIcon + 40));
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setWordWrap(true);
    list_->setMinimumWidth(3 * (kListIcon + 40) + 20);
    layout->addWidget(list_, 1);

    auto* side = new QVBoxLayout;
    layout->addLayout(side);
    auto* add = new QPushButton(QStringLiteral("Добавить ребёнка ..."), this);
    side->addWidget(add);
    side->addSpacing(12);
    side->addWidget(new QLabel(QStringLiteral("Имя:"), this));
    auto* nameRow = new QHBoxLayout;
    name_ = new QLineEdit(this);
    name_->setMaxLength(60);
    rename_ = new QPushButton(QStringLiteral("Переименовать"), this);
    nameRow->addWidget(name_);
    nameRow->addWidget(rename_);
    side->addLayout(nameRow);
    side->addWidget(new QLabel(QStringLiteral("Картинка:"), this));
    faces_ = new QButtonGroup(this);
    side->addWidget(faceGrid(faces_, this));
    photo_ = new QPushButton(QStringLiteral("Фото ..."), this);
    remove_ = new QPushButton(QStringLiteral("Удалить"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(photo_);
    row->addStretch();
    row->addWidget(remove_);
    side->addLayout(row);
    auto* note = new QLabel(QStringLiteral("Удалённый ребёнок и его журнал уходят в корзину."), this);
    note->setWordWrap(true);
    side->addWidget(note);
    side->addStretch();

    // A modal dialog built fresh on the stack for each click.
    connect(add, &QPushButton::clicked, this, [this] {
        QDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("Новый ребёнок"));
        auto* v = new QVBoxLayout(&dialog);
        v->addWidget(new QLabel(QStringLiteral("Имя:"), &dialog));
        auto* name = new QLineEdit(&dialog);
        name->setMaxLength(60);
        v->addWidget(name);
        v->addWidget(new QLabel(QStringLiteral("Картинка:"), &dialog));
        auto* group = new QButtonGroup(&dialog);
        v->addWidget(faceGrid(group, &dialog));
        // Preselects face (number of children) modulo FaceCount, so successive children start with
        // different faces. With two children listed, face 2 is checked. The group is exclusive, so
        // a face is always checked when Add is pressed.
        group->button(list_->count() % FaceCount())->setChecked(true);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Добавить"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
        v->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        if (dialog.exec() == QDialog::Accepted)
            addChild(name->text(), group->checkedId());
    });
    // The button and Enter in the field both rename the selected child.
    connect(rename_, &QPushButton::clicked, this, [this] { renameSelected(name_->text()); });
    connect(name_, &QLineEdit::returnPressed, this, [this] { renameSelected(name_->text()); });
    connect(faces_, &QButtonGroup::idClicked, this, [this](int face) { setFaceOfSelected(face); });
    connect(photo_, &QPushButton::clicked, this, [this] { choosePhotoOfSelected(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeSelected(); });
    // reload() blocks this signal and calls showSelected() itself.
    connect(list_, &QListWidget::currentItemChanged, this, [this] { showSelected(); });
    // Fills the list only after every connection is made.
    reload();
}

bool ChildrenPage::attempt(const std::function<void()>& action)
{
    // Only a Failure is caught and shown; any other exception passes on to the caller.
    try {
        action();
        return true;
    } catch (const Failure& f) {
        services_.error(this, cannotWriteMessage(f));
        return false;
    }
}

void ChildrenPage::reload()
{
    // Read before clearing, so the same child stays selected after reloading.
    const QString keep = selected();
    // Stops clear() and the refilling from calling showSelected() for each change; it is called
    // once at the end.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const Child& c : store_.children()) {
        auto* item = new QListWidgetItem(QIcon(ChildPixmap(store_, c, kListIcon * 2)), c.name, list_);
        item->setData(Qt::UserRole, c.id);
    }
    select(keep);
    // When the kept child is gone (removed, or none was selected), the first child is selected.
    if (!list_->currentItem() && list_->count() > 0)
        list_->setCurrentRow(0);
    showSelected();
}

QString ChildrenPage::selected() const
{
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void ChildrenPage::select(const QString& id)
{
    // An id not in the list leaves the current row as it is. After the clear in reload() that
    // means no row, which the fallback handles.
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->data(Qt::UserRole).toString() == id)
            list_->setCurrentRow(i);
    }
}

void ChildrenPage::showSelected()
{
    const Child c = store_.child(selected());
    // A child with an empty id means the selection names no stored child, so every editing control
    // is disabled.
    const bool any = !c.id.isEmpty();
    name_->setText(c.name);
    for (QWidget* w : std::initializer_list<QWidget*>{name_, rename_, photo_, remove_})
        w->setEnabled(any);
    for (QAbstractButton* b : faces_->buttons()) {
        b->setEnabled(any);
        // A drawn face is checked only when the child has no photo; with a photo no face button
        // shows checked.
        b->setChecked(any && !c.photo && faces_->id(b) == c.face);
    }
}

QString ChildrenPage::addChild(const QString& name, int face)
{
    Child added;
    // On failure the message has already been shown, and "" is returned with nothing reloaded.
    if (!attempt([&] { added = store_.add(name, face); }))
        return QString();
    reload();
    // reload() kept the old selection, so the new child is selected afterwards.
    select(added.id);
    emit childrenChanged();
    return added.id;
}

void ChildrenPage::renameSelected(const QString& name)
{
    const QString id = selected();
    // With no selection, or when the store refuses, nothing is reloaded and no change is
    // signalled.
    if (id.isEmpty() || !attempt([&] { store_.rename(id, name); }))
        return;
    reload();
    emit childrenChanged();
}

void ChildrenPage::setFaceOfSelected(int face)
{
    const QString id = selected();
    if (id.isEmpty() || !attempt([&] { store_.setFace(id, face); }))
        return;
    reload();
    emit childrenChanged();
}

void ChildrenPage::choosePhotoOfSelected()
{
    const QString id = selected();
    if (id.isEmpty())
        return;
    // An empty name means the dialog was cancelled.
    const QString file = services_.openPhoto(this);
    if (file.isEmpty())
        return;
    if (!attempt([&] {
            // The photo file is written before the flag is set, so a failed write leaves the
            // child's photo flag unchanged.
            StoreChildPhoto(store_, id, file);
            store_.setPhoto(id, true);
        }))
        return;
    reload();
    emit childrenChanged();
}

void ChildrenPage::removeSelected()
{
    const Child c = store_.child(selected());
    if (c.id.isEmpty())
        return;
    if (!services_.confirm(this, QStringLiteral("Удалить ребёнка «%1»? Его журнал уйдёт в корзину вместе с ним.").arg(c.name)))
        return;
    // remove() reports failure by its result rather than a Failure, so the message naming the
    // child's folder is shown here.
    if (!store_.remove(c.id)) {
        services_.error(this, QStringLiteral("Не удалось переместить в корзину:\n%1").arg(QDir::toNativeSeparators(store_.childFolder(c.id))));
        return;
    }
    reload();
    emit childrenChanged();
}

}  // namespace zk
