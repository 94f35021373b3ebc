// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "children/Journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/LineAppend.h"
#include "word/WordText.h"

namespace zk {

namespace {

// A Column indexes kColumnNames and the per-line field array in LineReader, and the numbering is
// the default header's order; Unknown marks a header name not among them, whose field is then
// ignored.
enum Column { Date, Time, Game, Folder, Grid, Clicks, Seconds, NewRecord, Word, TilesMoved, TilesTakenBack, ColumnCount, Unknown = -1 };

// The column names as a header writes them and as headers are matched, in Column order.
const char* const kColumnNames[ColumnCount] = {"дата",    "время",   "игра",  "папка",              "поле",
                                               "клики",   "секунды", "рекорд", "слово", "плиток передвинуто",
                                               "плиток возвращено"};
// The UTF-8 byte order mark: JournalHeader puts it first, and reading skips it where the bytes or
// a line begin with it.
const char kJournalBom[] = "\xEF\xBB\xBF";
// The game and record values, compared as bytes with no case folding or trimming.
const QByteArray kMemory = QByteArrayLiteral("память");
const QByteArray kWord = QByteArrayLiteral("слово");
const QByteArray kYes = QByteArrayLiteral("да");
const QByteArray kNo = QByteArrayLiteral("нет");

Column columnOf(QByteArrayView name)
{
    // Exact byte match against each name, so a blank or another case makes the name Unknown.
    for (int c = 0; c < ColumnCount; ++c) {
        if (name == QByteArrayView(kColumnNames[c]))
            return Column(c);
    }
    return Unknown;
}

// A header names the date and the game among its columns, in any order; no
// line of play holds those words as fields.
bool isHeader(const std::vector<QByteArrayView>& fields)
{
    // The two flags gather over all fields, so the date and the game may stand anywhere in the
    // header.
    bool date = false, game = false;
    for (QByteArrayView f : fields) {
        const Column c = columnOf(f);
        date = date || c == Date;
        game = game || c == Game;
    }
    return date && game;
}

// A field as the file has it: quoted when it holds a separator, a quote or
// blanks at its ends; line breaks never reach the file.
QByteArray csvField(const QString& text)
{
    QString t = text;
    // Line breaks and other controls become blanks because ReadJournal cuts lines at '\n' before
    // it looks at quotes: a break even inside a quoted field would tear the entry in two.
    for (QChar& c : t) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    QByteArray bytes = t.toUtf8();
    // Quoting doubles any quote inside: a"b is written as "a""b".
    if (bytes.contains(',') || bytes.contains('"') || bytes.startsWith(' ') || bytes.endsWith(' ')) {
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

QByteArray twoDigitBytes(int n)
{
    // Pads to two digits: 7 gives 07, while a longer number keeps all its digits.
    return QByteArray::number(n).rightJustified(2, '0');
}

// The fields of one line: views into the line, or into `unquoted` for the
// quoted ones. False when a quote is not closed or text follows a closing
// quote.
bool splitCsv(QByteArrayView line, std::vector<QByteArrayView>& fields, std::deque<QByteArray>& unquoted)
{
    // Both are cleared on each call, so views from the previous line must be used before the next
    // split.
    fields.clear();
    unquoted.clear();
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (;;) {
        if (i < n && line[i] == '"') {
            // A deque keeps each unquoted field in place as more are added, so the views already
            // in fields stay valid.
            QByteArray& field = unquoted.emplace_back();
            ++i;
            for (;;) {
                if (i >= n)
                    return false;
                if (line[i] == '"') {
                    // A doubled quote inside quotes stands for one quote in the field.
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            fields.push_back(field);
            // After a closing quote only a comma or the end may follow: "a"b fails the whole line.
            if (i < n && line[i] != ',')
                return false;
        } else {
            // An unquoted field runs to the next comma and keeps any quotes and blanks in it as
            // they are.
            const qsizetype comma = line.sliced(i).indexOf(',');
            const qsizetype end = comma < 0 ? n : i + comma;
            fields.push_back(line.sliced(i, end - i));
            i = end;
        }
        // A line ending in a comma gives a last, empty field: the loop comes back with i equal to
        // n and takes the empty rest; an empty line likewise gives one empty field.
        if (i >= n)
            return true;
        ++i;  // the comma
    }
}

// A whole number of at most 9 digits, nothing else; -1 when not.
int number(QByteArrayView s)
{
    // At most nine digits keep v within an int, as 999999999 is below 2147483647; signs, blanks
    // and empty text all give -1.
    if (s.isEmpty() || s.size() > 9)
        return -1;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

QDate dateOf(QByteArrayView s)
{
    // Only yyyy-MM-dd with dashes at positions 4 and 7; a month or day of 00 or out of range
    // passes here and yields an invalid QDate.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return {};
    const int y = number(s.sliced(0, 4)), m = number(s.sliced(5, 2)), d = number(s.sliced(8, 2));
    if (y < 0 || m < 0 || d < 0)
        return {};
    return QDate(y, m, d);  // invalid when the day does not exist
}

int secondOfDayOf(QByteArrayView s)
{
    // Only HH:mm:ss: "10:04:05" gives 10 * 3600 + 4 * 60 + 5 = 36245.
    if (s.size() != 8 || s[2] != ':' || s[5] != ':')
        return -1;
    const int h = number(s.sliced(0, 2)), m = number(s.sliced(3, 2)), sec = number(s.sliced(6, 2));
    if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59)
        return -1;
    return h * 3600 + m * 60 + sec;
}

bool gridOf(QByteArrayView s, int* rows, int* cols)
{
    // Rows come before an 'x' that is not first: "4x5" gives 4 and 5; a missing x, "x5", a side
    // that is not a number or one over 100 fails, though rows and cols may already be written.
    const qsizetype x = s.indexOf('x');
    if (x <= 0)
        return false;
    *rows = number(s.sliced(0, x));
    *cols = number(s.sliced(x + 1));
    return *rows > 0 && *cols > 0 && *rows <= 100 && *cols <= 100;
}

class LineReader {
public:
    // Until a header is read, fields are taken in the default column order, the one JournalColumns
    // writes.
    LineReader() { useColumns(JournalColumnsDefault()); }

    static std::vector<Column> JournalColumnsDefault()
    {
        std::vector<Column> c;
        for (int i = 0; i < ColumnCount; ++i)
            c.push_back(Column(i));
        return c;
    }

    // A header line sets the columns of the lines after it.
    bool takeHeader(const std::vector<QByteArrayView>& fields)
    {
        // Any line naming the date and the game columns is a header wherever it stands, and it
        // sets the columns for every later line.
        if (!isHeader(fields))
            return false;
        std::vector<Column> c;
        for (QByteArrayView f : fields)
            c.push_back(columnOf(f));
        useColumns(c);
        return true;
    }

    bool read(const std::vector<QByteArrayView>& fields, JournalEntry* e)
    {
        // Columns missing from the line or from the header stay empty views; when a header names a
        // column twice, the later field wins.
        std::array<QByteArrayView, ColumnCount> at{};
        for (size_t i = 0; i < fields.size() && i < columns_.size(); ++i) {
            if (columns_[i] != Unknown)
                at[columns_[i]] = fields[i];
        }
        const auto field = [&](Column c) { return at[c]; };
        // The game field decides the kind, and any other value rejects the line.
        if (field(Game) == kMemory)
            e->kind = PlayKind::Memory;
        else if (field(Game) == kWord)
            e->kind = PlayKind::Word;
        else
            return false;
        e->day = dateOf(field(Date));
        e->secondOfDay = secondOfDayOf(field(Time));
        e->seconds = number(field(Seconds));
        e->folder = text(field(Folder));
        // Date, time, seconds and folder are needed by both kinds; a folder that is not valid
        // UTF-8 reads as empty and is rejected with them.
        if (!e->day.isValid() || e->secondOfDay < 0 || e->seconds < 0 || e->folder.isEmpty())
            return false;
        if (e->kind == PlayKind::Memory) {
            e->clicks = number(field(Clicks));
            if (e->clicks < 0 || !gridOf(field(Grid), &e->rows, &e->cols))
                return false;
            // Only the exact value "да" is a new record; anything else, empty included, is false.
            e->newRecord = field(NewRecord) == kYes;
        } else {
            e->word = word(field(Word));
            if (e->word.isEmpty())
                return false;
            // The tile counts may be empty, read as 0, but a field that is not a number rejects
            // the line.
            e->tilesMoved = optionalNumber(field(TilesMoved));
            e->tilesTakenBack = optionalNumber(field(TilesTakenBack));
            if (e->tilesMoved < 0 || e->tilesTakenBack < 0)
                return false;
        }
        return true;
    }

private:
    void useColumns(std::vector<Column> c) { columns_ = std::move(c); }

    static int optionalNumber(QByteArrayView s) { return s.isEmpty() ? 0 : number(s); }

    // Folders and words repeat on most lines: one QString each, shared.
    QString text(QByteArrayView s) { return shared(texts_, s, false); }
    QString word(QByteArrayView s) { return shared(words_, s, true); }

    template <typename Map>
    static QString shared(Map& texts, QByteArrayView s, bool lower)
    {
        // Empty fields skip the lookup, so empty bytes never enter the cache.
        if (s.isEmpty())
            return {};
        // Keyed by the raw bytes; the transparent hash with std::equal_to<> lets find take the
        // string_view without building a std::string.
        const std::string_view key(s.data(), size_t(s.size()));
        auto it = texts.find(key);
        if (it != texts.end())
            return it->second;
        QString t = QString::fromUtf8(s);
        // Bytes that are not valid UTF-8 give an empty text, and that empty result is cached for
        // those bytes too.
        if (t.contains(QChar::ReplacementCharacter))
            t.clear();
        // Only words pass through LowerCase1251 before caching; folders keep their text as read.
        if (lower)
            t = LowerCase1251(t);
        texts.emplace(std::string(key), t);
        return t;
    }

    struct TextHash {
        using is_transparent = void;
        // Hashes the bytes as a string_view for both std::string keys and looked-up views, so
        // equal bytes hash equally either way.
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::vector<Column> columns_;
    // One cache for folders and one for words, living as long as the reader, that is one
    // ReadJournal call.
    std::unordered_map<std::string, QString, TextHash, std::equal_to<>> texts_, words_;
};

// Whether `columns` hold every value a line of `kind` has: a line written
// in fewer would lose some, or not be read at all.
bool holdsLineOf(const QList<QByteArray>& columns, PlayKind kind)
{
    // A memory line fills the grid, clicks and record; a word line fills the word and both tile
    // counts instead.
    const std::initializer_list<Column> memory = {Date, Time, Game, Folder, Grid, Clicks, Seconds, NewRecord};
    const std::initializer_list<Column> word = {Date, Time, Game, Folder, Seconds, Word, TilesMoved, TilesTakenBack};
    for (Column needed : kind == PlayKind::Memory ? memory : word) {
        // Names compare as exact bytes, as in columnOf.
        if (!columns.contains(QByteArray(kColumnNames[needed])))
            return false;
    }
    return true;
}

// The columns of `line` when it is a header.
std::optional<QList<QByteArray>> headerColumns(QByteArrayView line)
{
    // The BOM and a trailing '\r' are stripped so a file's first line, or one ending in CR LF, is
    // matched like any other.
    if (line.startsWith(kJournalBom))
        line = line.sliced(3);
    if (line.endsWith('\r'))
        line.chop(1);
    std::vector<QByteArrayView> fields;
    std::deque<QByteArray> unquoted;
    if (line.isEmpty() || !splitCsv(line, fields, unquoted) || !isHeader(fields))
        return std::nullopt;
    QList<QByteArray> columns;
    for (QByteArrayView f : fields)
        columns.append(f.toByteArray());
    // The field texts are kept as bytes with their quotes removed, ready to pass to JournalLine as
    // columns.
    return columns;
}

// The columns of the last header among the whole lines of `tail`, the end
// of a file (its first line may be cut).
std::optional<QList<QByteArray>> lastHeaderIn(const QByteArray& tail)
{
    // Walks back one line at a time from the last '\n'; bytes after it, a line without its '\n',
    // are never looked at.
    qsizetype end = tail.lastIndexOf('\n');
    while (end > 0) {
        const qsizetype start = tail.lastIndexOf('\n', end - 1);
        // Text before the first '\n' may begin mid-line, so it is never read as a header: in
        // "ab\nH\nL\n" the lines L and H are tried, never ab.
        if (start < 0)
            break;  // the cut first line
        if (auto columns = headerColumns(QByteArrayView(tail).sliced(start + 1, end - start - 1)))
            return columns;
        end = start;
    }
    return std::nullopt;
}

}  // namespace

QList<QByteArray> JournalColumns()
{
    QList<QByteArray> c;
    for (const char* name : kColumnNames)
        c.append(QByteArray(name));
    return c;
}

QByteArray JournalHeader()
{
    // The BOM, the default column names joined by commas, and a line break.
    return QByteArray(kJournalBom) + JournalColumns().join(',') + '\n';
}

QByteArray JournalLine(const JournalEntry& e, const QList<QByteArray>& columns)
{
    const bool memory = e.kind == PlayKind::Memory;
    QByteArray line;
    // The columns give the order; a field the kind lacks, or an unknown column, stays empty but
    // keeps its comma, so each line has as many fields as the header it follows.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            line += ',';
        switch (columnOf(columns[i])) {
        case Date: line += e.day.toString(Qt::ISODate).toLatin1(); break;
        case Time:
            // 36245 seconds give 10:04:05.
            line += twoDigitBytes(e.secondOfDay / 3600) + ':' + twoDigitBytes(e.secondOfDay / 60 % 60) + ':' +
                    twoDigitBytes(e.secondOfDay % 60);
            break;
        case Game: line += memory ? kMemory : kWord; break;
        case Folder: line += csvField(e.folder); break;
        case Grid:
            if (memory)
                line += QByteArray::number(e.rows) + 'x' + QByteArray::number(e.cols);
            break;
        case Clicks:
            if (memory)
                line += QByteArray::number(e.clicks);
            break;
        case Seconds: line += QByteArray::number(e.seconds); break;
        case NewRecord:
            if (memory)
                line += e.newRecord ? kYes : kNo;
            break;
        case Word:
            if (!memory)
                line += csvField(LowerCase1251(e.word));
            break;
        case TilesMoved:
            if (!memory)
                line += QByteArray::number(e.tilesMoved);
            break;
        case TilesTakenBack:
            if (!memory)
                line += QByteArray::number(e.tilesTakenBack);
            break;
        default: break;
        }
    }
    return line + '\n';
}

JournalReading ReadJournal(const QByteArray& bytes)
{
    JournalReading r;
    LineReader reader;
    std::vector<QByteArrayView> fields;
    std::deque<QByteArray> unquoted;
    // At most one entry per line, so the count of '\n' bounds the reserve.
    r.entries.reserve(size_t(bytes.count('\n')));
    qsizetype start = bytes.startsWith(kJournalBom) ? 3 : 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool torn = end < 0;
        if (torn)
            end = n;
        QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        // Blank lines, only blanks or a '\r', are passed over without counting, even the last one
        // without its '\n'.
        if (line.trimmed().isEmpty())
            continue;
        // A line without its '\n' was cut by a kill or a power loss, even
        // when what is left of it would read.
        if (torn) {
            ++r.skipped;
            // Only the last line can lack a '\n', so reading ends here.
            break;
        }
        // A BOM is also dropped from the start of any later line, so it does not spoil that line's
        // first field.
        if (line.startsWith(kJournalBom))
            line = line.sliced(3);
        JournalEntry e;
        if (!splitCsv(line, fields, unquoted)) {
            ++r.skipped;
            continue;
        }
        // Header lines set the columns and count neither as entries nor as skipped.
        if (reader.takeHeader(fields))
            continue;
        if (reader.read(fields, &e))
            r.entries.push_back(std::move(e));
        else
            ++r.skipped;
    }
    return r;
}

JournalReading ReadJournalFile(const QString& path, qint64 limit)
{
    QFile file(path);
    // A journal that does not exist reads as empty with nothing skipped, while one that is not a
    // regular file or cannot be opened counts one skipped line.
    if (!file.exists())
        return {};
    // A journal is a regular file; anything else at the name is not read.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
        JournalReading r;
        r.skipped = 1;
        return r;
    }
    const qint64 size = file.size();
    if (size <= limit)
        return ReadJournal(file.readAll());
    // Over the limit: the header, then the last whole lines within it.
    QByteArray header = file.readLine(4096);
    if (!header.endsWith('\n') || !headerColumns(QByteArrayView(header).chopped(1)))
        header.clear();
    QByteArray tail;
    // The last limit bytes; a failed seek leaves the tail empty.
    if (file.seek(size - limit))
        tail = file.read(limit);
    // Drops the tail's possibly cut first line; with no '\n' in it, indexOf gives -1, firstWhole
    // 0, and the whole tail is kept.
    const qsizetype firstWhole = tail.indexOf('\n') + 1;
    header.append(QByteArrayView(tail).sliced(firstWhole));
    tail.clear();
    JournalReading r = ReadJournal(header);
    // The bytes before the first line kept: size 1500, limit 1000 and a tail whose first '\n' is
    // at 20 give 500 + 21 = 521.
    r.unreadBytes = size - limit + firstWhole;
    return r;
}

void AppendToJournal(const QString& path, const JournalEntry& entry)
{
    // When the file's first line is not a header, the line is written in the default columns.
    QList<QByteArray> columns = JournalColumns();
    QByteArray header;  // a full header before the line, when the file's lost a column
    if (auto first = headerColumns(FirstLineOf(path))) {
        columns = *first;
        // A later header is looked for only when the first one lacks a value this entry has.
        if (!holdsLineOf(columns, entry.kind)) {
            // The full header written after it is looked for near the end
            // only: when it lies further back, another one is written, a
            // line among a thousand or so, and the search stays short.
            const std::optional<QList<QByteArray>> last = lastHeaderIn(LastBytesOf(path, 64 * 1024));
            if (last && holdsLineOf(*last, entry.kind)) {
                columns = *last;
            } else {
                columns = JournalColumns();
                // Written without a BOM, unlike JournalHeader; on reading, the lines after it are
                // taken in the default columns.
                header = columns.join(',') + '\n';
            }
        }
    }
    // header stays empty unless a full header must come before this line.
    AppendLine(path, JournalHeader(), header + JournalLine(entry, columns));
}

QString UnreadLinesText(int count)
{
    if (count <= 0)
        return {};
    // Russian plural forms: 11 to 14 in the last two digits take строк, a last digit 1 строка, 2
    // to 4 строки, the rest строк; so 21 gives строка, 112 строк and 23 строки.
    const int tens = count % 100, ones = count % 10;
    if (tens >= 11 && tens <= 14)
        return QStringLiteral("%1 строк не прочитано").arg(count);
    if (ones == 1)
        return QStringLiteral("%1 строка не прочитана").arg(count);
    if (ones >= 2 && ones <= 4)
        return QStringLiteral("%1 строки не прочитаны").arg(count);
    return QStringLiteral("%1 строк не прочитано").arg(count);
}

QString UnreadText(int lines, bool oldestLeft)
{
    QString text = UnreadLinesText(lines);
    if (oldestLeft) {
        if (!text.isEmpty())
            text += QStringLiteral("; ");
        // The shift by 20 divides the limit by 1048576, dropping the remainder, to give whole
        // megabytes.
        text += QStringLiteral("журнал длиннее %1 МБ: самые старые игры не прочитаны").arg(kJournalReadLimit >> 20);
    }
    return text;
}

QString FolderKey(const QString& programFolder, const QString& gameFolder)
{
    // Both paths get forward slashes and lose trailing slashes and dot parts before comparing;
    // backslashes in the game folder are replaced on every system.
    const QString program = QDir::cleanPath(QDir::fromNativeSeparators(programFolder));
    const QString game = QDir::cleanPath(QString(gameFolder).replace(u'\\', u'/'));
    // The prefix match ignores case, and a '/' must follow it: with the program at /p, /p/a gives
    // a, while /pa is not inside and stays whole.
    if (game.size() > program.size() + 1 && game.startsWith(program, Qt::CaseInsensitive) &&
        game[program.size()] == u'/')
        return game.mid(program.size() + 1);
    // A game folder outside the program folder, or equal to it, is returned as its whole cleaned
    // path.
    return game;
}

}  // namespace zk
