#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The chosen child's face on the top bar, and the faces of all children,
// big, that a click on it opens: one click chooses. No text and no box, so a
// child who cannot read chooses, in child mode too.
#include <QFrame>
#include <QPointer>
#include <QToolButton>

#include "children/Children.h"

namespace zk {

class FaceChooser : public QFrame {
    Q_OBJECT
public:
    static constexpr int FaceSize = 128;

    FaceChooser(const ChildrenStore& store, const QList<Child>& children, const QString& current, QWidget* parent = nullptr);

    // The face of child `id` as a button, for tests; null when there is none.
    QToolButton* faceOf(const QString& id) const;

signals:
    void chosen(const QString& id);
};

class ChildFaceButton : public QToolButton {
    Q_OBJECT
public:
    // The face is `side` pixels square.
    explicit ChildFaceButton(QString programFolder, int side = 40, QWidget* parent = nullptr);

    // Reads the children again and shows `current`'s face; hidden when there
    // is no child at all.
    void showChildren(const QString& current);
    QString current() const { return current_; }
    // The chooser while it is open, else null.
    FaceChooser* chooser() const { return chooser_; }
    // Opens the chooser below the button, as a click does.
    void openChooser();

signals:
    // A child was chosen in the chooser (it may be the one shown already).
    void childChosen(const QString& id);

private:
    ChildrenStore store_;
    int side_;
    QString current_;
    // Cleared by Qt when the chooser closes (it deletes itself).
    QPointer<FaceChooser> chooser_;
};

}  // namespace zk
