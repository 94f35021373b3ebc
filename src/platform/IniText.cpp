// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniText.h"

#include "platform/Ini.h"  // the Windows-1251 tables

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

namespace zk::initext {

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

}  // namespace

TextCoding codingOf(const QByteArray& bytes)
{
    if (bytes.startsWith(kBom))
        return {true, kBom.size()};
    bool nonAscii = false;
    return {isUtf8(bytes, &nonAscii) && nonAscii, 0};
}

namespace {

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

}  // namespace

// A line break inside a name or a value would split it into two lines.
QString oneLine(const QString& text)
{
    QString t = text;
    t.replace(u'\r', u' ').replace(u'\n', u' ');
    return t;
}

namespace {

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
}  // namespace

ParsedIni::ParsedIni(QByteArray bytes) : bytes_(std::move(bytes)), coding_(codingOf(bytes_))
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
    std::stable_sort(keys_.begin(), keys_.end(), keyOrder);
}

std::optional<QString> ParsedIni::value(const QString& section, const QString& key) const
{
    const auto id = sectionIds_.constFind(folded(section));
    if (id == sectionIds_.cend())
        return std::nullopt;
    const QString wanted = folded(key);
    const KeyRef probe{nameHash(wanted), *id, 0};
    for (auto [it, last] = std::equal_range(keys_.begin(), keys_.end(), probe, keyOrder); it != last;
         ++it) {
        const QString line = lineAt(it->line);
        QString name;
        qsizetype valueStart = 0;
        if (keyLine(line, &name, &valueStart) && folded(name) == wanted)
            return line.mid(valueStart).trimmed();
    }
    return std::nullopt;
}

bool ParsedIni::keyOrder(const KeyRef& a, const KeyRef& b)
{
    return std::tie(a.section, a.hash) < std::tie(b.section, b.hash);
}

int ParsedIni::addSection(const QString& foldedName)
{
    const int id = int(sectionIds_.size());
    sectionIds_.insert(foldedName, id);
    return id;
}

QString ParsedIni::lineAt(qsizetype start) const
{
    const char* data = bytes_.constData();
    const char* nl = static_cast<const char*>(memchr(data + start, '\n', size_t(bytes_.size() - start)));
    const qsizetype end = nl ? nl - data : bytes_.size();
    return decodePiece(coding_, data + start, end - start);
}

std::shared_ptr<const ParsedIni> parseIni(QByteArray bytes)
{
    return std::make_shared<const ParsedIni>(std::move(bytes));
}

// One pass over the bytes, and only the lines that change are decoded, so a
// file of half a million lines costs little more than a copy: a log-out leaves
// the program seconds for its save.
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

}  // namespace zk::initext
