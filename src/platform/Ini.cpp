// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Ini.h"

#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/IniCache.h"
#include "platform/IniText.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <algorithm>

namespace zk {

namespace {

// Where a new file goes: its folder as found on disk, its name as given.
QString newFilePath(const QString& path)
{
    qsizetype cut = path.size();
    while (cut > 0 && path[cut - 1] != u'/' && path[cut - 1] != u'\\')
        --cut;
    const QString name = path.mid(cut);
    if (cut == 0)
        return name;
    const QString folder = path.left(cut);
    QString found = files::resolveDir(folder);
    if (found.isEmpty()) {
        found = folder;
        found.replace(u'\\', u'/');
    }
    return files::join(found, name);
}
// A write killed before its rename leaves its temporary file ("sys.ini."
// and six letters or digits) beside the target. Those older than a minute
// belong to no running write and are removed; a fresh one may be another
// copy's write in progress.
void removeStaleTemporaries(const QString& target)
{
    const QFileInfo info(target);
    const QString prefix = info.fileName() + u'.';
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-60);
    QDir dir = info.dir();
    const QFileInfoList found =
        dir.entryInfoList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& temp : found) {
        const QString tail = temp.fileName().mid(prefix.size());
        const bool tempName = std::all_of(tail.begin(), tail.end(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        });
        if (tempName && temp.lastModified().toUTC() < stale)
            dir.remove(temp.fileName());
    }
}

}  // namespace

bool IniFile::exists() const
{
    return files::fileExists(path_);
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QString found = files::resolve(path_);
    if (found.isEmpty())
        return defaultValue;
    const std::shared_ptr<const initext::ParsedIni> parsed = inicache::parsed(found);
    if (!parsed)
        return defaultValue;
    return parsed->value(section.trimmed(), key.trimmed()).value_or(defaultValue);
}

QString CodingChangeNote(const QString& path, const CodingChange& change)
{
    const auto name = [](IniCoding coding) {
        switch (coding) {
        case IniCoding::Windows1251:
            return QStringLiteral("Windows-1251");
        case IniCoding::Utf8:
            return QStringLiteral("UTF-8");
        case IniCoding::Utf16Le:
            return QStringLiteral("UTF-16 LE");
        case IniCoding::Utf16Be:
            return QStringLiteral("UTF-16 BE");
        }
        return QString();
    };
    return QStringLiteral("Файл настроек \"%1\" записан в кодировке %2 вместо %3")
        .arg(QDir::toNativeSeparators(path), name(change.to), name(change.from));
}

std::optional<QString> LeadingInteger(const QString& text, bool* textAfter)
{
    qsizetype i = 0;
    while (i < text.size() && initext::isBlank(text[i]))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digits = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    if (i == digits)
        return std::nullopt;
    const bool hex = i == digits + 1 && text[digits] == u'0' && i < text.size() && (text[i] == u'x' || text[i] == u'X');
    if (hex)
        return std::nullopt;
    if (textAfter)
        *textAfter = !initext::trimBlanks(text.mid(i)).isEmpty();
    return text.mid(start, i - start);
}

std::optional<CodingChange> IniFile::write(const QString& section, const QString& key, const QString& value)
{
    return write(section, {{key, value}});
}

std::optional<CodingChange> IniFile::write(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    const QString sectionName = initext::oneLine(section).trimmed();

    QString target;
    QByteArray bytes;
    const QString found = files::resolve(path_);
    if (!found.isEmpty()) {
        // A folder under this name, or a file that cannot be read (rewriting
        // it would lose its other keys), cannot be written.
        // The file as the last read saw it, when it has not changed since.
        if (const auto kept = inicache::keptIfCurrent(found)) {
            bytes = kept->bytes();
        } else {
            if (QFileInfo(found).isDir() || inicache::readWhole(found, &bytes) != inicache::ReadOutcome::Ok)
                throwUnableToWrite(path_);
        }
        target = found;
    } else {
        target = newFilePath(path_);
    }
    const std::optional<initext::NewText> newText = initext::withValues(bytes, sectionName, values);
    if (!newText)
        return std::nullopt;
    const QList<QByteArray>* pieces = &newText->pieces;

    // On Windows the new file cannot take the old one's name while another
    // program has the old one open (another copy reading its settings, a
    // virus scanner): the write is tried again for a moment before it fails.
    constexpr int kAttempts = 8;
    for (int attempt = 1;; ++attempt) {
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            throwUnableToWrite(path_);
        // QSaveFile::commit() ignores a failing final flush (a full disk), which
        // would rename a cut-off file over the old one: flush and check first.
        const bool written = std::all_of(pieces->begin(), pieces->end(),
                                         [&out](const QByteArray& piece) { return out.write(piece) == piece.size(); });
        if (!written || !out.flush()) {
            out.cancelWriting();
            throwUnableToWrite(path_);
        }
        const bool committed = out.commit();
        inicache::forget(target);
        if (committed)
            break;
        if (attempt == kAttempts)
            throwUnableToWrite(path_);
        QThread::msleep(unsigned(10 * attempt));
    }
    removeStaleTemporaries(target);
    const IniCoding before = initext::codingOf(bytes).coding;
    if (bytes.isEmpty() || before == newText->coding)
        return std::nullopt;
    return CodingChange{before, newText->coding};
}

}  // namespace zk
