// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Ini.h"

#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/System.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace zk {

namespace cp1251 {

namespace {

// Characters of the bytes 0x80..0xFF. 0x98 has no character in the code page;
// it maps to U+0098 so that any byte sequence survives a decode and re-encode.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The byte of each character up to the highest one the code page has, or -1.
constexpr char16_t kHighestChar = 0x2122;

const std::array<short, kHighestChar + 1>& reverseTable()
{
    static const std::array<short, kHighestChar + 1> table = [] {
        std::array<short, kHighestChar + 1> t{};
        t.fill(-1);
        for (int i = 0; i < 0x80; ++i)
            t[i] = short(i);
        for (int i = 0; i < 128; ++i)
            t[kHigh[i]] = short(0x80 + i);
        return t;
    }();
    return table;
}

// The byte of `c`, or -1.
int byteOf(char16_t c)
{
    return c <= kHighestChar ? reverseTable()[c] : -1;
}

}  // namespace

QString decode(const char* bytes, qsizetype count)
{
    QString text(count, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < count; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b < 0x80 ? char16_t(b) : kHigh[b - 0x80]);
    }
    return text;
}

QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

bool canEncode(const QString& text)
{
    for (const QChar c : text)
        if (byteOf(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = byteOf(c);
        if (b >= 0) {
            bytes.append(char(b));
            continue;
        }
        bytes.append('?');
        // One mark per character, also for a surrogate pair.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return bytes;
}

}  // namespace cp1251

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(const QByteArray& bytes, bool* hasNonAscii)
{
    *hasNonAscii = false;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    const char* data = bytes.constData();
    while (i < n) {
        // Settings are mostly ASCII: eight such bytes at a time.
        quint64 word;
        if (i + 8 <= n && (std::memcpy(&word, data + i, 8), (word & 0x8080808080808080ull) == 0)) {
            i += 8;
            continue;
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        *hasNonAscii = true;
        int extra = 0;
        uint cp = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
            || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

// How the bytes of a file are read: UTF-8 after a byte-order mark, UTF-8 when
// they are valid UTF-8 with some non-ASCII text, Windows-1251 otherwise.
struct TextCoding {
    bool utf8 = false;
    qsizetype skip = 0;  // the mark
};

TextCoding codingOf(const QByteArray& bytes)
{
    if (bytes.startsWith(kBom))
        return {true, kBom.size()};
    bool nonAscii = false;
    return {isUtf8(bytes, &nonAscii) && nonAscii, 0};
}

// The file's own mark is skipped before this; any other mark is text. (The
// reader decodes line by line and QString::fromUtf8 would drop a mark that
// starts a line, which the writer, decoding the file whole, keeps.)
QString decodePiece(const TextCoding& coding, const char* bytes, qsizetype count)
{
    if (!coding.utf8)
        return cp1251::decode(bytes, count);
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(bytes, count));
}

QByteArray encodeText(const QString& text)
{
    if (cp1251::canEncode(text)) {
        // Windows-1251 bytes that happen to form UTF-8 would be read back as
        // UTF-8 and give other letters ("Рї" is the UTF-8 of "п"): such a
        // text goes out as marked UTF-8 instead.
        QByteArray bytes = cp1251::encode(text);
        if (!codingOf(bytes).utf8)
            return bytes;
    }
    return kBom + text.toUtf8();
}

// The name of a "[name]" line; a missing "]" takes the rest of the line.
bool sectionHeader(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    *name = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
    return true;
}

// "key=value" lines; comments (";") are never keys. `valueStart` is the
// index of the value, past the blanks that follow "=".
bool keyLine(const QString& line, QString* key, qsizetype* valueStart)
{
    if (line.trimmed().startsWith(u';'))
        return false;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    qsizetype v = eq + 1;
    while (v < line.size() && line[v].isSpace())
        ++v;
    *valueStart = v;
    return true;
}

// A line break inside a name or a value would split it into two lines.
QString oneLine(const QString& text)
{
    QString t = text;
    t.replace(u'\r', u' ').replace(u'\n', u' ');
    return t;
}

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

// Settings files are a few kilobytes; a bound keeps an endless or huge file
// (a link to /dev/zero, a disk image renamed) from taking the machine.
constexpr qint64 kMaxFileBytes = 64ll * 1024 * 1024;

using Stamp = os::FileStamp;
using os::ReadOutcome;

// Reads the regular file at `path` whole. Never blocks on a pipe or device
// and never reads more than the bound. A folder counts as absent.
ReadOutcome readRegularFile(const QString& path, QByteArray* bytes, Stamp* stamp)
{
    return os::ReadRegularFile(path, kMaxFileBytes, bytes, stamp);
}

[[noreturn]] void throwUnableToRead(const QString& path, ReadOutcome outcome)
{
    QString reason = QStringLiteral("the file cannot be read");
    if (outcome == ReadOutcome::NotRegular)
        reason = QStringLiteral("not a regular file");
    else if (outcome == ReadOutcome::TooLarge)
        reason = QStringLiteral("larger than %1 MB").arg(kMaxFileBytes / (1024 * 1024));
    throw Failure(QStringLiteral("Unable to read %1: %2").arg(path, reason));
}

// Case-folded code points: names match when these are equal.
QString folded(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name[++i].unicode());
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            out.append(QChar(QChar::highSurrogate(f)));
            out.append(QChar(QChar::lowSurrogate(f)));
        } else {
            out.append(QChar(char16_t(f)));
        }
    }
    return out;
}

// FNV-1a over UTF-16 units.
constexpr quint64 kHashStart = 1469598103934665603ull;
constexpr quint64 kHashPrime = 1099511628211ull;

quint64 hashUnits(const char16_t* units, qsizetype count)
{
    quint64 h = kHashStart;
    for (qsizetype i = 0; i < count; ++i)
        h = (h ^ units[i]) * kHashPrime;
    return h;
}

quint64 nameHash(const QString& foldedName)
{
    return hashUnits(reinterpret_cast<const char16_t*>(foldedName.utf16()), foldedName.size());
}

bool asciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The folded-name hash of an ASCII name.
quint64 asciiNameHash(const char* name, qsizetype count)
{
    quint64 h = kHashStart;
    for (qsizetype k = 0; k < count; ++k) {
        const char c = name[k];
        h = (h ^ char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c)) * kHashPrime;
    }
    return h;
}

// One line of a file's bytes: [start, end) runs up to its '\n' (a '\r'
// before it included, which changes neither what the line is nor its key);
// `next` is where the next line begins.
struct ByteLine {
    qsizetype start = 0, end = 0, next = 0;
};

ByteLine lineFrom(const char* data, qsizetype size, qsizetype start)
{
    const char* nl = static_cast<const char*>(memchr(data + start, '\n', size_t(size - start)));
    const qsizetype end = nl ? nl - data : size;
    return {start, end, nl ? end + 1 : size};
}

// What a line is, as sectionHeader and keyLine judge its decoded text. A line
// whose first non-blank character and key are ASCII (most lines of a large
// file) is judged on its bytes; any other line is decoded.
struct LineKind {
    enum Kind { Blank, Header, Key, Other } kind = Other;
    QString name;                        // a header's section; a decoded line's key
    bool keyOnBytes = false;             // the key is [keyStart, keyEnd) of the bytes
    qsizetype keyStart = 0, keyEnd = 0;
};

LineKind kindOf(const TextCoding& coding, const char* data, const ByteLine& line)
{
    LineKind k;
    qsizetype i = line.start;
    while (i < line.end && asciiSpace(data[i]))
        ++i;
    if (i == line.end) {
        k.kind = LineKind::Blank;
        return k;
    }
    if (static_cast<unsigned char>(data[i]) < 0x80 && data[i] != '[') {
        if (data[i] == ';')
            return k;
        qsizetype eq = i;
        bool ascii = true;
        while (eq < line.end && data[eq] != '=') {
            ascii = ascii && static_cast<unsigned char>(data[eq]) < 0x80;
            ++eq;
        }
        if (eq == line.end)
            return k;
        if (ascii) {
            qsizetype keyEnd = eq;
            while (keyEnd > i && asciiSpace(data[keyEnd - 1]))
                --keyEnd;
            k.kind = LineKind::Key;
            k.keyOnBytes = true;
            k.keyStart = i;
            k.keyEnd = keyEnd;
            return k;
        }
    }
    const QString text = decodePiece(coding, data + line.start, line.end - line.start);
    qsizetype valueStart = 0;
    if (sectionHeader(text, &k.name))
        k.kind = LineKind::Header;
    else if (keyLine(text, &k.name, &valueStart))
        k.kind = LineKind::Key;
    else
        k.kind = text.trimmed().isEmpty() ? LineKind::Blank : LineKind::Other;
    return k;
}

quint64 keyHash(const char* data, const LineKind& k)
{
    return k.keyOnBytes ? asciiNameHash(data + k.keyStart, k.keyEnd - k.keyStart) : nameHash(folded(k.name));
}

// An index of a file for reads: the section of each key line and the hash of
// its folded name, pointing back into the bytes, which are kept. A read finds
// its candidates by hash and confirms the name on the line itself, so a file
// of half a million keys costs its size plus 24 bytes a key, and one pass.
class ParsedIni {
public:
    explicit ParsedIni(QByteArray bytes) : bytes_(std::move(bytes)), coding_(codingOf(bytes_))
    {
        const char* data = bytes_.constData();
        const qsizetype size = bytes_.size();
        int section = -1;  // keys before any header, or in a later section of a name seen, are never read
        for (qsizetype start = coding_.skip; start < size;) {
            const ByteLine line = lineFrom(data, size, start);
            start = line.next;
            const LineKind k = kindOf(coding_, data, line);
            if (k.kind == LineKind::Header) {
                const QString name = folded(k.name);
                section = sectionIds_.contains(name) ? -1 : addSection(name);
            } else if (k.kind == LineKind::Key && section >= 0) {
                keys_.push_back({keyHash(data, k), section, line.start});
            }
        }
        std::stable_sort(keys_.begin(), keys_.end(), [](const KeyRef& a, const KeyRef& b) {
            return std::tie(a.section, a.hash) < std::tie(b.section, b.hash);
        });
    }

    // The value of the first line of `key` in the first section `section`.
    std::optional<QString> value(const QString& section, const QString& key) const
    {
        const auto id = sectionIds_.constFind(folded(section));
        if (id == sectionIds_.cend())
            return std::nullopt;
        const QString wanted = folded(key);
        const KeyRef probe{nameHash(wanted), *id, 0};
        const auto less = [](const KeyRef& a, const KeyRef& b) {
            return std::tie(a.section, a.hash) < std::tie(b.section, b.hash);
        };
        for (auto [it, last] = std::equal_range(keys_.begin(), keys_.end(), probe, less); it != last; ++it) {
            const QString line = lineAt(it->line);
            QString name;
            qsizetype valueStart = 0;
            if (keyLine(line, &name, &valueStart) && folded(name) == wanted)
                return line.mid(valueStart).trimmed();
        }
        return std::nullopt;
    }

    // The file as read.
    const QByteArray& bytes() const { return bytes_; }

private:
    struct KeyRef {
        quint64 hash;
        int section;
        qsizetype line;
    };

    int addSection(const QString& foldedName)
    {
        const int id = int(sectionIds_.size());
        sectionIds_.insert(foldedName, id);
        return id;
    }

    QString lineAt(qsizetype start) const
    {
        const char* data = bytes_.constData();
        const char* nl = static_cast<const char*>(memchr(data + start, '\n', size_t(bytes_.size() - start)));
        const qsizetype end = nl ? nl - data : bytes_.size();
        return decodePiece(coding_, data + start, end - start);
    }

    QByteArray bytes_;
    TextCoding coding_;
    QHash<QString, int> sectionIds_;  // folded names, first header of each
    std::vector<KeyRef> keys_;
};

std::shared_ptr<const ParsedIni> parseIni(QByteArray bytes)
{
    return std::make_shared<const ParsedIni>(std::move(bytes));
}

// Parsed files by path, each valid for one Stamp, so that the forty reads of
// a load cost one parse while any change on disk is seen by the next read.
class ParsedCache {
public:
    static ParsedCache& instance()
    {
        static ParsedCache cache;
        return cache;
    }

    // The parsed content of the file at `path` as it is on disk now; null when
    // there is no file (or a folder). Throws Failure for anything else that
    // cannot be read.
    std::shared_ptr<const ParsedIni> get(const QString& path)
    {
        if (auto kept = current(path))
            return kept;
        QByteArray bytes;
        Stamp stamp;
        const ReadOutcome outcome = readRegularFile(path, &bytes, &stamp);
        if (outcome == ReadOutcome::Absent)
            return nullptr;
        if (outcome != ReadOutcome::Ok)
            throwUnableToRead(path, outcome);
        Entry entry{stamp, QDateTime::currentMSecsSinceEpoch(), parseIni(std::move(bytes))};
        QMutexLocker lock(&mutex_);
        if (entries_.size() >= kMaxEntries && !entries_.contains(path))
            entries_.erase(entries_.begin());
        entries_.insert(path, entry);
        return entry.parsed;
    }

    // The parsed content kept of the file at `path` when it is still the file
    // on disk; null otherwise. Never reads the file.
    std::shared_ptr<const ParsedIni> current(const QString& path)
    {
        const std::optional<Stamp> stamp = os::StampOfRegularFile(path);
        if (!stamp)
            return nullptr;
        QMutexLocker lock(&mutex_);
        const auto it = entries_.find(path);
        if (it != entries_.end() && it->stamp == *stamp && trusted(*it))
            return it->parsed;
        return nullptr;
    }

    void forget(const QString& path)
    {
        QMutexLocker lock(&mutex_);
        entries_.remove(path);
    }

private:
    struct Entry {
        Stamp stamp;
        qint64 readAtMs = 0;
        std::shared_ptr<const ParsedIni> parsed;
    };
    static constexpr qsizetype kMaxEntries = 8;
    // Another program may rewrite a file within the resolution of its time
    // stamps (two seconds on a memory stick) keeping its size: a small file
    // that changed that recently is read again, which costs little.
    static bool trusted(const Entry& e)
    {
        constexpr qint64 kSmallBytes = 256 * 1024;
        return e.stamp.size > kSmallBytes || e.stamp.modifiedNs / 1'000'000 + 2000 < e.readAtMs;
    }

    QMutex mutex_;
    QHash<QString, Entry> entries_;
};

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

// The file `bytes` after writing `values` (key, value) in order into the
// section: the first line of a key present is given its new value in place;
// keys not present are added together after the last line of the section
// that is not blank (the section is added at the end of the file when
// missing). Everything else stays as it was. One pass over the bytes, and only
// the lines that change are decoded, so a file of half a million lines costs
// little more than a copy: a log-out leaves the program seconds for its save.
// The new file comes in pieces, to be written one after another; the pieces
// that stay as they were refer to `bytes` and are not copied. Nothing when
// every value is already in place: the file need not be written.
std::optional<QList<QByteArray>> withValues(const QByteArray& bytes, const QString& sectionName,
                      const QList<std::pair<QString, QString>>& values)
{
    const TextCoding coding = codingOf(bytes);
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    const QString crlf = QStringLiteral("\r\n");

    // Per folded key, its last spelling and value; keys in the order first named.
    QStringList order;
    QHash<QString, std::pair<QString, QString>> latest;
    QSet<quint64> wantedHashes;
    for (const auto& [rawKey, rawValue] : values) {
        const QString key = oneLine(rawKey).trimmed(), f = folded(key);
        if (!latest.contains(f))
            order.append(f);
        // Blanks before a value are not part of it (a read skips them); kept,
        // they would join the blanks after "=" and add one at every write.
        QString value = oneLine(rawValue);
        qsizetype blanks = 0;
        while (blanks < value.size() && value[blanks].isSpace())
            ++blanks;
        latest.insert(f, {key, value.mid(blanks)});
        wantedHashes.insert(nameHash(f));
    }

    QHash<QString, ByteLine> present;  // folded key: its first line in the section
    const QString wantedSection = folded(sectionName);
    bool found = false;
    qsizetype insertAt = size;
    for (qsizetype start = coding.skip; start < size;) {
        const ByteLine line = lineFrom(data, size, start);
        start = line.next;
        const LineKind k = kindOf(coding, data, line);
        if (k.kind == LineKind::Header) {
            if (found)
                break;
            if (folded(k.name) == wantedSection) {
                found = true;
                insertAt = line.next;
            }
            continue;
        }
        if (!found)
            continue;
        if (k.kind != LineKind::Blank)
            insertAt = line.next;
        if (k.kind != LineKind::Key || !wantedHashes.contains(keyHash(data, k)))
            continue;
        const QString f = k.keyOnBytes ? folded(QString::fromLatin1(data + k.keyStart, k.keyEnd - k.keyStart))
                                       : folded(k.name);
        if (latest.contains(f) && !present.contains(f))
            present.insert(f, line);
    }

    struct Change {
        qsizetype from, to;  // these bytes become `text`
        QString text;
    };
    std::vector<Change> changes;
    for (auto it = present.cbegin(); it != present.cend(); ++it) {
        const ByteLine& line = *it;
        qsizetype textEnd = line.end;  // the text of a "\r\n" line ends before its '\r'
        if (line.next > line.end && textEnd > line.start && data[textEnd - 1] == '\r')
            --textEnd;
        const QString text = decodePiece(coding, data + line.start, textEnd - line.start);
        QString key;
        qsizetype valueStart = 0;
        keyLine(text, &key, &valueStart);
        QString changed = text.left(valueStart) + latest.value(it.key()).second;
        if (changed != text)
            changes.push_back({line.start, textEnd, std::move(changed)});
    }
    QString added;
    for (const QString& f : order)
        if (!present.contains(f))
            added += latest.value(f).first + u'=' + latest.value(f).second + crlf;
    if (!added.isEmpty()) {
        if (!found)
            added.prepend(u'[' + sectionName + u']' + crlf);
        // A last line without a break gets one before what follows it.
        if (insertAt == size && size > coding.skip && data[size - 1] != '\n')
            added.prepend(crlf);
        changes.push_back({insertAt, insertAt, added});
    }
    if (changes.empty())
        return std::nullopt;
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.from < b.from; });

    // A Windows-1251 file that stays one is spliced as bytes.
    const bool bytesWillDo = !coding.utf8 && std::all_of(changes.begin(), changes.end(), [](const Change& c) {
        return cp1251::canEncode(c.text);
    });
    if (bytesWillDo) {
        QList<QByteArray> pieces;
        qsizetype at = 0;
        for (const Change& c : changes) {
            pieces.append(QByteArray::fromRawData(data + at, c.from - at));
            pieces.append(cp1251::encode(c.text));
            at = c.to;
        }
        pieces.append(QByteArray::fromRawData(data + at, size - at));
        // Every piece meets its neighbours at a line break or an ASCII byte,
        // so the new file is valid UTF-8 when each piece is. Such a file
        // would be read as UTF-8 (and it cannot begin with a mark: it begins
        // as before, or with a section's "[").
        bool valid = true, nonAscii = false;
        for (const QByteArray& piece : pieces) {
            bool pieceNonAscii = false;
            valid = valid && isUtf8(piece, &pieceNonAscii);
            nonAscii = nonAscii || pieceNonAscii;
        }
        if (!valid || !nonAscii)
            return pieces;
        return QList<QByteArray>{encodeText(cp1251::decode(pieces.join()))};
    }
    QString text;
    qsizetype at = coding.skip;
    for (const Change& c : changes) {
        text += decodePiece(coding, data + at, c.from - at);
        text += c.text;
        at = c.to;
    }
    text += decodePiece(coding, data + at, size - at);
    return QList<QByteArray>{encodeText(text)};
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
    const std::shared_ptr<const ParsedIni> parsed = ParsedCache::instance().get(found);
    if (!parsed)
        return defaultValue;
    return parsed->value(section.trimmed(), key.trimmed()).value_or(defaultValue);
}

void IniFile::write(const QString& section, const QString& key, const QString& value)
{
    write(section, {{key, value}});
}

void IniFile::write(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    const QString sectionName = oneLine(section).trimmed();

    QString target;
    QByteArray bytes;
    const QString found = files::resolve(path_);
    if (!found.isEmpty()) {
        // A folder under this name, or a file that cannot be read (rewriting
        // it would lose its other keys), cannot be written.
        // The file as the last read saw it, when it has not changed since.
        if (const auto kept = ParsedCache::instance().current(found)) {
            bytes = kept->bytes();
        } else {
            Stamp stamp;
            if (QFileInfo(found).isDir() || readRegularFile(found, &bytes, &stamp) != ReadOutcome::Ok)
                throwUnableToWrite(path_);
        }
        target = found;
    } else {
        target = newFilePath(path_);
    }
    const std::optional<QList<QByteArray>> pieces = withValues(bytes, sectionName, values);
    if (!pieces)
        return;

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
    ParsedCache::instance().forget(target);
    if (!committed)
        throwUnableToWrite(path_);
    removeStaleTemporaries(target);
}

}  // namespace zk
