// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Ini.h"

#include "platform/Failure.h"
#include "platform/System.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>


using namespace zk;

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

class IniFixture : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    void put(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Every name in a folder, hidden ones included, in code-point order.
    QStringList entries(const QString& name = QString()) const
    {
        QStringList names = QDir(path(name)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.sort();
        return names;
    }
    QByteArray get(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Windows-1251 bytes of a text written here in UTF-8.
    static QByteArray cp(const char* utf8) { return cp1251::encode(QString::fromUtf8(utf8)); }

    QTemporaryDir dir;
};

TEST(Cp1251, MapsEveryByteBothWays)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1251::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_TRUE(cp1251::canEncode(text));
    EXPECT_EQ(cp1251::encode(text), all);

    EXPECT_EQ(cp1251::decode("\xC0\xFF\xA8\xB8\xB9\x88"), QString::fromUtf8("АяЁё№€"));
    EXPECT_EQ(cp1251::encode(QString::fromUtf8("Описание")), QByteArray("\xCE\xEF\xE8\xF1\xE0\xED\xE8\xE5"));
    EXPECT_FALSE(cp1251::canEncode(QString::fromUtf8("a中")));
    EXPECT_FALSE(cp1251::canEncode(QString::fromUtf8("ğ")));
    EXPECT_EQ(cp1251::encode(QString::fromUtf8("a中b😀c")), QByteArray("a?b?c"));
}

TEST_F(IniFixture, AbsentFileSectionOrKeyGivesDefault)
{
    put("sys.ini", cp("; Key=comment\r\n"
                      "Key=before any section\r\n"
                      "[Other]\r\nKey=other\r\n"
                      "[SETTINGS]\r\nSome=1\r\nEmpty=\r\n"));
    const struct {
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"nofile.ini", "SETTINGS", "Some", "dflt"},
        {"sys.ini", "Missing", "Some", "dflt"},
        {"sys.ini", "SETTINGS", "Key", "dflt"},  // only in another section, a comment, or outside
        {"sys.ini", "SETTINGS", "Some", "1"},
        {"sys.ini", "SETTINGS", "Empty", ""},    // present but empty is not absent
        {"sys.ini", "Other", "key", "other"},
        {"", "SETTINGS", "Some", "dflt"},        // the folder itself is no file
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniFile(path(c.file)).read(c.section, c.key, "dflt"), QString::fromUtf8(c.value))
            << c.file << " [" << c.section << "] " << c.key;
    EXPECT_TRUE(IniFile(path("SYS.INI")).exists());
    EXPECT_FALSE(IniFile(path("nofile.ini")).exists());
}

TEST_F(IniFixture, RewritesInPlaceKeepingEverythingElse)
{
    const char* before = "; Комментарий\r\n"
                         "[Other]\r\n"
                         "Описание=чужое\r\n"
                         "[settings]\r\n"
                         "Foo=bar\n"
                         "ОПИСАНИЕ = старое  \r\n"
                         "  Level = 3 \r\n"
                         "\r\n"
                         "[Tail]\r\n"
                         "X=y";
    put("sys.ini", cp(before));
    IniFile ini(path("sys.ini"));

    EXPECT_EQ(ini.read("SETTINGS", "описание", ""), QString::fromUtf8("старое"));
    EXPECT_EQ(ini.read("Settings", " LEVEL ", ""), QStringLiteral("3"));

    ini.write("SETTINGS", "описание", QString::fromUtf8("Новое"));
    const QByteArray bytes = get("sys.ini");
    EXPECT_EQ(bytes, cp("; Комментарий\r\n"
                        "[Other]\r\n"
                        "Описание=чужое\r\n"
                        "[settings]\r\n"
                        "Foo=bar\n"
                        "ОПИСАНИЕ = Новое\r\n"
                        "  Level = 3 \r\n"
                        "\r\n"
                        "[Tail]\r\n"
                        "X=y"));
    EXPECT_TRUE(bytes.contains("\xCE\xEF\xE8\xF1\xE0\xED\xE8\xE5"));  // "Описание" as Windows-1251
    EXPECT_EQ(ini.read("settings", "Описание", ""), QString::fromUtf8("Новое"));
    EXPECT_EQ(ini.read("Other", "Описание", ""), QString::fromUtf8("чужое"));
}

TEST_F(IniFixture, AppendsKeysSectionsAndFiles)
{
    put("sys.ini", cp("[SETTINGS]\r\nA=1\r\n\r\n[Tail]\r\nX=y"));
    IniFile ini(path("sys.ini"));
    ini.write("settings", "B", "2");  // after the last non-blank line of its section
    ini.write("New", "C", "3");       // a new section at the end; the last line gets its break
    ini.write("tail", "D", "4");
    EXPECT_EQ(get("sys.ini"), QByteArray("[SETTINGS]\r\nA=1\r\nB=2\r\n\r\n[Tail]\r\nX=y\r\nD=4\r\n"
                                         "[New]\r\nC=3\r\n"));

    IniFile fresh(path("fresh.ini"));
    fresh.write("SETTINGS", "Key", QString::fromUtf8("значение"));
    EXPECT_EQ(get("fresh.ini"), cp("[SETTINGS]\r\nKey=значение\r\n"));
}

TEST_F(IniFixture, FindsFileAndFolderIgnoringCase)
{
    put("Звери/SYS.INI", "[SETTINGS]\r\nA=1\r\n");
    IniFile ini(path("звери/sys.ini"));
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(ini.read("SETTINGS", "A", ""), QStringLiteral("1"));
    ini.write("SETTINGS", "A", "2");
    EXPECT_EQ(get("Звери/SYS.INI"), QByteArray("[SETTINGS]\r\nA=2\r\n"));

    IniFile created(path("ЗВЕРИ\\sys4x4.ini"));  // a new file keeps its name, in the existing folder
    created.write("SETTINGS", "B", "1");
    EXPECT_EQ(entries("Звери"), QStringList({"SYS.INI", "sys4x4.ini"}));
    EXPECT_EQ(entries(), QStringList({"Звери"}));
}

TEST_F(IniFixture, KeepsTextOutsideWindows1251AsUtf8)
{
    put("sys.ini", cp("; Ёжик\r\n[SETTINGS]\r\nA=1\r\n"));
    IniFile ini(path("sys.ini"));
    for (const char* value : {"中", "Doğan", "😀 и ё"}) {
        ini.write("SETTINGS", "Word", QString::fromUtf8(value));
        const QByteArray bytes = get("sys.ini");
        EXPECT_TRUE(bytes.startsWith(kBom)) << value;
        EXPECT_EQ(bytes.mid(3), QByteArray("; Ёжик\r\n[SETTINGS]\r\nA=1\r\nWord=") + value + "\r\n");
        EXPECT_EQ(ini.read("SETTINGS", "Word", ""), QString::fromUtf8(value));
        EXPECT_EQ(ini.read("SETTINGS", "A", ""), QStringLiteral("1"));
    }
    // Once everything fits again, the file goes back to Windows-1251.
    ini.write("SETTINGS", "Word", QString::fromUtf8("ёж"));
    EXPECT_EQ(get("sys.ini"), cp("; Ёжик\r\n[SETTINGS]\r\nA=1\r\nWord=ёж\r\n"));
}

TEST_F(IniFixture, ReadsUtf8WithoutMarkAndLfLines)
{
    put("utf8.ini", QByteArray("[SETTINGS]\nСлово=Ёлка\nA=1\n"));
    IniFile ini(path("utf8.ini"));
    EXPECT_EQ(ini.read("settings", "слово", ""), QString::fromUtf8("Ёлка"));
    ini.write("SETTINGS", "B", "2");
    EXPECT_EQ(get("utf8.ini"), cp("[SETTINGS]\nСлово=Ёлка\nA=1\nB=2\n"));

    // Bytes that are not valid UTF-8 are read as Windows-1251.
    put("mixed.ini", QByteArray("[SETTINGS]\r\nA=\xC0\xC1\r\n"));
    EXPECT_EQ(IniFile(path("mixed.ini")).read("SETTINGS", "A", ""), QString::fromUtf8("АБ"));
}

TEST_F(IniFixture, FailedWriteThrowsAndLeavesFilesAlone)
{
    put("plain.txt", "not a folder");
    put("Sub/keep.txt", "keep");
    for (const QString& target : {path("plain.txt/sys.ini"), path("missing/sys.ini"), path("sub")}) {
        try {
            IniFile(target).write("SETTINGS", "A", "1");
            ADD_FAILURE() << "no failure for " << target.toStdString();
        } catch (const Failure& f) {
            EXPECT_EQ(f.message(), QStringLiteral("Unable to write to ") + target);
        }
    }
    EXPECT_EQ(get("plain.txt"), QByteArray("not a folder"));
    EXPECT_TRUE(QFileInfo(path("Sub")).isDir());
    EXPECT_EQ(entries(), QStringList({"Sub", "plain.txt"}));
}

// Reads failing with their reason; `bad` is given as the path shown.
QString readFailure(const QString& bad)
{
    try {
        IniFile(bad).read("SETTINGS", "A", "");
    } catch (const Failure& f) {
        return f.message();
    }
    return "<no failure>";
}


// Parsed content is kept between reads; a change on disk of any kind must
// still be seen by the next read.
TEST_F(IniFixture, AChangeByAnotherProgramIsSeenAtTheNextRead)
{
    const QByteArray filler(300 * 1024, ';');  // a file large enough to be kept on its stamp alone
    for (const QByteArray& pad : {QByteArray(), filler}) {
        put("sys.ini", "[SETTINGS]\r\nA=1\r\n" + pad);
        const IniFile ini(path("sys.ini"));
        EXPECT_EQ(ini.read("SETTINGS", "A", ""), "1");
        // Rewritten in place at once, same size: the time stamps tell.
        put("sys.ini", "[SETTINGS]\r\nA=2\r\n" + pad);
        EXPECT_EQ(ini.read("settings", "a", ""), "2");
        // Replaced by another file of the same size and time.
        const QString other = path("other.ini");
        QFile o(other);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write("[SETTINGS]\r\nA=3\r\n" + pad);
        o.flush();
        ASSERT_TRUE(o.setFileTime(QFileInfo(path("sys.ini")).lastModified(), QFileDevice::FileModificationTime));
        o.close();
        ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path("sys.ini")).constData()), 0);
        EXPECT_EQ(ini.read("SETTINGS", "A", ""), "3");
        IniFile(path("sys.ini")).write("SETTINGS", "A", "4");
        EXPECT_EQ(ini.read("SETTINGS", "A", ""), "4");
        QFile::remove(path("sys.ini"));
        EXPECT_EQ(ini.read("SETTINGS", "A", "gone"), "gone");
    }
}

TEST_F(IniFixture, FirstSectionAndFirstKeyOfANameWinAsBefore)
{
    put("sys.ini", "A=0\r\n[settings]\r\na=1\r\nA=2\r\n[Other]\r\nA=3\r\n[SETTINGS]\r\nB=4\r\n;C=5\r\n[ SETTINGS ]\r\n");
    const IniFile ini(path("sys.ini"));
    EXPECT_EQ(ini.read("SETTINGS", "A", "-"), "1");
    EXPECT_EQ(ini.read("SETTINGS", "B", "-"), "-");  // in a later section of the same name
    EXPECT_EQ(ini.read("SETTINGS", ";C", "-"), "-");
    EXPECT_EQ(ini.read(" other ", " a ", "-"), "3");
}

// Found while stating the INI fuzz target's property: Windows-1251 bytes that form valid UTF-8
// were read back as UTF-8.
TEST_F(IniFixture, AValueWhoseWindows1251BytesLookLikeUtf8ReadsBackUnchanged)
{
    for (const char* text : {"Рї", "п»ї", "РђР±"}) {
        const QString value = QString::fromUtf8(text);
        QFile::remove(path("sys.ini"));
        IniFile(path("sys.ini")).write("SETTINGS", "A", value);
        EXPECT_EQ(IniFile(path("sys.ini")).read("SETTINGS", "A", ""), value) << text;
    }
}

TEST_F(IniFixture, AFileBeyondTheBoundIsRefusedUnreadAndAFolderReadsAsNone)
{
    // A sparse file beyond the bound costs no reading either.
    QFile huge(path("huge.ini"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(65ll * 1024 * 1024));
    huge.close();
    EXPECT_EQ(readFailure(path("huge.ini")), "Unable to read " + path("huge.ini") + ": larger than 64 MB");

    // A folder under the name reads as no file, as before.
    QDir().mkpath(path("dir.ini"));
    EXPECT_EQ(IniFile(path("dir.ini")).read("SETTINGS", "A", "default"), "default");
}

// A settings file of tens of megabytes is written again only when a value
// changes, and a write of what is already there touches nothing.
TEST_F(IniFixture, AWriteOfValuesAlreadyInPlaceLeavesTheFileAlone)
{
    const QByteArray before = cp("[SETTINGS]\r\nA = 1\r\nСлово=ёж\n");
    put("sys.ini", before);
    QFile f(path("sys.ini"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    f.close();
    const std::optional<os::FileStamp> st = os::StampOfRegularFile(path("sys.ini"));
    ASSERT_TRUE(st);

    IniFile ini(path("sys.ini"));
    ini.write("settings", {{"a", "1"}, {"слово", QString::fromUtf8("ёж")}});
    const std::optional<os::FileStamp> after = os::StampOfRegularFile(path("sys.ini"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->file, st->file);
    EXPECT_EQ(QFileInfo(path("sys.ini")).lastModified(), old);
    EXPECT_EQ(get("sys.ini"), before);

    ini.write("settings", {{"a", "1"}, {"B", ""}});
    EXPECT_EQ(get("sys.ini"), cp("[SETTINGS]\r\nA = 1\r\nСлово=ёж\nB=\n"));  // ends as the line before
}

// Found by the INI fuzz target: a value that begins with a blank gained one
// more blank in the file at every write of it, the blanks after "=" being kept.
TEST_F(IniFixture, AValueBeginningWithBlanksIsWrittenTheSameEveryTime)
{
    IniFile ini(path("sys.ini"));
    for (int i = 0; i < 3; ++i) {
        ini.write("SETTINGS", {{"A", "  x y "}, {"B", " "}});
        EXPECT_EQ(get("sys.ini"), "[SETTINGS]\r\nA=x y \r\nB=\r\n") << i;
        EXPECT_EQ(ini.read("SETTINGS", "A", "-"), "x y");
    }
}

// Found by the INI fuzz target: a byte-order mark at the start of a line
// inside a UTF-8 file was dropped by the reader but kept by the writer, so a
// line "<mark>[Other]" was a section for one and plain text for the other,
// and a value written after it read back empty.
TEST_F(IniFixture, AByteOrderMarkStartingALineInsideTheFileIsTheSameCharacterToReaderAndWriter)
{
    put("sys.ini", "[settings]\n" + kBom + "[Other]\n");
    IniFile(path("sys.ini")).write("SETTINGS", "K", QString::fromUtf8("\xF0\x9F\x98\x80"));
    const IniFile ini(path("sys.ini"));
    EXPECT_EQ(ini.read("settings", "k", "-"), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(ini.read("Other", "k", "-"), "-");
}

// UTF-16 text with its byte-order mark, from text written here in UTF-8.
QByteArray utf16(IniCoding order, const char* utf8)
{
    const bool little = order == IniCoding::Utf16Le;
    QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : QString::fromUtf8(utf8)) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        bytes.append(little ? lo : hi).append(little ? hi : lo);
    }
    return bytes;
}

QByteArray le(const char* utf8) { return utf16(IniCoding::Utf16Le, utf8); }
QByteArray be(const char* utf8) { return utf16(IniCoding::Utf16Be, utf8); }

// Files as the older program, Windows' own functions and Notepad leave them.
// Each case reads some keys, then writes one key, reads it back and compares
// the whole file with what is expected.
TEST_F(IniFixture, FilesInTheFormsWindowsReadsReadAndWriteAsWindowsReadsThem)
{
    struct Read {
        const char* section;
        const char* key;
        const char* value;  // nullptr: absent
    };
    const struct {
        const char* what;
        QByteArray file;
        std::vector<Read> reads;
        const char* section;  // the write
        const char* key;
        const char* value;
        QByteArray after;  // the whole file after the write
        std::optional<IniCoding> codingBefore;  // when the write changes the coding
    } cases[] = {
        {"one pair of matching quotes goes",
         cp("[SETTINGS]\r\nDescription=\"Мои игрушки\"\r\nDivineWord=\"1\"\r\nA='x'\r\nB=\"x'\r\nC= \" a \" \r\nD=\"\r\n"),
         {{"SETTINGS", "Description", "Мои игрушки"}, {"SETTINGS", "DivineWord", "1"}, {"SETTINGS", "A", "x"},
          {"SETTINGS", "B", "\"x'"}, {"SETTINGS", "C", " a "}, {"SETTINGS", "D", "\""}},
         "SETTINGS", "E", "\"в кавычках\"",
         cp("[SETTINGS]\r\nDescription=\"Мои игрушки\"\r\nDivineWord=\"1\"\r\nA='x'\r\nB=\"x'\r\nC= \" a \" \r\nD=\"\r\n"
            "E=\"\"в кавычках\"\"\r\n"), {}},
        {"a value read as it is written stays as it is",
         cp("[SETTINGS]\r\nDivineWord=\"1\"\r\nA=2\r\n"), {}, "SETTINGS", "DivineWord", "1",
         cp("[SETTINGS]\r\nDivineWord=\"1\"\r\nA=2\r\n"), {}},
        {"a quoted value written in place keeps its quotes",
         cp("[SETTINGS]\r\nA='x'\r\n"), {}, "SETTINGS", "A", "'y'", cp("[SETTINGS]\r\nA=''y''\r\n"), {}},
        {"lone CRs end lines", QByteArray("[SETTINGS]\rA=1\rB=2\r"),
         {{"SETTINGS", "A", "1"}, {"SETTINGS", "B", "2"}}, "SETTINGS", "C", "3",
         QByteArray("[SETTINGS]\rA=1\rB=2\rC=3\r"), {}},
        {"a lone CR in a CR LF file", QByteArray("[SETTINGS]\r\nB=2\rC=3\r\n[Other]\r\nX=1\r\n"),
         {{"SETTINGS", "B", "2"}, {"SETTINGS", "C", "3"}, {"Other", "X", "1"}}, "SETTINGS", "D", "4",
         QByteArray("[SETTINGS]\r\nB=2\rC=3\r\nD=4\r\n[Other]\r\nX=1\r\n"), {}},
        {"a section after a lone CR", QByteArray("[SETTINGS]\r\nB=2\r[Other]\r\nX=1\r\n"),
         {{"SETTINGS", "B", "2"}, {"Other", "X", "1"}, {"SETTINGS", "X", nullptr}}, "SETTINGS", "D", "4",
         QByteArray("[SETTINGS]\r\nB=2\rD=4\r[Other]\r\nX=1\r\n"), {}},
        {"a CR file whose last line has no break", QByteArray("[SETTINGS]\rA=1"), {{"SETTINGS", "A", "1"}},
         "New", "B", "2", QByteArray("[SETTINGS]\rA=1\r[New]\rB=2\r"), {}},
        {"LF lines", QByteArray("[SETTINGS]\nA=1\n\n[Other]\nX=1"), {{"Other", "X", "1"}}, "SETTINGS", "B", "2",
         QByteArray("[SETTINGS]\nA=1\nB=2\n\n[Other]\nX=1"), {}},
        {"UTF-16 LE that Windows-1251 holds",
         le("[SETTINGS]\r\nDescription=Ёлка\r\nA=1\r\n"), {{"settings", "description", "Ёлка"}}, "SETTINGS", "A", "2",
         cp("[SETTINGS]\r\nDescription=Ёлка\r\nA=2\r\n"), IniCoding::Utf16Le},
        {"UTF-16 BE that Windows-1251 holds", be("[SETTINGS]\r\nA=1\r\n"), {{"SETTINGS", "A", "1"}}, "SETTINGS",
         "B", "Ёж", cp("[SETTINGS]\r\nA=1\r\nB=Ёж\r\n"), IniCoding::Utf16Be},
        {"UTF-16 that Windows-1251 cannot hold", le("[SETTINGS]\r\nName=Doğan\r\n"),
         {{"SETTINGS", "Name", "Doğan"}}, "SETTINGS", "A", "1", le("[SETTINGS]\r\nName=Doğan\r\nA=1\r\n"), {}},
        {"UTF-16 BE given a value Windows-1251 cannot hold", be("[SETTINGS]\nA=1\n"), {}, "SETTINGS", "A", "中",
         be("[SETTINGS]\nA=中\n"), {}},
        {"a UTF-16 file with an odd last byte", le("[SETTINGS]\r\nA=1\r\n") + "x", {{"SETTINGS", "A", "1"}},
         "SETTINGS", "A", "2", QByteArray("[SETTINGS]\r\nA=2\r\n"), IniCoding::Utf16Le},
        {"a \"[\" line without \"]\" is passed over",
         QByteArray("[SETTINGS]\r\nA=1\r\n[notsection\r\nB=2\r\n[x=3\r\n[Other]\r\nC=3\r\n"),
         {{"SETTINGS", "B", "2"}, {"notsection", "B", nullptr}, {"SETTINGS", "[x", nullptr}}, "SETTINGS", "D", "4",
         QByteArray("[SETTINGS]\r\nA=1\r\n[notsection\r\nB=2\r\n[x=3\r\nD=4\r\n[Other]\r\nC=3\r\n"), {}},
        {"a header is named up to its last \"]\"", QByteArray("[a]b] ; note\r\nK=v\r\n[c] ]\r\nK=w\r\n"),
         {{"a]b", "K", "v"}, {"a", "K", nullptr}, {"c]", "K", "w"}}, "a]b", "L", "x",
         QByteArray("[a]b] ; note\r\nK=v\r\nL=x\r\n[c] ]\r\nK=w\r\n"), {}},
        {"a section named with \"]\" is added so", QByteArray("[SETTINGS]\r\n"), {}, "a]b", "K", "v",
         QByteArray("[SETTINGS]\r\n[a]b]\r\nK=v\r\n"), {}},
        {"a ^Z after the last value", QByteArray("[SETTINGS]\r\nA=5\x1A"), {{"SETTINGS", "A", "5"}}, "SETTINGS",
         "B", "6", QByteArray("[SETTINGS]\r\nA=5\x1A\r\nB=6\r\n"), {}},
        {"a ^Z on a line of its own", QByteArray("[SETTINGS]\r\nA=5\r\n\x1A"), {{"SETTINGS", "A", "5"}},
         "SETTINGS", "A", "6", QByteArray("[SETTINGS]\r\nA=6\r\n\x1A"), {}},
        {"a ^Z after the last line's break", QByteArray("[SETTINGS]\r\nA=5\r\n\x1A"), {}, "SETTINGS", "B", "6",
         QByteArray("[SETTINGS]\r\nA=5\r\nB=6\r\n\x1A"), {}},
        {"a number with a word after it is read as written",
         cp("[SETTINGS]\r\nShowCellFirstSec=5 сек\r\nMenuOFF=1 ; включил\r\nLenColorLine=16.5\r\n"),
         {{"SETTINGS", "ShowCellFirstSec", "5 сек"}, {"SETTINGS", "MenuOFF", "1 ; включил"}},
         "SETTINGS", "ShowCellFirstSec", "5",
         cp("[SETTINGS]\r\nShowCellFirstSec=5\r\nMenuOFF=1 ; включил\r\nLenColorLine=16.5\r\n"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put("sys.ini", c.file);
        IniFile ini(path("sys.ini"));
        for (const Read& r : c.reads)
            EXPECT_EQ(ini.read(r.section, r.key, "<absent>"), r.value ? QString::fromUtf8(r.value) : "<absent>")
                << "[" << r.section << "] " << r.key;
        const std::optional<CodingChange> change = ini.write(c.section, c.key, QString::fromUtf8(c.value));
        EXPECT_EQ(ini.read(c.section, c.key, "<absent>"), QString::fromUtf8(c.value));
        EXPECT_EQ(get("sys.ini"), c.after);
        EXPECT_EQ(change.has_value(), c.codingBefore.has_value());
        if (change && c.codingBefore) {
            EXPECT_EQ(change->from, *c.codingBefore);
            EXPECT_EQ(change->to, IniCoding::Windows1251);
        }
        // What the write left reads the same again, and writing it again changes nothing.
        for (const Read& r : c.reads) {
            if (QString::fromLatin1(r.key) != QString::fromLatin1(c.key)) {
                EXPECT_EQ(ini.read(r.section, r.key, "<absent>"), r.value ? QString::fromUtf8(r.value) : "<absent>")
                    << "after the write: [" << r.section << "] " << r.key;
            }
        }
        EXPECT_FALSE(ini.write(c.section, c.key, QString::fromUtf8(c.value)));
        EXPECT_EQ(get("sys.ini"), c.after);
    }
}

// The integer read takes the number a value begins with, as Windows' does,
// but reads no hexadecimal and no text that begins without a digit.
TEST(LeadingInteger, TakesTheSignAndDigitsAValueBeginsWith)
{
    const struct {
        const char* text;
        const char* number;  // nullptr: none
        bool textAfter;
    } cases[] = {
        {"5", "5", false},         {" -12 ", "-12", false}, {"+7", "+7", false},
        {"5 сек", "5", true},      {"1 ; включил", "1", true}, {"700ms", "700", true},
        {"16.5", "16", true},      {"-3abc", "-3", true},    {"5\x1A", "5", false},
        {"99999999999", "99999999999", false},
        {"", nullptr, false},      {"true", nullptr, false}, {"yes", nullptr, false},
        {"abc", nullptr, false},   {"0x10", nullptr, false}, {"0X1f", nullptr, false},
        {"-0x10", nullptr, false}, {"- 5", nullptr, false},  {"$10", nullptr, false},
        {"пусто", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool textAfter = !c.textAfter;
        const std::optional<QString> number = LeadingInteger(QString::fromUtf8(c.text), &textAfter);
        ASSERT_EQ(number.has_value(), c.number != nullptr);
        if (number) {
            EXPECT_EQ(*number, QString::fromUtf8(c.number));
            EXPECT_EQ(textAfter, c.textAfter);
        }
    }
}

// Found by the torn-write test: a write killed before its rename left its
// temporary file behind, and every such kill added one.
TEST_F(IniFixture, AWriteRemovesTemporariesThatAKilledWriteLeftBehind)
{
    put("sys.ini", "[SETTINGS]\r\nA=1\r\n");
    for (const char* name : {"sys.ini.Ab12Cd", "sys.ini.fresh1", "sys.ini.bak", "sys.ini.ab-12c", "other.ini.Ab12Cd"})
        put(name, "x");
    for (const char* name : {"sys.ini.Ab12Cd", "sys.ini.bak", "sys.ini.ab-12c", "other.ini.Ab12Cd"}) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    IniFile(path("sys.ini")).write("SETTINGS", "A", "2");
    EXPECT_EQ(entries(), QStringList({"other.ini.Ab12Cd", "sys.ini", "sys.ini.ab-12c", "sys.ini.bak", "sys.ini.fresh1"}));
}

}  // namespace
