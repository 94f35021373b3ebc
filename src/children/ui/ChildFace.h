#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The chosen child's face on the top bar, and the faces of all children,
// big, that a click on it opens: one click chooses. No text and no box, so a
// child who cannot read chooses, in child mode too.
#include <QFrame>
#include <QModelIndex>
#include <QPointer>
#include <QToolButton>

#include "children/Children.h"

class QListView;

namespace zk {

class FaceModel;

// The faces in rows that scroll when they do not all fit in `room` (the
// screen's free area). A face is drawn when it comes into view, and only
// those seen lately are kept, so a class of a thousand opens at once.
class FaceChooser : public QFrame {
    Q_OBJECT
public:
    static constexpr int FaceSize = 128;
    // A face's cell: the face, its margin and the gap to the next.
    static constexpr int CellSize = FaceSize + 2 * 6 + 8;

    FaceChooser(const ChildrenStore& store, const QList<Child>& children, const QString& current, const QRect& room,
                QWidget* parent = nullptr);
    ~FaceChooser() override;

    // The view of the faces (tests click its viewport).
    QListView* view() const { return view_; }
    // The face of child `id`, invalid when there is none.
    QModelIndex faceOf(const QString& id) const;
    // Scrolls the face of `id` into view and returns its place in the
    // view's viewport (empty when there is no such face).
    QRect showFace(const QString& id);
    // How many faces have been drawn so far.
    int facesDrawn() const;

signals:
    void chosen(const QString& id);

private:
    void choose(const QModelIndex& index);

    FaceModel* model_ = nullptr;
    QListView* view_ = nullptr;
    bool done_ = false;
};

class ChildFaceButton : public QToolButton {
    Q_OBJECT
public:
    // The face is `side` pixels square.
    explicit ChildFaceButton(QString programFolder, int side = 40, QWidget* parent = nullptr);

    // Shows `current`'s face among `children`, or the question face while
    // none of them is chosen; hidden when there is no child at all.
    void showChildren(const QList<Child>& children, const QString& current);
    // The same with the children read again.
    void showChildren(const QString& current);
    QString current() const { return current_; }
    // The chooser while it is open, else null.
    FaceChooser* chooser() const { return chooser_ && chooser_->isVisible() ? chooser_.data() : nullptr; }
    // Opens the chooser below the button, as a click does, with the
    // children as showChildren() read them.
    void openChooser();

    // The accessible name of the button while no child is chosen.
    static QString ChooseText() { return QStringLiteral("Выбрать ребёнка"); }

signals:
    // A child was chosen in the chooser (it may be the one shown already).
    void childChosen(const QString& id);

private:
    ChildrenStore store_;
    int side_;
    QString current_;
    QList<Child> children_;
    // Cleared by Qt when the chooser closes (it deletes itself).
    QPointer<FaceChooser> chooser_;
};

}  // namespace zk
