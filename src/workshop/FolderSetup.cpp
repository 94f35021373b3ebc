// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/FolderSetup.h"
#include "workshop/PictureName.h"
#include "workshop/Quoted.h"

#include "folders/FolderState.h"
#include "folders/HistoryList.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/PictureFormat.h"
#include "settings/GridSize.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace zk {

namespace {

const QString kCardBack = QStringLiteral("1.jpg");

// A store of its own, loaded as a game start would load the folder: first the
// common folder, so that the program-wide keys the store writes back on every
// save are the ones already stored, then the folder itself.
struct FolderStore {
    Settings settings;
    FolderState folders;
    HistoryList history;
    SettingsHost host;
    SettingsStore store{settings, folders, history, host};

    FolderStore(const QString& programFolder, const QString& folder)
    {
        folders = FolderState::startingIn(programFolder);
        store.LoadSettings();
        folders.GameFolder = folder;
        store.LoadSettings();
    }
};

}  // namespace

FolderSetup ReadFolderSetup(const QString& programFolder, const QString& folder)
{
    FolderStore f(programFolder, folder);
    if (!QFile::exists(f.folders.FolderSettingsFile()))
        return {};
    return {f.settings.Description, f.settings.CellTabl};
}

void WriteFolderSetup(const QString& programFolder, const QString& folder, const FolderSetup& setup)
{
    if (!QDir().mkpath(folder))
        throwUnableToWrite(files::join(folder, QStringLiteral("sys.ini")));
    FolderStore f(programFolder, folder);
    f.store.setFromText(Key::Description, setup.description);
    f.store.selectGrid(setup.grid);
    // The parent set these for this folder: a folder that kept no settings
    // of its own keeps them from now on.
    f.store.setSwitch(Key::SaveSettingsFolder, true);
    f.store.SaveSettings();
}

QList<CardBackChoice> CardBackChoices(bool hasOwnBack, const QStringList& drawnBacks, const QStringList& pictures)
{
    using Kind = CardBackChoice::Kind;
    QList<CardBackChoice> choices;
    if (hasOwnBack)
        choices.append({Kind::Keep, {}, 0, QStringLiteral("Своя рубашка папки")});
    choices.append({Kind::BuiltIn, {}, 0, QStringLiteral("Рубашка игры (нет файла 1.jpg)")});
    for (int i = 0; i < drawnBacks.size(); ++i)
        choices.append({Kind::Drawn, {}, i, QStringLiteral("Рисунок: %1").arg(drawnBacks[i])});
    for (const QString& name : pictures)
        choices.append({Kind::FolderPicture, name, 0, QStringLiteral("Картинка: %1").arg(PictureBaseName(name))});
    return choices;
}

QString CardBackPath(const QString& folder) { return files::resolveFile(files::join(folder, kCardBack)); }

QString SetCardBack(const QString& folder, const CardBackChoice& choice, const PictureMaker& maker)
{
    if (choice.kind == CardBackChoice::Kind::Keep)
        return {};
    const QString old = CardBackPath(folder);
    if (choice.kind == CardBackChoice::Kind::BuiltIn) {
        if (!old.isEmpty() && !files::moveToTrash(old))
            return QStringLiteral("Не удалось убрать прежнюю рубашку в корзину; она осталась в папке.");
        return {};
    }
    const QString target = old.isEmpty() ? files::join(folder, kCardBack) : old;
    QSaveFile save(target);
    save.setDirectWriteFallback(false);
    if (!save.open(QIODevice::WriteOnly))
        return QStringLiteral("Не удалось записать рубашку: в папку нельзя записывать.");
    QString error;
    if (choice.kind == CardBackChoice::Kind::Drawn) {
        error = maker.writeDrawnBack(choice.drawn, save);
    } else {
        const QString source = files::join(folder, choice.picture);
        if (SniffPictureFile(source) == PictureFormat::Jpeg) {
            QFile in(source);
            if (!in.open(QIODevice::ReadOnly))
                error = QStringLiteral("картинка %1 не читается").arg(quoted(choice.picture));
            else if (save.write(in.readAll()) != in.size())
                error = QStringLiteral("на диске не хватает места");
        } else {
            error = maker.writeJpeg(source, save);
        }
    }
    if (!error.isEmpty()) {
        save.cancelWriting();
        return QStringLiteral("Не удалось записать рубашку: %1.").arg(error);
    }
    // The back it replaces goes where the parent can get it back; it
    // returns when the new one cannot be stored.
    QString trashed;
    if (!old.isEmpty() && !files::moveToTrash(old, &trashed)) {
        save.cancelWriting();
        return QStringLiteral("Не удалось убрать прежнюю рубашку в корзину; она осталась в папке.");
    }
    if (!save.commit()) {
        if (!trashed.isEmpty())
            QFile::rename(trashed, old);
        return QStringLiteral("Не удалось записать рубашку: на диске не хватает места или папка только для чтения.");
    }
    return {};
}

}  // namespace zk
