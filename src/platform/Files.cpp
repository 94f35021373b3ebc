// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>

#include "platform/System.h"

namespace zk::files {

namespace {

enum class Kind { Any, File, Dir };

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool hasKind(const QString& path, Kind kind)
{
    const QFileInfo info(path);
    switch (kind) {
    case Kind::File:
        return info.isFile();
    case Kind::Dir:
        return info.isDir();
    case Kind::Any:
        break;
    }
    return info.exists();
}

// `parent` is "" for the current folder and "/" for the root.
QString child(const QString& parent, const QString& name)
{
    if (parent.isEmpty())
        return name;
    if (parent == u"/")
        return parent + name;
    return parent + u'/' + name;
}

QStringList components(const QString& path)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i == path.size() || isSeparator(path[i])) {
            if (i > start)
                parts.append(path.mid(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Every component but the last must be a folder; the last must be of `last`
// kind. One directory read per component that does not match exactly.
QString resolveAs(const QString& path, Kind last)
{
    if (path.isEmpty())
        return {};
    const QStringList parts = components(path);
    QString current = isSeparator(path[0]) ? QStringLiteral("/") : QString();
    if (parts.isEmpty())
        return (!current.isEmpty() && hasKind(current, last)) ? current : QString();

    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const Kind want = i + 1 == parts.size() ? last : Kind::Dir;
        const QString exact = child(current, part);
        if (hasKind(exact, want)) {
            current = exact;
            continue;
        }
        if (part == u"." || part == u"..")
            return {};
        // Only the names equal but for case are collected and ordered.
        QStringList candidates;
        QDirIterator it(current.isEmpty() ? QStringLiteral(".") : current,
                        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            const QString name = it.fileName();
            if (name.compare(part, Qt::CaseInsensitive) == 0)
                candidates.append(name);
        }
        std::sort(candidates.begin(), candidates.end());
        bool found = false;
        for (const QString& name : candidates) {
            if (hasKind(child(current, name), want)) {
                current = child(current, name);
                found = true;
                break;
            }
        }
        if (!found)
            return {};
    }
    return current;
}

using CodePoints = QVarLengthArray<char32_t, 128>;

// Case-folded code points, so that "?" stands for one character even outside
// the basic plane. Reuses `out` to spare an allocation per name.
void fold(QStringView text, CodePoints& out)
{
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        out.append(QChar::toCaseFolded(c));
    }
}

// Greedy matcher with a single backtrack point: linear in practice, never
// exponential on patterns like "*a*a*a*b".
bool wildcardMatch(const CodePoints& pattern, const CodePoints& name)
{
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || (pattern[p] != U'*' && pattern[p] == name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

}  // namespace

QString join(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    qsizetype end = folder.size();
    while (end > 0 && isSeparator(folder[end - 1]))
        --end;
    qsizetype start = 0;
    while (start < name.size() && isSeparator(name[start]))
        ++start;
    return folder.left(end) + u'/' + name.mid(start);
}

QString resolve(const QString& path)
{
    return resolveAs(path, Kind::Any);
}

QString resolveFile(const QString& path)
{
    return resolveAs(path, Kind::File);
}

QString resolveRecording(const QString& folder, const QString& base)
{
    const QString mp3 = resolveFile(join(folder, base + QStringLiteral(".mp3")));
    return mp3.isEmpty() ? resolveFile(join(folder, base + QStringLiteral(".wav"))) : mp3;
}

QString resolveDir(const QString& path)
{
    return resolveAs(path, Kind::Dir);
}

bool fileExists(const QString& path)
{
    return !resolveFile(path).isEmpty();
}

bool dirExists(const QString& path)
{
    return !resolveDir(path).isEmpty();
}

namespace {

// A character's place in the order of names: case folded, with "ё" right
// after "е" as the alphabet has it (its code point comes after "я").
char32_t orderKey(char32_t folded) { return folded == U'ё' ? 2 * char32_t(U'е') + 1 : 2 * folded; }

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

bool nameLess(const QString& a, const QString& b)
{
    CodePoints x, y;
    fold(a, x);
    fold(b, y);
    qsizetype i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (isDigit(x[i]) && isDigit(y[j])) {
            // Numbers compare by value: without leading zeros, the longer is
            // the larger, and equal lengths compare digit by digit.
            while (i < x.size() && x[i] == U'0' && i + 1 < x.size() && isDigit(x[i + 1]))
                ++i;
            while (j < y.size() && y[j] == U'0' && j + 1 < y.size() && isDigit(y[j + 1]))
                ++j;
            qsizetype ei = i, ej = j;
            while (ei < x.size() && isDigit(x[ei]))
                ++ei;
            while (ej < y.size() && isDigit(y[ej]))
                ++ej;
            if (ei - i != ej - j)
                return ei - i < ej - j;
            for (; i < ei; ++i, ++j)
                if (x[i] != y[j])
                    return x[i] < y[j];
            continue;
        }
        if (x[i] != y[j])
            return orderKey(x[i]) < orderKey(y[j]);
        ++i;
        ++j;
    }
    if (x.size() - i != y.size() - j)
        return x.size() - i < y.size() - j;
    return a < b;
}

QStringList list(const QString& folder, const QString& pattern, int limit)
{
    if (limit <= 0 || pattern.isEmpty())
        return {};
    const QString dirPath = resolveDir(folder);
    if (dirPath.isEmpty())
        return {};
    // "*.*" also names files without an extension, as on the system the
    // folders come from.
    CodePoints wanted;
    fold(pattern == u"*.*" ? QStringLiteral("*") : pattern, wanted);
    // QDir::Files follows symbolic links and takes the entry type from the
    // directory read itself, so 10000 names cost one read and no stat each.
    const QStringList names = QDir(dirPath).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    QStringList result;
    CodePoints folded;
    for (const QString& name : names) {
        // A name that is no valid text in the system's encoding (written on
        // another system in another code page) comes back with replacement
        // characters and cannot be opened by it: such a file is skipped.
        if (name.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(join(dirPath, name)))
            continue;
        fold(name, folded);
        if (wildcardMatch(wanted, folded))
            result.append(name);
    }
    std::sort(result.begin(), result.end());
    if (result.size() > limit)
        result.resize(limit);
    return result;
}

bool moveToTrash(const QString& path, QString* inTrash) { return os::MoveToTrash(path, inTrash); }

QFileDevice::Permissions newFilePermissions()
{
    // The umask is read where the kernel shows it, not set and set back: that
    // would change it for a moment for every thread of the program.
    int mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const int read = line.mid(6).trimmed().toInt(&ok, 8);
                if (ok)
                    mask = read;
                break;
            }
    }
    const int mode = 0666 & ~mask;
    QFileDevice::Permissions p;
    const std::pair<int, QFileDevice::Permission> bits[] = {
        {0400, QFileDevice::ReadOwner}, {0200, QFileDevice::WriteOwner}, {0040, QFileDevice::ReadGroup},
        {0020, QFileDevice::WriteGroup}, {0004, QFileDevice::ReadOther}, {0002, QFileDevice::WriteOther}};
    for (const auto& [bit, permission] : bits)
        if (mode & bit)
            p |= permission;
    // Qt reads the user's permissions as the owner's.
    if (p & QFileDevice::ReadOwner)
        p |= QFileDevice::ReadUser;
    if (p & QFileDevice::WriteOwner)
        p |= QFileDevice::WriteUser;
    return p;
}

}  // namespace zk::files
