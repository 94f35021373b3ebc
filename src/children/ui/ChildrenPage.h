#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The parent's page "Дети": the children with their pictures; adding one
// (a name and a drawn face), renaming, another face or a photo cropped to a
// square, and removing (to the trash, with the journal). The store decides;
// the page shows it and reports a failure in a message.
#include <QWidget>

#include "children/Children.h"
#include "children/ui/ChildrenServices.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zk {

// Crops the picture at `file` (its format decided by its bytes, turned as its
// camera says) to its middle square, scaled to 256 pixels, and stores it as
// the child's photo. Throws Failure with a Russian message when the file
// cannot be read or the photo cannot be written.
void StoreChildPhoto(const ChildrenStore& store, const QString& id, const QString& file);

class ChildrenPage : public QWidget {
    Q_OBJECT
public:
    ChildrenPage(QString programFolder, ChildrenServices services, QWidget* parent = nullptr);

    // Adds a child as "Добавить" does; the new child is selected. Returns its
    // id, "" when the store refused (the message shown).
    QString addChild(const QString& name, int face);
    // The selected child's id, "" when none.
    QString selected() const;
    void select(const QString& id);
    // The actions on the selected child, as their buttons do.
    void renameSelected(const QString& name);
    void setFaceOfSelected(int face);
    void choosePhotoOfSelected();
    void removeSelected();

    QListWidget* list() const { return list_; }
    // Reads the children again (another copy may have changed them).
    void reload();

signals:
    // A child was added, changed or removed.
    void childrenChanged();

private:
    void showSelected();
    // Runs `action`; a Failure is shown as a Russian message.
    bool attempt(const std::function<void()>& action);

    ChildrenStore store_;
    ChildrenServices services_;
    QListWidget* list_;
    QLineEdit* name_;
    QButtonGroup* faces_;
    QPushButton* rename_;
    QPushButton* photo_;
    QPushButton* remove_;
};

}  // namespace zk
