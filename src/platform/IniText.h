// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of an INI file, with no file behind it: how its bytes are coded,
// an index of its keys for reads, and the new bytes after a write. IniFile
// (platform/Ini.h) puts these on disk; its rules on names, sections and
// codings are the rules of this layer.
#include "platform/Ini.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zk::initext {

// How the bytes of a file are read: UTF-16 after its byte-order mark (either
// order), UTF-8 after a byte-order mark, UTF-8 when they are valid UTF-8 with
// some non-ASCII text, Windows-1251 otherwise.
struct TextCoding {
    IniCoding coding = IniCoding::Windows1251;
    qsizetype skip = 0;  // the mark
    bool utf8() const { return coding == IniCoding::Utf8; }
    bool utf16() const { return coding == IniCoding::Utf16Le || coding == IniCoding::Utf16Be; }
};

TextCoding codingOf(const QByteArray& bytes);

// Blanks around names and values are no part of them; a ^Z, the old
// end-of-file mark, is one of them.
bool isBlank(QChar c);
QString trimBlanks(const QString& text);

// `text` with its line breaks made blanks: a break inside a name or a value
// would split it into two lines.
QString oneLine(const QString& text);

// An index of a file for reads: the section of each key line and the hash of
// its folded name, pointing back into the text, which is kept. A read finds
// its candidates by hash and confirms the name on the line itself, so a file
// of half a million keys costs its size plus 24 bytes a key, and one pass.
// A UTF-16 file is indexed in a UTF-8 copy of its text.
class ParsedIni {
public:
    explicit ParsedIni(QByteArray bytes);

    // The value of the first line of `key` in the first section `section`.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // The file as read.
    const QByteArray& bytes() const { return bytes_; }

private:
    struct KeyRef {
        quint64 hash;
        int section;
        qsizetype line;
    };
    static bool keyOrder(const KeyRef& a, const KeyRef& b);
    int addSection(const QString& foldedName);
    QString lineAt(qsizetype start) const;

    QByteArray bytes_;
    QByteArray text_;  // the bytes indexed: `bytes_` itself, or its UTF-8 copy
    TextCoding coding_;  // of `text_`
    QHash<QString, int> sectionIds_;  // folded names, first header of each
    std::vector<KeyRef> keys_;
};

std::shared_ptr<const ParsedIni> parseIni(QByteArray bytes);

// A file's new content, in pieces to be written one after another, and the
// coding it is in.
struct NewText {
    QList<QByteArray> pieces;
    IniCoding coding = IniCoding::Windows1251;
};

// The file `bytes` after writing `values` (key, value) in order into the
// section `sectionName`: the first line of a key present is given its new
// value in place, unless it reads as that value already; keys not present
// are added together after the last line of the section that is not blank
// (the section is added at the end of the file when missing), each line
// ending as the line it follows. Everything else stays as it was. The
// pieces that stay as they were refer to `bytes` (which must outlive them)
// and are not copied. Nothing when every value is already in place: the
// file need not be written.
std::optional<NewText> withValues(const QByteArray& bytes, const QString& sectionName,
                                  const QList<std::pair<QString, QString>>& values);

}  // namespace zk::initext
