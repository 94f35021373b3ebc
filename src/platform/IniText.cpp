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
const QByteArray kUtf16LeMark("\xFF\xFE");
const QByteArray kUtf16BeMark("\xFE\xFF");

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
    if (bytes.startsWith(kUtf16LeMark))
        return {IniCoding::Utf16Le, kUtf16LeMark.size()};
    if (bytes.startsWith(kUtf16BeMark))
        return {IniCoding::Utf16Be, kUtf16BeMark.size()};
    if (bytes.startsWith(kBom))
        return {IniCoding::Utf8, kBom.size()};
    bool nonAscii = false;
    return {isUtf8(bytes, &nonAscii) && nonAscii ? IniCoding::Utf8 : IniCoding::Windows1251, 0};
}

bool isBlank(QChar c)
{
    return c.isSpace() || c == u'\x1A';
}

QString trimBlanks(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

namespace {

// The file's own mark is skipped before this; any other mark is text. (The
// reader decodes line by line and QString::fromUtf8 would drop a mark that
// starts a line, which the writer, decoding the file whole, keeps.)
QString decodePiece(const TextCoding& coding, const char* bytes, qsizetype count)
{
    if (!coding.utf8())
        return cp1251::decode(bytes, count);
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(bytes, count));
}

// The text of a UTF-16 file after its mark; a last odd byte is no character.
QString utf16Text(const QByteArray& bytes, const TextCoding& coding)
{
    const qsizetype units = (bytes.size() - coding.skip) / 2;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData()) + coding.skip;
    const bool little = coding.coding == IniCoding::Utf16Le;
    QString text(units, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char a = data[2 * i], b = data[2 * i + 1];
        out[i] = QChar(char16_t(little ? (b << 8 | a) : (a << 8 | b)));
    }
    return text;
}

QByteArray utf16Bytes(const QString& text, IniCoding coding)
{
    const bool little = coding == IniCoding::Utf16Le;
    QByteArray bytes = little ? kUtf16LeMark : kUtf16BeMark;
    bytes.reserve(bytes.size() + 2 * text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        bytes.append(little ? lo : hi);
        bytes.append(little ? hi : lo);
    }
    return bytes;
}

// The bytes in which a file's lines are found, and how they are coded: the
// file's own, or a UTF-8 copy of a UTF-16 file's text.
struct LineText {
    QByteArray bytes;
    TextCoding coding;
};

LineText lineTextOf(const QByteArray& bytes)
{
    const TextCoding coding = codingOf(bytes);
    if (!coding.utf16())
        return {bytes, coding};
    return {utf16Text(bytes, coding).toUtf8(), {IniCoding::Utf8, 0}};
}

// Windows-1251 bytes that a read takes for Windows-1251: not valid UTF-8
// with non-ASCII text ("Рї" is the UTF-8 of "п"), and not beginning with
// "яю" or "юя", the marks of UTF-16.
bool readAsWindows1251(const QByteArray& bytes)
{
    return codingOf(bytes).coding == IniCoding::Windows1251;
}

NewText encodeText(const QString& text)
{
    if (cp1251::canEncode(text)) {
        QByteArray bytes = cp1251::encode(text);
        if (readAsWindows1251(bytes))
            return {{bytes}, IniCoding::Windows1251};
    }
    return {{kBom + text.toUtf8()}, IniCoding::Utf8};
}

// The text of a file read as UTF-16: Windows-1251 when it holds it, so that
// a program reading only that reads it too, or UTF-16 as before.
NewText encodeFromUtf16(const QString& text, IniCoding coding)
{
    if (cp1251::canEncode(text)) {
        QByteArray bytes = cp1251::encode(text);
        if (readAsWindows1251(bytes))
            return {{bytes}, IniCoding::Windows1251};
    }
    return {{utf16Bytes(text, coding)}, coding};
}

// The first character that is not a blank, or 0.
QChar firstNonBlank(const QString& line)
{
    for (const QChar c : line)
        if (!isBlank(c))
            return c;
    return QChar();
}

// The name of a "[name]" line: up to its last "]". A line that begins with
// "[" and has no "]" is no header.
bool sectionHeader(const QString& line, QString* name)
{
    const QString t = trimBlanks(line);
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.lastIndexOf(u']');
    if (close < 0)
        return false;
    *name = trimBlanks(t.mid(1, close - 1));
    return true;
}

// "key=value" lines; comments (";") and lines beginning with "[" are never
// keys. `valueStart` is the index of the value, past the blanks that follow "=".
bool keyLine(const QString& line, QString* key, qsizetype* valueStart)
{
    const QChar first = firstNonBlank(line);
    if (first == u';' || first == u'[')
        return false;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = trimBlanks(line.left(eq));
    qsizetype v = eq + 1;
    while (v < line.size() && isBlank(line[v]))
        ++v;
    *valueStart = v;
    return true;
}

// A value without one pair of matching quotes around it.
QString unquoted(const QString& value)
{
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

// What a read of the line gives, from its value's start on.
QString valueRead(const QString& line, qsizetype valueStart)
{
    return unquoted(trimBlanks(line.mid(valueStart)));
}

// What a write stores so that a read gives `value` (which begins with no
// blank) back without the blanks after it: a value that looks quoted gets
// one more pair of its quotes.
QString storedForm(const QString& value)
{
    const QString read = trimBlanks(value);
    if (unquoted(read) == read)
        return value;
    return read.front() + read + read.back() + value.mid(read.size());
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
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A';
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

// One line of a file's bytes: [start, end) is its text, up to its break (CR
// LF, LF or a lone CR), [end, next) the break, and `next` is where the next
// line begins.
struct ByteLine {
    qsizetype start = 0, end = 0, next = 0;
};

// Where the first CR or LF from `at` stands, or `size`.
qsizetype breakFrom(const char* data, qsizetype size, qsizetype at)
{
    // Eight bytes at a time: a byte of `word` equal to CR or LF makes a zero
    // byte of one of the two masks.
    constexpr quint64 ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    while (at + 8 <= size) {
        quint64 word;
        std::memcpy(&word, data + at, 8);
        const quint64 lf = word ^ (ones * '\n'), cr = word ^ (ones * '\r');
        if ((((lf - ones) & ~lf) | ((cr - ones) & ~cr)) & highs)
            break;
        at += 8;
    }
    while (at < size && data[at] != '\n' && data[at] != '\r')
        ++at;
    return at;
}

ByteLine lineFrom(const char* data, qsizetype size, qsizetype start)
{
    const qsizetype end = breakFrom(data, size, start);
    if (end == size)
        return {start, end, size};
    return {start, end, data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? end + 2 : end + 1};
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
        k.kind = trimBlanks(text).isEmpty() ? LineKind::Blank : LineKind::Other;
    return k;
}

quint64 keyHash(const char* data, const LineKind& k)
{
    return k.keyOnBytes ? asciiNameHash(data + k.keyStart, k.keyEnd - k.keyStart) : nameHash(folded(k.name));
}
}  // namespace

ParsedIni::ParsedIni(QByteArray bytes) : bytes_(std::move(bytes))
{
    LineText lines = lineTextOf(bytes_);
    text_ = std::move(lines.bytes);
    coding_ = lines.coding;
    const char* data = text_.constData();
    const qsizetype size = text_.size();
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
            return valueRead(line, valueStart);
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
    const ByteLine line = lineFrom(text_.constData(), text_.size(), start);
    return decodePiece(coding_, text_.constData() + start, line.end - start);
}

std::shared_ptr<const ParsedIni> parseIni(QByteArray bytes)
{
    return std::make_shared<const ParsedIni>(std::move(bytes));
}

// One pass over the bytes, and only the lines that change are decoded, so a
// file of half a million lines costs little more than a copy: a log-out leaves
// the program seconds for its save.
std::optional<NewText> withValues(const QByteArray& fileBytes, const QString& sectionName,
                                  const QList<std::pair<QString, QString>>& values)
{
    const TextCoding fileCoding = codingOf(fileBytes);
    const LineText lines = lineTextOf(fileBytes);
    const QByteArray& bytes = lines.bytes;
    const TextCoding coding = lines.coding;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();

    // Per folded key, its last spelling, the value as stored and as a read
    // gives it; keys in the order first named.
    struct Wanted {
        QString key, stored, read;
    };
    QStringList order;
    QHash<QString, Wanted> latest;
    QSet<quint64> wantedHashes;
    for (const auto& [rawKey, rawValue] : values) {
        const QString key = trimBlanks(oneLine(rawKey)), f = folded(key);
        if (!latest.contains(f))
            order.append(f);
        // Blanks before a value are not part of it (a read skips them); kept,
        // they would join the blanks after "=" and add one at every write.
        QString value = oneLine(rawValue);
        qsizetype blanks = 0;
        while (blanks < value.size() && isBlank(value[blanks]))
            ++blanks;
        value = value.mid(blanks);
        latest.insert(f, {key, storedForm(value), trimBlanks(value)});
        wantedHashes.insert(nameHash(f));
    }

    QHash<QString, ByteLine> present;  // folded key: its first line in the section
    const QString wantedSection = folded(sectionName);
    bool found = false;
    qsizetype insertAt = size;
    // The last line of the section that is not blank, and the first and the
    // last line of the file.
    std::optional<ByteLine> followed, first, last;
    for (qsizetype start = coding.skip; start < size;) {
        const ByteLine line = lineFrom(data, size, start);
        start = line.next;
        if (!first)
            first = line;
        last = line;
        const LineKind k = kindOf(coding, data, line);
        if (k.kind == LineKind::Header) {
            if (found)
                break;
            if (folded(k.name) == wantedSection) {
                found = true;
                insertAt = line.next;
                followed = line;
            }
            continue;
        }
        if (!found)
            continue;
        if (k.kind != LineKind::Blank) {
            insertAt = line.next;
            followed = line;
        }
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
        const QString text = decodePiece(coding, data + line.start, line.end - line.start);
        QString key;
        qsizetype valueStart = 0;
        keyLine(text, &key, &valueStart);
        const Wanted& wanted = latest[it.key()];
        if (valueRead(text, valueStart) != wanted.read)
            changes.push_back({line.start, line.end, text.left(valueStart) + wanted.stored});
    }
    QString added;
    for (const QString& f : order)
        if (!present.contains(f))
            added += latest[f].key + u'=' + latest[f].stored + u'\n';
    if (!added.isEmpty()) {
        if (!found)
            added.prepend(u'[' + sectionName + u']' + u'\n');
        // New lines end as the line they follow; after a last line without a
        // break, as the first line of the file; in a file without breaks, as
        // Windows' own.
        const auto breakOf = [&](const std::optional<ByteLine>& line) {
            return line && line->next > line->end ? QString::fromLatin1(data + line->end, line->next - line->end)
                                                  : QString();
        };
        const std::optional<ByteLine>& after = found ? followed : last;
        QString eol = breakOf(after);
        const bool lastLineUnended = after && eol.isEmpty();
        if (eol.isEmpty())
            eol = breakOf(first);
        if (eol.isEmpty())
            eol = QStringLiteral("\r\n");
        added.replace(u'\n', eol);
        if (lastLineUnended)
            added.prepend(eol);
        changes.push_back({insertAt, insertAt, added});
    }
    if (changes.empty())
        return std::nullopt;
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.from < b.from; });

    // A Windows-1251 file that stays one is spliced as bytes.
    const bool bytesWillDo = fileCoding.coding == IniCoding::Windows1251 &&
                             std::all_of(changes.begin(), changes.end(),
                                         [](const Change& c) { return cp1251::canEncode(c.text); });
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
            return NewText{pieces, IniCoding::Windows1251};
        return encodeText(cp1251::decode(pieces.join()));
    }
    QString text;
    qsizetype at = coding.skip;
    for (const Change& c : changes) {
        text += decodePiece(coding, data + at, c.from - at);
        text += c.text;
        at = c.to;
    }
    text += decodePiece(coding, data + at, size - at);
    return fileCoding.utf16() ? encodeFromUtf16(text, fileCoding.coding) : encodeText(text);
}

}  // namespace zk::initext
