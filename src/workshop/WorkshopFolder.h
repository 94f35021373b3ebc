// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game folder a parent prepares: which folders are free, the names a new
// picture may take, and renaming and removing a picture together with its
// recording. Nothing here erases a file: removing moves it to the desktop's
// trash. Errors come back as Russian sentences for the parent, never thrown.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/WriteProblem.h"

namespace zk {

// The captions of the folder buttons in strip order: "1".."20", "A0".."J9".
QStringList FolderButtonNames();

// A folder the parent may fill: it does not exist or holds no picture the
// memory game would deal (a card back alone or settings alone do not count).
bool IsFreeFolder(const QString& folder);

// The folder buttons whose folders below `programFolder` a parent may fill,
// in strip order: free, and neither the common folder "1" nor a folder of
// the word game's sounds, whatever they hold.
QStringList FreeFolderNames(const QString& programFolder);

// The first of FreeFolderNames(); empty when all are taken.
QString FirstFreeFolderName(const QString& programFolder);

// One folder the parent's window offers to work on: what its choice says
// and the folder's full path.
struct FolderOffer {
    QString caption;
    QString folder;
};

struct FolderOffers {
    QList<FolderOffer> offers;  // in the order the choice lists them
    int start = -1;             // the offer the window opens on; -1 when there is none
};

// The folders the parent's window offers, in order: the current game's
// folder ("Текущая папка: 5"; none when `currentFolder` is empty), then every
// free folder below `programFolder` ("Свободная папка 7"). A parent who comes
// from the common folder "1" (the demo) or from no game starts in the first
// free folder, to make a new one; any other parent in their own folder.
FolderOffers WorkshopFolderOffers(const QString& programFolder, const QString& currentFolder);

// How the choice names a folder it did not offer at first: its path below
// `programFolder`, "Папка 7" once the parent filled it with pictures.
QString OtherFolderCaption(const QString& programFolder, const QString& folder);
QString FilledFolderCaption(const QString& programFolder, const QString& folder);

struct FolderPicture {
    QString name;       // file name within the folder
    QString recording;  // full path of its mp3 or wav; empty when it has none
};

// The pictures the games play from `folder` (at most `limit`), each with the
// recording the memory game plays for it.
QList<FolderPicture> ListFolderPictures(const QString& folder, int limit = 10000);

// The recording of the picture `name` in `folder`: the name up to its first
// dot with ".mp3", else ".wav"; empty when there is none.
QString RecordingOf(const QString& folder, const QString& name);

// `base` + `extension` when no picture or recording of that base name lies in
// `folder` (letter case aside) and `taken` (file names, any case) has none;
// else the first free base + "_2", "_3", ... A base that already ends in
// "_<number>" counts on from its stem. The card back's name is never given.
// An empty `folder` consults `taken` alone.
QString NextFreeName(const QString& folder, const QString& base, const QString& extension,
                     const QStringList& taken = {});
// The same with the taken base names given case-folded (PictureBaseName of
// each name, toCaseFolded()): for a caller that names many files in a row.
QString NextFreeNameAmong(const QString& folder, const QString& base, const QString& extension,
                          const QSet<QString>& takenBases);

struct RenameOutcome {
    QString error;    // empty on success
    QString newName;  // the picture's file name now (the old one after an error)
    QString note;     // told to the parent: the name was taken, the recording followed
    // The picture's sound was the synthesizer's, saying the old name: it did
    // not follow the picture and is to be made again for the new name.
    bool madeSoundDropped = false;
};

// Gives the picture `name` the typed name (checked as a picture name) and
// renames the parent's recording alike. A typed name that another picture
// uses gets the next free "_N". When the recording cannot follow, the picture
// keeps its old name. A sound the synthesizer made (it carries its mark)
// says the old name: it goes to the trash instead of following.
RenameOutcome RenamePicture(const QString& folder, const QString& name, const QString& typed,
                            const QString& programFolder = {});

// Moves the picture `name` and its recording to the desktop's trash. Returns
// an error text; empty on success. Nothing is erased when the trash fails.
QString TrashPicture(const QString& folder, const QString& name);

// Whether the games can play the folder, for the window to say so: empty
// when it holds at least two pictures.
QString PlayabilityNote(int pictures);

}  // namespace zk
