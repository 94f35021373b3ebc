// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/Children.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <tuple>

#include "platform/Failure.h"
#include "platform/FileLock.h"
#include "platform/Files.h"
#include "platform/Ini.h"

namespace zk {

namespace {

const QString kChildSection = QStringLiteral("CHILD");
const QString kChildrenSection = QStringLiteral("CHILDREN");

QString boolText(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// Only 0 to FaceCount()-1 is kept; for example 16 or -1 becomes face 0.
int usableFace(int face) { return face >= 0 && face < FaceCount() ? face : 0; }

// A new id: the time it was made, then a random tail, so ids made at once by
// two copies differ and a listing by name roughly follows the order added.
QString newChildId()
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    // Milliseconds in base 36, then a number from 0 to 1295 written in base 36 and padded to two
    // digits (5 gives "05", 1295 gives "zz"). The result is only digits and lowercase letters,
    // which validId accepts.
    return QString::number(ms, 36) + QString::number(QRandomGenerator::global()->bounded(36 * 36), 36).rightJustified(2, u'0');
}

bool validId(const QString& id)
{
    // Only lowercase letters and digits, at most 32 of them, pass. Any other folder in the
    // children folder is therefore no child, whether its name has a dot, a separator or an
    // uppercase letter.
    return !id.isEmpty() && id.size() <= 32 &&
           std::all_of(id.begin(), id.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'); });
}

}  // namespace

QStringList FaceNames()
{
    return {QStringLiteral("Кот"),     QStringLiteral("Пёс"),     QStringLiteral("Заяц"),
            QStringLiteral("Медведь"), QStringLiteral("Лиса"),    QStringLiteral("Сова"),
            QStringLiteral("Лягушка"), QStringLiteral("Свинка"),  QStringLiteral("Панда"),
            QStringLiteral("Лев"),     QStringLiteral("Мышка"),   QStringLiteral("Корова"),
            QStringLiteral("Тигр"),    QStringLiteral("Пингвин"), QStringLiteral("Обезьянка"),
            QStringLiteral("Цыплёнок")};
}

// The count matches the 16 names of FaceNames().
int FaceCount() { return 16; }

QString CleanChildName(const QString& name)
{
    QString s = name;
    for (QChar& c : s) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    // Control characters and line or paragraph separators become spaces. simplified() then trims
    // the ends and collapses runs of white space, and at most 60 UTF-16 units remain. For example,
    // "  Ann\nBob " becomes "Ann Bob".
    return s.simplified().left(60);
}

ChildrenStore::ChildrenStore(QString programFolder)
    : folder_(files::join(programFolder, FolderName()))
{
    // A folder spelt otherwise by another system is the same folder.
    const QString existing = files::resolveDir(folder_);
    // When no such folder is found, the joined path is kept as it is.
    if (!existing.isEmpty())
        folder_ = existing;
}

QString ChildrenStore::childFolder(const QString& id) const { return files::join(folder_, id); }
QString ChildrenStore::childSettings(const QString& id) const { return files::join(childFolder(id), QStringLiteral("child.ini")); }
QString ChildrenStore::photoFile(const QString& id) const { return files::join(childFolder(id), QStringLiteral("photo.png")); }
QString ChildrenStore::recordsFile(const QString& id) const { return files::join(childFolder(id), QStringLiteral("records.ini")); }
QString ChildrenStore::journalFile(const QString& id) const { return files::join(childFolder(id), QStringLiteral("journal.csv")); }

Child ChildrenStore::child(const QString& id) const
{
    Child c;
    // An invalid id reads as no child, the same as a folder without a usable name.
    if (!validId(id))
        return c;
    try {
        const IniFile ini(childSettings(id));
        const QString name = CleanChildName(ini.read(kChildSection, QStringLiteral("Name"), QString()));
        // A child.ini with no Name, or one made only of spaces, is no child.
        if (name.isEmpty())
            return c;
        c.id = id;
        c.name = name;
        int face = 0;
        // A Face that is not an integer, or that is out of range, reads as 0.
        c.face = tryParseInteger(ini.read(kChildSection, QStringLiteral("Face"), QStringLiteral("0")), &face) ? usableFace(face) : 0;
        // Photo counts as set only when its text is exactly "1".
        c.photo = ini.read(kChildSection, QStringLiteral("Photo"), QStringLiteral("0")) == u"1";
        c.added = ini.read(kChildSection, QStringLiteral("Added"), QString());
    } catch (const Failure&) {
        // An unreadable child.ini (a device, a huge file) is no child.
        return Child{};
    }
    return c;
}

QList<Child> ChildrenStore::children() const
{
    QList<Child> list;
    // The listing by name is then reordered by the Added text, with the id breaking ties. That
    // text compares in time order thanks to its fixed format, and a missing Added ("") sorts
    // first.
    const QStringList ids = QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& id : ids) {
        Child c = child(id);
        if (!c.id.isEmpty())
            list.append(c);
    }
    std::stable_sort(list.begin(), list.end(), [](const Child& a, const Child& b) {
        return std::tie(a.added, a.id) < std::tie(b.added, b.id);
    });
    return list;
}

void ChildrenStore::writeChild(const QString& id, const QList<std::pair<QString, QString>>& values)
{
    const QString file = childSettings(id);
    // The lock is held across the write, so two copies changing one child.ini do not interleave.
    const SettingsFileLock lock(file);
    IniFile(file).write(kChildSection, values);
}

Child ChildrenStore::add(const QString& name, int face)
{
    const QString clean = CleanChildName(name);
    if (clean.isEmpty())
        throw Failure(QStringLiteral("Введите имя ребёнка"));
    if (!QDir().mkpath(folder_))
        throwUnableToWrite(folder_);
    // mkdir fails when the folder exists: another copy took this id at the
    // same moment, so take another.
    QString id;
    // Up to 20 fresh ids are tried; each mkdir fails when that folder exists already.
    for (int attempt = 0; attempt < 20 && id.isEmpty(); ++attempt) {
        const QString candidate = newChildId();
        if (QDir(folder_).mkdir(candidate))
            id = candidate;
    }
    if (id.isEmpty())
        throwUnableToWrite(folder_);
    Child c;
    c.id = id;
    c.name = clean;
    c.face = usableFace(face);
    // Later than every child listed, so the order added holds even for
    // children added within one millisecond or after the clock went back.
    QDateTime added = QDateTime::currentDateTime();
    const QString format = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    // For example, if another child was added at 12:00:00.500 and the clock now reads
    // 12:00:00.400, the new child gets 12:00:00.501.
    for (const Child& other : children()) {
        const QDateTime then = QDateTime::fromString(other.added, format);
        if (then.isValid() && then >= added)
            added = then.addMSecs(1);
    }
    c.added = added.toString(format);
    try {
        writeChild(id, {{QStringLiteral("Name"), c.name},
                        {QStringLiteral("Face"), QString::number(c.face)},
                        {QStringLiteral("Photo"), boolText(false)},
                        {QStringLiteral("Added"), c.added}});
    } catch (const Failure&) {
        // The new folder is removed again, so a failed add leaves no folder behind before the
        // Failure goes on to the caller.
        QDir(childFolder(id)).removeRecursively();
        throw;
    }
    return c;
}

void ChildrenStore::rename(const QString& id, const QString& name)
{
    const QString clean = CleanChildName(name);
    if (clean.isEmpty())
        throw Failure(QStringLiteral("Введите имя ребёнка"));
    writeChild(id, {{QStringLiteral("Name"), clean}});
}

void ChildrenStore::setFace(const QString& id, int face)
{
    // Setting a face also clears Photo, so the chosen face is what shows.
    writeChild(id, {{QStringLiteral("Face"), QString::number(usableFace(face))}, {QStringLiteral("Photo"), boolText(false)}});
}

void ChildrenStore::setPhoto(const QString& id, bool photo)
{
    writeChild(id, {{QStringLiteral("Photo"), boolText(photo)}});
}

bool ChildrenStore::remove(const QString& id)
{
    if (!validId(id) || !QFileInfo(childFolder(id)).isDir())
        return false;
    // This is read before the folder moves to the trash, since chosen() then would find no child
    // and return "".
    const bool wasChosen = chosen() == id;
    if (!files::moveToTrash(childFolder(id)))
        return false;
    if (wasChosen) {
        try {
            // Choosing "" clears the stored choice.
            choose(QString());
        } catch (const Failure&) {
            // The chosen id names no child now and reads as none.
        }
    }
    return true;
}

QString ChildrenStore::chosen() const
{
    try {
        const QString id = IniFile(files::join(folder_, QStringLiteral("children.ini")))
                               .read(kChildrenSection, QStringLiteral("Chosen"), QString());
        // A stored id that names no readable child comes back as "".
        return child(id).id;
    } catch (const Failure&) {
        return QString();
    }
}

void ChildrenStore::choose(const QString& id)
{
    // The children folder may not exist yet when the first write is a choice.
    if (!QDir().mkpath(folder_))
        throwUnableToWrite(folder_);
    const QString file = files::join(folder_, QStringLiteral("children.ini"));
    const SettingsFileLock lock(file);
    IniFile(file).write(kChildrenSection, QStringLiteral("Chosen"), id);
}

}  // namespace zk
