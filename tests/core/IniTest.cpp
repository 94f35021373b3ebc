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
    EXPECT_EQ(get("utf8.ini"), cp("[SETTINGS]\nСлово=Ёлка\nA=1\nB=2\r\n"));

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
    EXPECT_EQ(get("sys.ini"), cp("[SETTINGS]\r\nA = 1\r\nСлово=ёж\nB=\r\n"));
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
