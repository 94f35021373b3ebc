#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The children who play, each with a name and a picture to be chosen by
// without reading: one of the drawn animal faces, or a photo.
//
// They live in a folder of their own in the program folder ("Дети", a name
// the folder buttons never show), one subfolder per child named by its id:
//   Дети/children.ini      the child chosen last ([CHILDREN] Chosen=<id>)
//   Дети/<id>/child.ini    [CHILD] Name, Face, Photo, Added
//   Дети/<id>/photo.png    the photo, cropped to a square (when Photo=1)
//   Дети/<id>/records.ini  the child's own records
//   Дети/<id>/journal.csv  the child's play
// Every settings write is a read-change-write under the file's
// SettingsFileLock, as for the game folders' files, so copies on one shared
// folder each add their own children without losing another's.
#include <QList>
#include <QString>
#include <QStringList>

namespace zk {

// The drawn faces built into the program, by number: their names (what the
// chooser's tooltip and the report say).
QStringList FaceNames();
int FaceCount();

struct Child {
    QString id;       // the folder's name; two children may share a name, never an id
    QString name;
    int face = 0;     // the drawn face, also shown when the photo is missing
    bool photo = false;
    QString added;    // when the child was added, "yyyy-MM-ddTHH:mm:ss.zzz": the order of the list
    bool operator==(const Child&) const = default;
};

class ChildrenStore {
public:
    explicit ChildrenStore(QString programFolder);

    static QString FolderName() { return QStringLiteral("Дети"); }
    QString folder() const { return folder_; }
    QString childFolder(const QString& id) const;
    QString photoFile(const QString& id) const;
    QString recordsFile(const QString& id) const;
    QString journalFile(const QString& id) const;

    // The children in the order they were added. A subfolder without a
    // readable name is left out. Never throws.
    QList<Child> children() const;
    // The child of `id`, or one with an empty id.
    Child child(const QString& id) const;

    // Adds a child and returns it with its new id. A blank name is refused
    // (Failure "Введите имя ребёнка"); a folder that cannot be written throws
    // Failure("Unable to write to <path>").
    Child add(const QString& name, int face);
    // Changes the name, the face or whether the photo is shown. Throws as add.
    void rename(const QString& id, const QString& name);
    void setFace(const QString& id, int face);
    void setPhoto(const QString& id, bool photo);
    // Moves the child's folder, the journal with it, to the desktop's trash;
    // false, with nothing changed, when there is no trash to move it to.
    // The chosen child, when it was this one, is chosen no more.
    bool remove(const QString& id);

    // The child chosen last ("" for none, or when that child was removed).
    QString chosen() const;
    // Remembers `id` ("" for none) for the next start. Throws as add.
    void choose(const QString& id);

private:
    QString childSettings(const QString& id) const;
    void writeChild(const QString& id, const QList<std::pair<QString, QString>>& values);

    QString folder_;
};

// The name as stored: blanks at the ends dropped, line breaks and other
// control characters made blanks. Empty when nothing is left.
QString CleanChildName(const QString& name);

}  // namespace zk
