// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/ui/ChildFace.h"

#include <QAbstractListModel>
#include <QCache>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

#include "children/ui/Faces.h"

namespace zk {

// The children as a list the view asks for what it shows: a face is drawn
// the first time it is asked for, and kept while it is among the last seen.
class FaceModel : public QAbstractListModel {
public:
    static constexpr int IdRole = Qt::UserRole;
    // More than a large screen shows at once; a picture is 256 KB.
    static constexpr int KeptFaces = 96;

    // Owns its own copy of the children and of the store. kept_ is a QCache whose capacity is
    // KeptFaces. Each insert below uses the default cost of 1, so at most 96 pixmaps are held, and
    // the least recently used one goes first. FaceChooser passes a side of FaceSize * 2, so every
    // face is drawn at 256 pixels.
    FaceModel(ChildrenStore store, QList<Child> children, int side, QObject* parent)
        : QAbstractListModel(parent), store_(std::move(store)), children_(std::move(children)), side_(side), kept_(KeptFaces)
    {
    }

    // A flat list: rows exist only under the invalid root index, as a list model requires.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(children_.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // A row past the end gives an empty QVariant rather than reading outside children_.
        if (!index.isValid() || index.row() >= children_.size())
            return {};
        const Child& c = children_[index.row()];
        switch (role) {
        // The pixmap is drawn or taken from the cache only when the view asks for this role, which
        // is what makes the drawing lazy.
        case Qt::DecorationRole: return face(c);
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: return c.name;
        // choose() reads the id under this role to emit chosen().
        case IdRole: return c.id;
        default: return {};
        }
    }

    // A linear search by id, used to select the current child and by faceOf(). It gives -1 when no
    // child has that id.
    int row(const QString& id) const
    {
        for (qsizetype i = 0; i < children_.size(); ++i)
            if (children_[i].id == id)
                return int(i);
        return -1;
    }

    // Counts faces actually made by ChildPixmap. Cache hits are not counted, so facesDrawn() shows
    // how much drawing the view caused.
    int drawn() const { return drawn_; }

private:
    // Photo keys are per child, drawn faces are per animal. Two children without a photo and both
    // with face 3 share the key "face 3" and are drawn once. object() also marks a hit as recently
    // used.
    QPixmap face(const Child& c) const
    {
        // Children without a photo share the drawn face of their animal.
        const QString key = c.photo ? QStringLiteral("photo ") + c.id : QStringLiteral("face %1").arg(c.face);
        if (const QPixmap* kept = kept_.object(key))
            return *kept;
        ++drawn_;
        // QCache takes ownership of `made` on insert and may delete it, so the copy returned is
        // taken first and the pointer is not touched afterwards.
        auto* made = new QPixmap(ChildPixmap(store_, c, side_));
        const QPixmap copy = *made;
        kept_.insert(key, made);
        return copy;
    }

    const ChildrenStore store_;
    QList<Child> children_;
    int side_;
    // Mutable because data() is const yet fills the cache and the counter.
    mutable QCache<QString, QPixmap> kept_;
    mutable int drawn_ = 0;
};

namespace {

// A face on a rounded ground: yellow under the pointer, blue for the child
// chosen now.
class FaceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A 4-pixel inset inside the 148-pixel cell (128 + 2 * 6 + 8) leaves a gap between
        // grounds.
        const QRect cell = option.rect.adjusted(4, 4, -4, -4);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QColor ground = Qt::transparent;
        if (option.state & QStyle::State_Selected)
            ground = QColor(200, 230, 255);
        // Tested after selection, so a selected face under the pointer shows yellow, not blue.
        if (option.state & QStyle::State_MouseOver)
            ground = QColor(255, 236, 170);
        // With neither state the ground stays transparent and no rectangle is drawn.
        if (ground.alpha() > 0) {
            p->setPen(Qt::NoPen);
            p->setBrush(ground);
            p->drawRoundedRect(cell, 12, 12);
        }
        const QPixmap face = index.data(Qt::DecorationRole).value<QPixmap>();
        const QSize shown(FaceChooser::FaceSize, FaceChooser::FaceSize);
        // The 256-pixel pixmap is drawn into a 128-pixel rectangle centred in the cell, so it is
        // scaled down by drawPixmap.
        p->drawPixmap(QRect(cell.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), face);
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // A fixed size, matching the grid size the chooser sets, so every cell is the same.
        return QSize(FaceChooser::CellSize, FaceChooser::CellSize);
    }
};

}  // namespace

// Qt::Popup closes the chooser on a click outside it. WA_DeleteOnClose then deletes it, which
// clears the button's QPointer.
FaceChooser::FaceChooser(const ChildrenStore& store, const QList<Child>& children, const QString& current,
                         const QRect& room, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setAccessibleName(ChildFaceButton::ChooseText());
    setStyleSheet(QStringLiteral("zk--FaceChooser { background: white; } QListView { background: white; border: none; }"));
    model_ = new FaceModel(store, children, FaceSize * 2, this);
    view_ = new QListView(this);
    view_->setAccessibleName(ChildFaceButton::ChooseText());
    view_->setModel(model_);
    view_->setItemDelegate(new FaceDelegate(view_));
    view_->setViewMode(QListView::IconMode);
    view_->setFlow(QListView::LeftToRight);
    view_->setWrapping(true);
    view_->setMovement(QListView::Static);
    view_->setResizeMode(QListView::Adjust);
    view_->setUniformItemSizes(true);
    view_->setGridSize(QSize(CellSize, CellSize));
    view_->setSpacing(0);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A wheel or arrow step moves a quarter cell, 37 pixels, in per-pixel scrolling.
    view_->verticalScrollBar()->setSingleStep(CellSize / 4);
    view_->setMouseTracking(true);
    // Hover on the viewport, together with mouse tracking, is what gives the delegate
    // State_MouseOver.
    view_->viewport()->setAttribute(Qt::WA_Hover);
    view_->setFrameShape(QFrame::NoFrame);
    // A click may also emit activated, depending on the style. done_ in choose() keeps the two
    // signals from choosing twice.
    connect(view_, &QListView::clicked, this, &FaceChooser::choose);
    connect(view_, &QListView::activated, this, &FaceChooser::choose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view_);

    // As square as the faces make it, as wide as the room lets it; the rows
    // that do not fit in the room's height scroll.
    const int n = std::max(1, int(children.size()));
    // Both sides of the frame plus the 4-pixel layout margin.
    const int chrome = 2 * (frameWidth() + 4);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    constexpr int spare = 2;  // a few pixels to spare, never a column: the view wraps at its width
    // The scroll bar's width is always taken off, so whether it appears never changes the column
    // count. Example with a frame width of 1 and a 16-pixel bar in a 1024 x 600 room: chrome is
    // 10, so (1024 - 10 - 16 - 2) / 148 = 6 columns fit.
    const int fitColumns = std::max(1, (room.width() - chrome - bar - spare) / CellSize);
    // Continuing the example, 10 children give ceil(sqrt 10) = 4 columns and (10 + 3) / 4 = 3
    // rows. (600 - 10 - 2) / 148 = 3 rows fit, so nothing scrolls and the view is 4 * 148 + 2 =
    // 594 by 446 pixels.
    const int columns = std::clamp(int(std::ceil(std::sqrt(double(n)))), 1, fitColumns);
    const int rows = (n + columns - 1) / columns;
    const int fitRows = std::max(1, (room.height() - chrome - spare) / CellSize);
    const int shownRows = std::min(rows, fitRows);
    const bool scrolls = rows > shownRows;
    // The bar's width is added only when it shows, so the faces always get exactly columns *
    // CellSize.
    view_->setFixedSize(columns * CellSize + spare + (scrolls ? bar : 0), shownRows * CellSize + spare);
    view_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    // A current id not among the children selects nothing.
    const int at = model_->row(current);
    if (at >= 0) {
        const QModelIndex index = model_->index(at);
        view_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        view_->setCurrentIndex(index);
    }
}

FaceChooser::~FaceChooser() = default;

void FaceChooser::choose(const QModelIndex& index)
{
    // Only the first choice counts; later clicks before the close is processed are ignored.
    if (done_ || !index.isValid())
        return;
    done_ = true;
    emit chosen(index.data(FaceModel::IdRole).toString());
    // Closing deletes the chooser, because of WA_DeleteOnClose.
    close();
}

QModelIndex FaceChooser::faceOf(const QString& id) const
{
    const int row = model_->row(id);
    return row < 0 ? QModelIndex() : model_->index(row);
}

QRect FaceChooser::showFace(const QString& id)
{
    const QModelIndex index = faceOf(id);
    if (!index.isValid())
        return {};
    view_->scrollTo(index);
    // The rectangle is taken after scrolling, in viewport coordinates.
    return view_->visualRect(index);
}

int FaceChooser::facesDrawn() const { return model_->drawn(); }

ChildFaceButton::ChildFaceButton(QString programFolder, int side, QWidget* parent)
    : QToolButton(parent), store_(std::move(programFolder)), side_(side)
{
    setAutoRaise(true);
    setIconSize(QSize(side, side));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    connect(this, &QToolButton::clicked, this, &ChildFaceButton::openChooser);
    // Stays hidden until showChildren() finds at least one child.
    hide();
}

void ChildFaceButton::showChildren(const QString& current) { showChildren(store_.children(), current); }

void ChildFaceButton::showChildren(const QList<Child>& children, const QString& current)
{
    current_ = current;
    children_ = children;
    Child c;
    // Every child is checked, so the last one with the matching id wins. An empty current never
    // matches.
    for (const Child& each : children_)
        if (!current.isEmpty() && each.id == current)
            c = each;
    const bool any = !children_.isEmpty();
    if (!c.id.isEmpty()) {
        // Drawn at twice the icon size and shown at `side`.
        setIcon(ChildPixmap(store_, c, side_ * 2));
        setToolTip(c.name);
        setAccessibleName(c.name);
        setAccessibleDescription(ChooseText());
    } else {
        // Children exist but none is chosen: a question face to tap.
        setIcon(QuestionFacePixmap(side_ * 2));
        setToolTip(ChooseText());
        setAccessibleName(ChooseText());
        setAccessibleDescription(QString());
    }
    // Visible even when no child is chosen, as long as there are children, so the question face
    // can be tapped.
    setVisible(any);
}

void ChildFaceButton::openChooser()
{
    // A chooser that closed is only waiting to be deleted.
    if (chooser_ && chooser_->isVisible())
        return;
    if (children_.isEmpty())
        return;
    const QScreen* screen = this->screen();
    // Without a screen, a 1024 x 600 area is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 600);
    chooser_ = new FaceChooser(store_, children_, current_, area, this);
    connect(chooser_, &FaceChooser::chosen, this, &ChildFaceButton::childChosen);
    chooser_->adjustSize();
    // Placed below the face, then kept on the screen by its size as shown:
    // the frame and the polished layout settle only when it is shown.
    const auto place = [this, &area] {
        const QSize size = chooser_->frameGeometry().size();
        QPoint at = mapToGlobal(QPoint(0, height()));
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
        chooser_->move(at);
    };
    // Placed before showing so it opens near its place, then placed again once showing has settled
    // the frame and the size.
    place();
    chooser_->show();
    place();
    // Uses the pointer only while the QPointer still holds the chooser.
    if (FaceChooser* open = chooser_)
        open->showFace(current_);
}

}  // namespace zk
