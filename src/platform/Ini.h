// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// INI text files with the semantics of the classic profile-string functions:
// - a read names section, key and default; an absent file, section or key
//   gives the default; section and key names match ignoring letter case;
// - a value is read without the blanks around it and without one pair of
//   matching quotes around it ("..." or '...'); a ^Z (the old end-of-file
//   mark) counts as a blank;
// - a line ends at CR LF, LF or a lone CR;
// - "[name]" opens a section named up to the line's last "]"; a line that
//   begins with "[" and has no "]" is passed over (it opens nothing and is
//   no key);
// - a write replaces the value of an existing key in place, or appends the
//   key at the end of its section, creating section and file when missing;
//   new lines end as the line they follow does (CR LF in a new file); every
//   other line stays as it was. A value that would lose its quotes at the
//   next read is written inside one more pair, so it reads back as written;
// - every read sees the file as it is on disk now, a change by another
//   program included. The parsed content of a file is kept for as long as its
//   size, times and inode stay the same, so that the many reads of one load
//   parse the file once, however large it is.
//
// Only regular files of at most 64 MB are read: a read of anything else at
// the name (a device, a pipe, a link to /dev/zero, a huge file) throws
// Failure("Unable to read <path>: <reason>") at once, and a write to it
// fails as below. A folder under the name reads as an absent file.
//
// Files are Windows-1251 text. A value that Windows-1251 cannot hold is never
// mangled: such a file is written as UTF-8 with a byte-order mark instead, and
// read back from it (a file without the mark that is valid UTF-8 with
// non-ASCII text is read as UTF-8 too, as a parent's editor may save it).
// A UTF-16 file with its byte-order mark (either byte order, as Notepad saves
// it) is read too; a write makes it Windows-1251 when all its text fits, and
// keeps it UTF-16 otherwise. A write tells when it changed the file's coding.
//
// A write that finds every value already in place leaves the file alone.
// Any other write replaces the whole file atomically (temporary file, then rename), so
// a crash during the write leaves the old file or the new one, never a damaged
// one. A write that fails throws Failure("Unable to write to <path>").
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace zk {

// How a settings file's text is stored.
enum class IniCoding { Windows1251, Utf8, Utf16Le, Utf16Be };

// A write that stored a file in another coding than it found it in.
struct CodingChange {
    IniCoding from, to;
};

// The status line's note of `change` to the file at `path`.
QString CodingChangeNote(const QString& path, const CodingChange& change);

// The whole number a value begins with, as the profile functions' integer
// read takes it: an optional sign and the decimal digits after it ("5" of
// "5 сек", "16" of "16.5", "-3" of "-3abc"), after any blanks. Stricter than
// those functions: a text that does not begin with a digit ("true", "abc",
// an empty one) or names a hexadecimal number ("0x10") gives nothing.
// `textAfter` tells whether anything but blanks follows the digits.
std::optional<QString> LeadingInteger(const QString& text, bool* textAfter = nullptr);

class IniFile {
public:
    // `path` is looked up ignoring letter case at each access; a new file is
    // created under the name as given.
    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    bool exists() const;

    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    // Each write returns the change of the file's coding it made, if any.
    std::optional<CodingChange> write(const QString& section, const QString& key, const QString& value);
    // The writes of `values` (key, value) in order, as one replacement of the
    // file: all of them land or, when the write fails, none.
    std::optional<CodingChange> write(const QString& section, const QList<std::pair<QString, QString>>& values);

private:
    QString path_;
};

namespace cp1251 {
// Decodes Windows-1251 bytes (every byte maps to a character).
QString decode(const QByteArray& bytes);
QString decode(const char* bytes, qsizetype count);
// True when every character of `text` has a Windows-1251 byte.
bool canEncode(const QString& text);
// Encodes; characters without a byte become '?'. Check canEncode first.
QByteArray encode(const QString& text);
}  // namespace cp1251

}  // namespace zk
