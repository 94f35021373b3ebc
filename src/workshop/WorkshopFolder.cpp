// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workshop/WorkshopFolder.h"
#include "workshop/Quoted.h"

#include "platform/PictureNames.h"
#include "platform/Files.h"
#include "platform/Speech.h"
#include "word/WordSpeech.h"
#include "workshop/PictureName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace zk {

namespace {

// The extensions tried for a base name, each in lower case: the picture files and the recordings a
// base may have.
const QStringList& kFolderExtensions()
{
    static const QStringList list{QStringLiteral(".jpg"), QStringLiteral(".bmp"), QStringLiteral(".mp3"),
                                  QStringLiteral(".wav")};
    return list;
}

// The base "1" counts as taken in any letter case, so it is never handed out; takenBases must
// already hold case-folded names, and an empty folder skips the disk.
bool baseTaken(const QString& folder, const QString& base, const QSet<QString>& takenBases)
{
    if (base.compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0)
        return true;
    if (takenBases.contains(base.toCaseFolded()))
        return true;
    if (folder.isEmpty())
        return false;
    for (const QString& ext : kFolderExtensions())
        if (files::fileExists(files::join(folder, base + ext)))
            return true;
    return false;
}

}  // namespace

// Twenty numbered buttons, then ten letters with ten digits each: 120 names, "1" to "20", then
// "A0", "A1" ... "J9".
QStringList FolderButtonNames()
{
    QStringList names;
    for (int i = 1; i <= 20; ++i)
        names << QString::number(i);
    for (char letter = 'A'; letter <= 'J'; ++letter)
        for (int digit = 0; digit <= 9; ++digit)
            names << QStringLiteral("%1%2").arg(QChar(letter)).arg(digit);
    return names;
}

// A limit of one is enough: the folder is free when no picture at all comes back.
bool IsFreeFolder(const QString& folder)
{
    return !files::dirExists(folder) || ListPictures(folder, 1).isEmpty();
}

// The common folder and the two sound folders are left out even when free.
QStringList FreeFolderNames(const QString& programFolder)
{
    const QStringList never{QStringLiteral("1"), LetterSoundFolderName(), SyllableSoundFolderName()};
    QStringList names;
    for (const QString& name : FolderButtonNames())
        if (!never.contains(name) && IsFreeFolder(files::join(programFolder, name)))
            names << name;
    return names;
}

QString FirstFreeFolderName(const QString& programFolder)
{
    const QStringList names = FreeFolderNames(programFolder);
    return names.isEmpty() ? QString() : names.first();
}

// The current folder, when given, is the first offer, and a free folder equal to it as a plain
// string is not offered again. start stays -1 with no offer, is 1 only when the parent comes from
// "1" and a free folder follows, else 0: from <program>/1 with 2 and 3 free, the offers are
// current, 2, 3 and start is 1.
FolderOffers WorkshopFolderOffers(const QString& programFolder, const QString& currentFolder)
{
    FolderOffers result;
    if (!currentFolder.isEmpty())
        result.offers.append({QStringLiteral("Текущая папка: %1").arg(OtherFolderCaption(programFolder, currentFolder)),
                              currentFolder});
    for (const QString& name : FreeFolderNames(programFolder)) {
        const QString path = files::join(programFolder, name);
        if (path != currentFolder)
            result.offers.append({QStringLiteral("Свободная папка %1").arg(name), path});
    }
    if (result.offers.isEmpty())
        return result;
    const QString common = files::join(programFolder, QStringLiteral("1"));
    // cleanPath lets a path with a trailing separator or "." segments still match the common
    // folder.
    const bool fromCommon = !currentFolder.isEmpty() && QDir::cleanPath(currentFolder) == QDir::cleanPath(common);
    // Without a current folder the first offer is already the first free one.
    result.start = fromCommon && result.offers.size() > 1 ? 1 : 0;
    return result;
}

// Example: programFolder /p and folder /p/7 give "7"; a deeper folder shows its separators in the
// platform's own form.
QString OtherFolderCaption(const QString& programFolder, const QString& folder)
{
    return QDir::toNativeSeparators(QDir(programFolder).relativeFilePath(folder));
}

QString FilledFolderCaption(const QString& programFolder, const QString& folder)
{
    return QStringLiteral("Папка %1").arg(OtherFolderCaption(programFolder, folder));
}

// The base ends at the first dot, so "cat.old.jpg" looks for "cat".
QString RecordingOf(const QString& folder, const QString& name)
{
    return files::resolveRecording(folder, name.section(u'.', 0, 0));
}

// A recording is found by exact name first, then by case-folded name; when two files differ only
// in case, the fold maps to the one listed last. An mp3 wins over a wav of the same base, and
// hidden and system files are listed too.
QList<FolderPicture> ListFolderPictures(const QString& folder, int limit)
{
    // One listing of the folder serves every lookup: a lookup of its own per
    // picture would read the folder again for each recording it lacks.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const QSet<QString> exact(names.begin(), names.end());
    QHash<QString, QString> folded;
    for (const QString& name : names)
        folded.insert(name.toCaseFolded(), name);
    const auto find = [&](const QString& name) -> QString {
        if (exact.contains(name))
            return name;
        return folded.value(name.toCaseFolded());
    };
    QList<FolderPicture> pictures;
    for (const QString& name : ListPictures(folder, limit)) {
        const QString base = name.section(u'.', 0, 0);
        QString recording = find(base + QStringLiteral(".mp3"));
        if (recording.isEmpty())
            recording = find(base + QStringLiteral(".wav"));
        pictures.append({name, recording.isEmpty() ? QString() : files::join(folder, recording)});
    }
    return pictures;
}

// Reduces each taken file name to its case-folded base name, the form NextFreeNameAmong compares
// against.
QString NextFreeName(const QString& folder, const QString& base, const QString& extension, const QStringList& taken)
{
    QSet<QString> takenBases;
    for (const QString& name : taken)
        takenBases.insert(PictureBaseName(name).toCaseFolded());
    return NextFreeNameAmong(folder, base, extension, takenBases);
}

// A free base is returned as is. Else counting starts at 2 for a plain base, or one past a
// trailing "_<digits>": "cat" tries "cat_2", "cat_3"...; "cat_5" tries "cat_6"; "cat_0" starts at
// 2. Six digits keep toInt within int, and the loop ends only at a base free on disk and in
// takenBases.
QString NextFreeNameAmong(const QString& folder, const QString& base, const QString& extension,
                          const QSet<QString>& takenBases)
{
    if (!baseTaken(folder, base, takenBases))
        return base + extension;
    static const QRegularExpression numbered(QStringLiteral("^(.*)_(\\d{1,6})$"));
    const QRegularExpressionMatch m = numbered.match(base);
    const QString stem = m.hasMatch() ? m.captured(1) : base;
    int n = m.hasMatch() ? std::max(2, m.captured(2).toInt() + 1) : 2;
    for (;; ++n) {
        const QString candidate = QStringLiteral("%1_%2").arg(stem).arg(n);
        if (!baseTaken(folder, candidate, takenBases))
            return candidate + extension;
    }
}

// The picture must still exist and the typed name pass CheckPictureName; an unchanged file name
// returns at once with no note. The recording and its synthesizer mark are read under the old
// name, and the write check comes before any file moves.
RenameOutcome RenamePicture(const QString& folder, const QString& name, const QString& typed,
                            const QString& programFolder)
{
    RenameOutcome out;
    out.newName = name;
    const QString path = files::join(folder, name);
    if (!QFileInfo::exists(path)) {
        out.error = QStringLiteral("Картинки %1 больше нет в папке.").arg(quoted(name));
        return out;
    }
    const QString extension = PictureExtension(name);
    const NameCheck check = CheckPictureName(typed, extension, programFolder);
    if (!check.accepted()) {
        out.error = check.explanation();
        return out;
    }
    if (check.fileName == name)
        return out;
    const QString oldBase = PictureBaseName(name);
    // A change of letter case alone keeps the picture's own place.
    QString target = check.typed.compare(oldBase, Qt::CaseInsensitive) == 0 ? check.fileName : QString();
    if (target.isEmpty()) {
        target = NextFreeName(folder, check.typed, extension);
        if (target != check.fileName)
            out.note = QStringLiteral("Имя %1 уже занято: картинка названа %2.")
                           .arg(quoted(check.typed), quoted(PictureBaseName(target)));
    }
    if (const QString problem = FolderWriteProblem(folder); !problem.isEmpty()) {
        out.error = QStringLiteral("Не удалось переименовать %1: %2.").arg(quoted(name), problem);
        return out;
    }
    const QString recording = RecordingOf(folder, name);
    const bool made = !recording.isEmpty() && IsMadeSpeech(recording);
    if (!QFile::rename(path, files::join(folder, target))) {
        out.error = QStringLiteral("Не удалось переименовать %1: файл занят или исчез.").arg(quoted(name));
        return out;
    }
    if (made) {
        // Renamed with the picture it would say the old word: the synthesizer
        // makes the sound again from the new name. Without a trash it stays
        // under the old name, which the renamed picture does not play.
        const QString file = quoted(QFileInfo(recording).fileName());
        // madeSoundDropped is set whether or not the trash took the file, since either way the
        // picture has no sound under its new name.
        out.madeSoundDropped = true;
        out.note += (out.note.isEmpty() ? QString() : QStringLiteral("\n"))
                    + (files::moveToTrash(recording)
                           ? QStringLiteral("Голос синтезатора %1 говорил прежнее название: он убран в корзину.").arg(file)
                           : QStringLiteral("Голос синтезатора %1 говорил прежнее название: он остался под прежним именем.")
                                 .arg(file));
    } else if (!recording.isEmpty()) {
        // The recording takes the picture's new base with its own suffix in lower case: "Cat.MP3"
        // beside the new "dog.jpg" becomes "dog.mp3".
        const QString recordingTarget =
            files::join(folder, PictureBaseName(target) + QStringLiteral(".") + QFileInfo(recording).suffix().toLower());
        if (!QFile::rename(recording, recordingTarget)) {
            // The picture is renamed back and the note cleared, so picture and recording keep
            // matching names and no success note stands beside the error.
            QFile::rename(files::join(folder, target), path);
            const QString why = QFileInfo::exists(recordingTarget)
                                    ? QStringLiteral("имя %1 уже занято").arg(quoted(QFileInfo(recordingTarget).fileName()))
                                    : QStringLiteral("файл занят или исчез");
            out.error = QStringLiteral("Не удалось переименовать запись голоса %1: %2; картинка и запись остались "
                                       "с прежними именами.")
                            .arg(quoted(QFileInfo(recording).fileName()), why);
            out.note.clear();
            return out;
        }
        out.note += (out.note.isEmpty() ? QString() : QStringLiteral("\n"))
                    + QStringLiteral("Запись голоса переименована вместе с картинкой.");
    }
    out.newName = target;
    return out;
}

// The picture goes to the trash first; if that fails nothing has moved. A recording that then
// cannot be trashed is reported with the picture already gone.
QString TrashPicture(const QString& folder, const QString& name)
{
    const QString path = files::join(folder, name);
    if (!QFileInfo::exists(path))
        return QStringLiteral("Картинки %1 больше нет в папке.").arg(quoted(name));
    const QString recording = RecordingOf(folder, name);
    if (!files::moveToTrash(path))
        return QStringLiteral("Не удалось убрать %1 в корзину; файл остался на месте.").arg(quoted(name));
    if (!recording.isEmpty() && !files::moveToTrash(recording))
        return QStringLiteral("Картинка убрана в корзину, а запись голоса %1 осталась в папке.")
            .arg(quoted(QFileInfo(recording).fileName()));
    return {};
}

// Any count below one, zero included, reads as a folder with no pictures.
QString PlayabilityNote(int pictures)
{
    if (pictures >= 2)
        return {};
    if (pictures == 1)
        return QStringLiteral("В папке одна картинка: чтобы играть, нужно хотя бы две.");
    return QStringLiteral("В папке нет картинок: чтобы играть, нужно хотя бы две.");
}

}  // namespace zk
