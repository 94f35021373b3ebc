// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/ui/ChildFace.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "children/ui/Faces.h"

namespace zk {

FaceChooser::FaceChooser(const ChildrenStore& store, const QList<Child>& children, const QString& current, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("zk--FaceChooser { background: white; }"
                                 "QToolButton { border: none; border-radius: 12px; padding: 6px; }"
                                 "QToolButton:hover { background: rgb(255, 236, 170); }"
                                 "QToolButton:checked { background: rgb(200, 230, 255); }"));
    auto* layout = new QGridLayout(this);
    layout->setSpacing(8);
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(children.size())))));
    for (qsizetype i = 0; i < children.size(); ++i) {
        const Child& c = children[i];
        auto* b = new QToolButton(this);
        b->setIcon(ChildPixmap(store, c, FaceSize * 2));
        b->setIconSize(QSize(FaceSize, FaceSize));
        b->setCheckable(true);
        b->setChecked(c.id == current);
        b->setToolTip(c.name);
        b->setObjectName(c.id);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, id = c.id] {
            emit chosen(id);
            close();
        });
        layout->addWidget(b, int(i) / columns, int(i) % columns);
    }
}

QToolButton* FaceChooser::faceOf(const QString& id) const
{
    return id.isEmpty() ? nullptr : findChild<QToolButton*>(id);
}

ChildFaceButton::ChildFaceButton(QString programFolder, int side, QWidget* parent)
    : QToolButton(parent), store_(std::move(programFolder)), side_(side)
{
    setAutoRaise(true);
    setIconSize(QSize(side, side));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    connect(this, &QToolButton::clicked, this, &ChildFaceButton::openChooser);
    hide();
}

void ChildFaceButton::showChildren(const QString& current)
{
    current_ = current;
    const Child c = store_.child(current);
    const bool any = !store_.children().isEmpty();
    if (!c.id.isEmpty()) {
        setIcon(ChildPixmap(store_, c, side_ * 2));
        setToolTip(c.name);
    } else {
        // Children exist but none is chosen: a question face to tap.
        QPixmap empty(side_ * 2, side_ * 2);
        empty.fill(Qt::transparent);
        setIcon(empty);
        setToolTip(QString());
    }
    setVisible(any);
}

void ChildFaceButton::openChooser()
{
    if (chooser_)
        return;
    const QList<Child> children = store_.children();
    if (children.isEmpty())
        return;
    chooser_ = new FaceChooser(store_, children, current_, this);
    connect(chooser_, &FaceChooser::chosen, this, &ChildFaceButton::childChosen);
    chooser_->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - chooser_->width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - chooser_->height())));
    }
    chooser_->move(at);
    chooser_->show();
}

}  // namespace zk
