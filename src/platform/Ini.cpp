#include "platform/Ini.h"

#include "platform/Failure.h"
#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSaveFile>

#include <array>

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

const QHash<char16_t, char>& reverseTable()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 128; ++i)
            t.insert(kHigh[i], char(0x80 + i));
        return t;
    }();
    return table;
}

// The byte of `c`, or -1.
int byteOf(char16_t c)
{
    if (c < 0x80)
        return c;
    const auto& table = reverseTable();
    const auto it = table.constFind(c);
    return it == table.cend() ? -1 : static_cast<unsigned char>(*it);
}

}  // namespace

QString decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b < 0x80 ? char16_t(b) : kHigh[b - 0x80]);
    }
    return text;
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
    while (i < n) {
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

QString decodeText(const QByteArray& bytes)
{
    if (bytes.startsWith(kBom))
        return QString::fromUtf8(bytes.constData() + kBom.size(), bytes.size() - kBom.size());
    bool nonAscii = false;
    if (isUtf8(bytes, &nonAscii) && nonAscii)
        return QString::fromUtf8(bytes);
    return cp1251::decode(bytes);
}

QByteArray encodeText(const QString& text)
{
    if (cp1251::canEncode(text))
        return cp1251::encode(text);
    return kBom + text.toUtf8();
}

// A line without its terminator; `eol` is "\r\n", "\n", or empty for a last
// line that has none. Lines are given back exactly as read.
struct Line {
    QString text;
    QString eol;
};

QList<Line> splitLines(const QString& text)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype nl = text.indexOf(u'\n', start);
        if (nl < 0) {
            lines.append({text.mid(start), {}});
            break;
        }
        qsizetype end = nl;
        QString eol = QStringLiteral("\n");
        if (end > start && text[end - 1] == u'\r') {
            --end;
            eol = QStringLiteral("\r\n");
        }
        lines.append({text.mid(start, end - start), eol});
        start = nl + 1;
    }
    return lines;
}

QString joinLines(const QList<Line>& lines)
{
    QString text;
    for (const Line& line : lines)
        text += line.text + line.eol;
    return text;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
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

struct Location {
    qsizetype header = -1;   // line of the first matching section header
    qsizetype end = -1;      // first line after that section
    qsizetype key = -1;      // line of the first matching key inside it
    qsizetype valueStart = 0;
};

Location locate(const QList<Line>& lines, const QString& section, const QString& key)
{
    Location at;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionHeader(lines[i].text, &name)) {
            if (at.header >= 0) {
                at.end = i;
                return at;
            }
            if (sameName(name, section))
                at.header = i;
            continue;
        }
        if (at.header < 0 || at.key >= 0)
            continue;
        QString k;
        qsizetype valueStart = 0;
        if (keyLine(lines[i].text, &k, &valueStart) && sameName(k, key)) {
            at.key = i;
            at.valueStart = valueStart;
        }
    }
    at.end = lines.size();
    return at;
}

// A line break inside a name or a value would split it into two lines.
QString oneLine(const QString& text)
{
    QString t = text;
    t.replace(u'\r', u' ').replace(u'\n', u' ');
    return t;
}

// Replaces the value of `key` in place, or appends the key at the end of its
// section (creating the section at the end of the file when missing).
void setValue(QList<Line>& lines, const QString& sectionName, const QString& keyName, const QString& newValue)
{
    const QString crlf = QStringLiteral("\r\n");
    const Location at = locate(lines, sectionName, keyName);
    if (at.key >= 0) {
        Line& line = lines[at.key];
        line.text = line.text.left(at.valueStart) + newValue;
        return;
    }
    QList<Line> added;
    qsizetype insertAt = lines.size();
    if (at.header >= 0) {
        insertAt = at.header + 1;
        for (qsizetype i = at.end - 1; i > at.header; --i) {
            if (!lines[i].text.trimmed().isEmpty()) {
                insertAt = i + 1;
                break;
            }
        }
    } else {
        added.append({u'[' + sectionName + u']', crlf});
    }
    added.append({keyName + u'=' + newValue, crlf});
    if (insertAt > 0 && lines[insertAt - 1].eol.isEmpty())
        lines[insertAt - 1].eol = crlf;
    for (qsizetype i = 0; i < added.size(); ++i)
        lines.insert(insertAt + i, added[i]);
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
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    const QList<Line> lines = splitLines(decodeText(file.readAll()));
    const Location at = locate(lines, section.trimmed(), key.trimmed());
    if (at.key < 0)
        return defaultValue;
    return lines[at.key].text.mid(at.valueStart).trimmed();
}

void IniFile::write(const QString& section, const QString& key, const QString& value)
{
    write(section, {{key, value}});
}

void IniFile::write(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    const QString sectionName = oneLine(section).trimmed();

    QString target;
    QList<Line> lines;
    const QString found = files::resolve(path_);
    if (!found.isEmpty()) {
        QFile file(found);
        // A folder under this name, or a file that cannot be read (rewriting
        // it would lose its other keys), cannot be written.
        if (!QFileInfo(found).isFile() || !file.open(QIODevice::ReadOnly))
            throwUnableToWrite(path_);
        lines = splitLines(decodeText(file.readAll()));
        target = found;
    } else {
        target = newFilePath(path_);
    }

    for (const auto& [key, value] : values)
        setValue(lines, sectionName, oneLine(key).trimmed(), oneLine(value));

    const QByteArray bytes = encodeText(joinLines(lines));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throwUnableToWrite(path_);
    // QSaveFile::commit() ignores a failing final flush (a full disk), which
    // would rename a cut-off file over the old one: flush and check first.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        out.cancelWriting();
        throwUnableToWrite(path_);
    }
    if (!out.commit())
        throwUnableToWrite(path_);
}

}  // namespace zk
