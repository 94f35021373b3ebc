// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/GridSize.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

using namespace zk;

namespace {

constexpr auto P = KeyGroup::Program;
constexpr auto F = KeyGroup::Folder;
constexpr auto G = KeyGroup::Grid;

TEST(KeyTable, EachRowStandsAtItsKeysPlace)
{
    // The 45 keys are the 5 Program, 22 Folder and 18 Grid keys counted in
    // GroupsAreContiguousRunsOf5And22And18. Because each row's key equals its index, DefOf can
    // return the row for a key by indexing, and the address check proves it returns that very row,
    // not a copy.
    ASSERT_EQ(AllKeys().size(), 45u);
    for (size_t i = 0; i < AllKeys().size(); ++i) {
        const KeyDef& def = AllKeys()[i];
        SCOPED_TRACE(def.name);
        EXPECT_EQ(def.key, static_cast<Key>(i));
        EXPECT_EQ(&DefOf(static_cast<Key>(i)), &def);
    }
}

// The settings file as saving the defaults writes it, byte for byte: every
// key's stored name, its place in the file and its default. A change to the
// key table that changes the file shows here; the file is what other copies,
// older versions and parents' editors read.
TEST(KeyTable, SavingTheDefaultsWritesTheGoldenSettingsFile)
{
    // The temporary folder and everything saved into it are removed when the test ends. The common
    // folder is created first so that SaveSettings has somewhere to write.
    QTemporaryDir dir;
    Settings settings;
    FolderState folders = FolderState::startingIn(dir.path());
    ASSERT_TRUE(QDir().mkpath(folders.CommonFolder()));
    HistoryList history;
    SettingsHost host;
    SettingsStore store(settings, folders, history, host);
    store.SaveSettings();
    // The golden file is read from the test data folder. Any reordering, renaming or new default
    // in the key table makes this byte comparison fail until that file is updated as well.
    QFile saved(folders.FolderSettingsFile()), golden(QStringLiteral(ZK_TEST_DATA "/golden-sys.ini"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), golden.readAll());
}

// KeysOf returns one unbroken run of the table per group. Checking the run's size, its first and
// last names and every member's group catches a key that has been inserted, moved or given the
// wrong group.
TEST(KeyTable, GroupsAreContiguousRunsOf5And22And18)
{
    const struct {
        KeyGroup group;
        size_t size;
        const char* first;
        const char* last;
    } groups[] = {
        {P, 5, "MenuOFF", "VoiceNewNames"},
        {F, 22, "SaveSettingsFolder", "CellTabl"},
        {G, 18, "NoProportional", "Compliment"},
    };
    for (const auto& g : groups) {
        const auto keys = KeysOf(g.group);
        ASSERT_EQ(keys.size(), g.size) << g.first;
        EXPECT_STREQ(keys.front().name, g.first);
        EXPECT_STREQ(keys.back().name, g.last);
        for (const KeyDef& def : keys)
            EXPECT_EQ(def.group, g.group) << def.name;
    }
}

// Before any file is loaded every field holds its if-absent value, except
// UnLockAll, which starts on but is off after a file that lacks it.
TEST(KeyTable, InitialValuesDifferFromIfAbsentForUnLockAllOnly)
{
    const Settings initial;
    for (const KeyDef& def : AllKeys()) {
        const QString stored = StoredText(initial, def.key);
        // For UnLockAll, a fresh Settings stores "1" while its if-absent text is "0". Every other
        // key must store exactly its if-absent text.
        if (def.key == Key::UnLockAll) {
            EXPECT_EQ(stored, QStringLiteral("1"));
            EXPECT_STREQ(def.ifAbsent, "0");
        } else {
            EXPECT_EQ(stored, QString::fromUtf8(def.ifAbsent)) << def.name;
        }
    }
}

TEST(KeyTable, StoredTextOfEachKind)
{
    Settings s;
    // Each kind is stored in its own way. An enum is stored as its number (NoSound gives "2",
    // VoiceOpening gives "1"). CellTabl 17 is stored as the text of row 17 of GridSizes, "10 X
    // 12". Booleans become "1" or "0", and free text is kept as given, Cyrillic included.
    s.SoundCell = SoundCellMode::NoSound;
    s.CellTabl = 17;
    s.Description = QString::fromUtf8("Лесные звери");
    s.NoNearCell = true;
    s.ShowProgress = false;
    EXPECT_EQ(StoredText(s, Key::SoundCell), QStringLiteral("2"));
    EXPECT_EQ(StoredText(s, Key::CellTabl), QStringLiteral("10 X 12"));
    EXPECT_EQ(StoredText(s, Key::Description), QString::fromUtf8("Лесные звери"));
    EXPECT_EQ(StoredText(s, Key::NoNearCell), QStringLiteral("1"));
    EXPECT_EQ(StoredText(s, Key::ShowProgress), QStringLiteral("0"));
    s.SoundCell = SoundCellMode::VoiceOpening;
    EXPECT_EQ(StoredText(s, Key::SoundCell), QStringLiteral("1"));
}

// Empty or below-minimum text becomes the minimum. Text above the maximum becomes a per-key value,
// which is not always the maximum: ShowCellFirstSec 3601 gives 10, but DivineWordSizeWordCol 13
// gives 12. Non-numeric text is left alone. Numbers compare by value, not by length, so twenty
// digits of 7 stay, while "12345678901234567890" counts as above.
TEST(RangeCorrected, ReplacesEmptyBelowAndAboveAndKeepsTheRest)
{
    const struct {
        Key key;
        const char* text;
        const char* corrected;
    } cases[] = {
        {Key::ShowCellFirstSec, "", "0"},
        {Key::ShowCellFirstSec, "-1", "0"},
        {Key::ShowCellFirstSec, "0", "0"},
        {Key::ShowCellFirstSec, "3600", "3600"},
        {Key::ShowCellFirstSec, "3601", "10"},
        {Key::ShowCellFirstSec, "abc", "abc"},
        {Key::ShowCellFirstSec, "12a", "12a"},
        {Key::ShowCellFirstSec, "99999999999", "10"},  // too long for an int: still above
        {Key::ShowCellFirstSec, "-99999999999", "0"},
        {Key::Show2OpenCellMillesec, "", "0"},
        {Key::Show2OpenCellMillesec, "-7", "0"},
        {Key::Show2OpenCellMillesec, "99999", "99999"},
        {Key::Show2OpenCellMillesec, "100000", "500"},
        {Key::DivineWordSizeWordCol, "", "3"},
        {Key::DivineWordSizeWordCol, "2", "3"},
        {Key::DivineWordSizeWordCol, "3", "3"},
        {Key::DivineWordSizeWordCol, "12", "12"},
        {Key::DivineWordSizeWordCol, "13", "12"},
        {Key::DivineWordSizeWordCol, "x1", "x1"},
        {Key::DivineWordDopWordCol, "", "1"},
        {Key::DivineWordDopWordCol, "0", "1"},
        {Key::DivineWordDopWordCol, "34", "34"},
        {Key::DivineWordDopWordCol, "35", "34"},
        {Key::DivineWordDopWordCol, "1000", "34"},
        {Key::DivineWordDopWordCol, "00000000000000000007", "00000000000000000007"},
        {Key::DivineWordDopWordCol, "12345678901234567890", "34"},
        // Keys without a range come back as given.
        {Key::LenColorLine, "", ""},
        {Key::LenColorLine, "100000", "100000"},
        {Key::Description, "-5", "-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RangeCorrected(c.key, QString::fromUtf8(c.text)), QString::fromUtf8(c.corrected))
            << DefOf(c.key).name << " '" << c.text << "'";
}

// The games read numbers through NumberOf: a text no load would keep (typed
// in before the boxes took digits only, or set by hand) counts as the key's
// default and never stops a turn or a start.
TEST(NumberOf, ATextTheGameCannotUseCountsAsTheDefault)
{
    // NumberOf applies the same range correction as a load ("" gives 0, "13" gives 12). It falls
    // back to the key's default for text it cannot use. LenColorLine has no range, yet "-5", "abc"
    // and 2147483647 all give 16, while "0" gives 0.
    const struct {
        Key key;
        const char* text;
        int value;
    } cases[] = {
        {Key::ShowCellFirstSec, "30", 30},      {Key::ShowCellFirstSec, "abc", 10},
        {Key::ShowCellFirstSec, "", 0},         {Key::Show2OpenCellMillesec, "abc", 500},
        {Key::Show2OpenCellMillesec, "250", 250}, {Key::DivineWordSizeWordCol, "abc", 3},
        {Key::DivineWordSizeWordCol, "13", 12}, {Key::DivineWordDopWordCol, "1x", 1},
        {Key::LenColorLine, "25", 25},          {Key::LenColorLine, "0", 0},
        {Key::LenColorLine, "-5", 16},          {Key::LenColorLine, "abc", 16},
        {Key::LenColorLine, "2147483647", 16},
    };
    for (const auto& c : cases) {
        Settings s;
        // DefOf(key).field holds a pointer to a Settings member. std::get selects its QString
        // alternative, so each case's key must be one whose field is text, or std::get throws.
        s.*std::get<QString Settings::*>(DefOf(c.key).field) = QString::fromUtf8(c.text);
        EXPECT_EQ(NumberOf(s, c.key), c.value) << DefOf(c.key).name << " '" << c.text << "'";
    }
}

// Boards run from 2 x 2 (4 cells) to 18 x 22 (396 cells). Since 27 distinct radios must fall in
// 1..30 with 24..26 excluded, they use every remaining number exactly once.
TEST(GridSize, TableHas27SizesInDialogOrderWithDistinctRadios)
{
    const auto sizes = GridSizes();
    ASSERT_EQ(sizes.size(), 27u);
    EXPECT_EQ(SmallestGrid(), sizes[0]);
    EXPECT_EQ(sizes[0].Cells(), 4);
    EXPECT_EQ(sizes[26].Cells(), 396);
    std::set<int> radios;
    std::set<QString> texts;
    for (const GridSize& g : sizes) {
        radios.insert(g.Radio);
        // Distinct stored texts mean FindGridSize can match at most one row.
        texts.insert(g.CellTabl());
        // RadioButton24..26 belong to the sound choice.
        EXPECT_TRUE(g.Radio >= 1 && g.Radio <= 30 && (g.Radio < 24 || g.Radio > 26)) << g.Radio;
    }
    EXPECT_EQ(radios.size(), 27u);
    EXPECT_EQ(texts.size(), 27u);
}

// Caption uses the Cyrillic Х and gains a second space once Rows reaches 10. CellTabl always uses
// a Latin X with single spaces. RecordKey and FileName use a lower-case x with no spaces. Radio
// numbers do not follow table order; for example, row 16 has radio 3.
TEST(GridSize, TextsOfSelectedRows)
{
    const struct {
        int index;
        int rows, columns, cells, radio;
        const char* caption;
        const char* cellTabl;
        const char* recordKey;
        const char* fileName;
    } rows[] = {
        {0, 2, 2, 4, 1, "2 Х 2", "2 X 2", "R2x2", "sys2x2.ini"},
        {2, 3, 4, 12, 4, "3 Х 4", "3 X 4", "R3x4", "sys3x4.ini"},
        {13, 8, 10, 80, 19, "8 Х 10", "8 X 10", "R8x10", "sys8x10.ini"},
        {15, 10, 10, 100, 23, "10  Х 10", "10 X 10", "R10x10", "sys10x10.ini"},
        {16, 10, 11, 110, 3, "10  Х 11", "10 X 11", "R10x11", "sys10x11.ini"},
        {17, 10, 12, 120, 8, "10  Х 12", "10 X 12", "R10x12", "sys10x12.ini"},
        {23, 16, 18, 288, 27, "16  Х 18", "16 X 18", "R16x18", "sys16x18.ini"},
        {26, 18, 22, 396, 30, "18  Х 22", "18 X 22", "R18x22", "sys18x22.ini"},
    };
    for (const auto& r : rows) {
        const GridSize& g = GridSizes()[r.index];
        SCOPED_TRACE(r.cellTabl);
        EXPECT_EQ(g.Rows, r.rows);
        EXPECT_EQ(g.Columns, r.columns);
        EXPECT_EQ(g.Cells(), r.cells);
        EXPECT_EQ(g.Radio, r.radio);
        EXPECT_EQ(g.Caption(), QString::fromUtf8(r.caption));
        EXPECT_EQ(g.CellTabl(), QString::fromUtf8(r.cellTabl));
        EXPECT_EQ(g.RecordKey(), QString::fromUtf8(r.recordKey));
        EXPECT_EQ(g.FileName(), QString::fromUtf8(r.fileName));
        // Finding a row by its own stored text returns its index, so the text written by a save is
        // read back to the same size.
        EXPECT_EQ(FindGridSize(g.CellTabl()), r.index);
    }
}

TEST(GridSize, FindsExactStoredTextsOnly)
{
    // FindGridSize matches the stored text only and returns -1 for anything else. That includes a
    // lower-case or Cyrillic letter, extra or missing spaces, a caption text, swapped dimensions,
    // an empty string and a size not in the table.
    const struct {
        const char* text;
        int index;
    } cases[] = {
        {"4 X 4", 3},   {"18 X 22", 26}, {"4 x 4", -1},  {"4 Х 4", -1},   {" 4 X 4", -1},
        {"4 X 4 ", -1}, {"4  X 4", -1},  {"4X4", -1},    {"10  Х 12", -1}, {"22 X 18", -1},
        {"", -1},       {"5 X 5", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindGridSize(QString::fromUtf8(c.text)), c.index) << "'" << c.text << "'";
}

}  // namespace
