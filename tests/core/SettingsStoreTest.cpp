// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsStore.h"

#include "folders/History.h"
#include "platform/Failure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace zk;

namespace {

// Builds a QString from a UTF-8 literal. Every literal holding Cyrillic text goes through it, so
// the conversion is explicit wherever such text appears.
QString u8(const char* text) { return QString::fromUtf8(text); }

// Records every call of the store, in order.
class RecordingHost : public SettingsHost {
public:
    // Keys reported through settingChanged, in call order. Several tests compare this with an
    // exact sequence, so both order and repeats matter.
    std::vector<Key> changed;
    // Counts lockMenu calls. `locked` is what menuLocked reports and what lockMenu sets, so a
    // later load sees an already locked menu unless the test resets it.
    int lockCalls = 0;
    bool locked = false;
    // Texts passed to showRecord, in order; an empty list means no record was shown.
    QStringList records;
    int historyLoads = 0;
    // Rises on setBusy(true) and falls on setBusy(false), so a balanced load or save leaves it at
    // 0.
    int busyDepth = 0;   // on minus off; 0 when balanced
    // Counts only the setBusy(true) calls. A balanced depth of 0 cannot show how many busy spans
    // ran; this count can.
    int busyOns = 0;
    // Latches once the depth drops below zero. An off that came before its on is still caught even
    // if the depth later balances.
    bool busyWentNegative = false;
    int mainPageTurns = 0;

    void settingChanged(Key key) override { changed.push_back(key); }
    bool menuLocked() const override { return locked; }
    void lockMenu() override
    {
        ++lockCalls;
        locked = true;
    }
    void showRecord(const QString& text) override { records << text; }
    // Counts turns of the dialog to its main page; each LoadSettings is expected to turn it once.
    void turnDialogToMainPage() override { ++mainPageTurns; }
    void historyLoaded() override { ++historyLoads; }
    // For example, on, on, off leaves busyDepth 1 and busyOns 2.
    void setBusy(bool on) override
    {
        busyDepth += on ? 1 : -1;
        busyOns += on ? 1 : 0;
        busyWentNegative = busyWentNegative || busyDepth < 0;
    }

    // Clears the per-load records between rows of a test. It leaves locked, busyDepth and
    // busyWentNegative alone, so the busy balance is checked over the whole test and a row that
    // needs an unlocked menu resets `locked` itself.
    void forget()
    {
        changed.clear();
        records.clear();
        lockCalls = historyLoads = busyOns = mainPageTurns = 0;
    }
};

// The message of the Failure `f` throws, or "" when it throws none.
QString failureOf(const std::function<void()>& f)
{
    // Only Failure is caught; any other exception passes through to the test. Comparing the result
    // with QString() therefore asserts that the call threw no Failure.
    try {
        f();
    } catch (const Failure& e) {
        return e.message();
    }
    return {};
}

// Every folder and per-grid field away from its if-absent value, the
// program-wide switches on, 6 X 6 selected.
Settings awayFromDefaults()
{
    // Starts from a default-constructed Settings and moves every bool field and the listed texts
    // away from it.
    Settings s;
    // Only entries whose field holds a bool member pointer are set. Each becomes the opposite of
    // its if-absent text: ifAbsent "1" gives false, and any other text, such as "0", gives true.
    for (const KeyDef& def : AllKeys()) {
        if (auto b = std::get_if<bool Settings::*>(&def.field))
            s.**b = QString::fromUtf8(def.ifAbsent) != QStringLiteral("1");
    }
    // These numbers differ from what a load gives an absent or unusable key: 10, 500, 16, 3 and 1
    // in the table of the bad-value test.
    s.DivineWordSizeWordCol = s.DivineWordDopWordCol = s.ShowCellFirstSec = QStringLiteral("7");
    s.Show2OpenCellMillesec = QStringLiteral("700");
    s.LenColorLine = QStringLiteral("25");
    s.Description = u8("Лесные звери");
    s.SoundCell = SoundCellMode::NoSound;
    // Index 7 of the grid sizes, which the save test finds stored as "6 X 6" and written to
    // sys6x6.ini.
    s.CellTabl = 7;
    return s;
}

// One stored text per key in AllKeys order. The first load test indexes it with size_t(def.key),
// so each key's position must equal its enum value.
std::vector<QString> storedTexts(const Settings& s)
{
    std::vector<QString> texts;
    for (const KeyDef& def : AllKeys())
        texts.push_back(StoredText(s, def.key));
    return texts;
}

// Key names of one group in definition order; the save tests compare these lists with the line
// order of the written files.
QStringList namesOf(KeyGroup group)
{
    QStringList names;
    for (const KeyDef& def : KeysOf(group))
        names << QString::fromLatin1(def.name);
    return names;
}

// History1 up to History<Size>, numbered from 1, as the exit state writes them.
QStringList historyNames()
{
    QStringList names;
    for (int i = 1; i <= HistoryList::Size; ++i)
        names << QStringLiteral("History%1").arg(i);
    return names;
}

// A program folder in a temporary directory; the game folder starts as the
// common folder "1".
class StoreFixture : public ::testing::Test {
protected:
    // dir is declared before folders, so the temporary directory exists when its path is handed to
    // FolderState. The game folder starts as "1", the same folder as the common one.
    StoreFixture() : folders(FolderState::startingIn(dir.path())) {}

    QString at(const QString& rel) const { return dir.filePath(rel); }

    // Writes "[SETTINGS]" and the given "key=value" lines as Windows-1251.
    void put(const QString& rel, const std::vector<const char*>& lines)
    {
        // Each line ends in CR LF, and the whole text is encoded by cp1251::encode, the coding the
        // loader reads by default.
        QString text = QStringLiteral("[SETTINGS]\r\n");
        for (const char* line : lines)
            text += u8(line) + QStringLiteral("\r\n");
        putRaw(rel, cp1251::encode(text));
    }
    // Creates the parent folders first. ASSERT_TRUE inside this void helper only leaves the
    // helper, not the calling test.
    void putRaw(const QString& rel, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at(rel)).path()));
        QFile f(at(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Returns the marker "<missing>" when the file cannot be opened, so a missing file never
    // compares equal to empty bytes.
    QByteArray raw(const QString& rel) const
    {
        QFile f(at(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The key names of a file, in line order.
    QStringList keysIn(const QString& rel) const
    {
        // Splits on CR LF only. The section header and any line without '=' are skipped, and the
        // key is the text before the first '='.
        QStringList keys;
        for (const QString& line : cp1251::decode(raw(rel)).split(QStringLiteral("\r\n")))
            if (line.contains(u'='))
                keys << line.section(u'=', 0, 0);
        return keys;
    }
    QString value(const QString& rel, const char* key) const
    {
        // Reads through IniFile with "<absent>" as the fallback, so a missing key can be told
        // apart from one stored empty.
        return IniFile(at(rel)).read(QStringLiteral("SETTINGS"), QString::fromLatin1(key), QStringLiteral("<absent>"));
    }
    // Points the game folder at an absolute path under the temporary directory and creates it. The
    // folder holds no sys.ini until a test writes one.
    void playIn(const QString& rel)
    {
        folders.GameFolder = at(rel);
        QDir().mkpath(folders.GameFolder);
    }

    QTemporaryDir dir;
    Settings settings;
    FolderState folders;
    HistoryList history;
    RecordingHost host;
    // Holds the four members above and is declared last, so it is built after all of them.
    SettingsStore store{settings, folders, history, host};
};

// ---- LoadSettings ----

TEST_F(StoreFixture, StoredKeysWinAndAbsentKeysTakeTheirDefaults)
{
    // Moving settings away first shows which keys the load leaves alone: program keys keep their
    // current text, while all others that are not in the file fall back to ifAbsent.
    settings = awayFromDefaults();
    const std::vector<QString> before = storedTexts(settings);
    // Only these eight keys are in the common folder's file, which is also the game folder's file.
    put("1/sys.ini", {"DivineWord=1", "DivineWordSizeWordCol=5", "Description=Птицы", "NoNearCell=1",
                      "ShowCellFirstSec=30", "SoundCell=1", "Sound1No.wav=0", "CellTabl=4 X 4"});
    store.LoadSettings();

    const struct {
        Key key;
        const char* text;
    } stored[] = {
        {Key::DivineWord, "1"}, {Key::DivineWordSizeWordCol, "5"}, {Key::Description, "Птицы"},
        {Key::NoNearCell, "1"}, {Key::ShowCellFirstSec, "30"},     {Key::SoundCell, "1"},
        {Key::Sound1No, "0"},   {Key::CellTabl, "4 X 4"},
    };
    for (const KeyDef& def : AllKeys()) {
        // The expected text is the pre-load text for program keys and ifAbsent for everything
        // else, overridden by the stored value where the file lists the key.
        QString expected = def.group == KeyGroup::Program ? before[size_t(def.key)] : u8(def.ifAbsent);
        for (const auto& s : stored)
            if (s.key == def.key)
                expected = u8(s.text);
        EXPECT_EQ(StoredText(settings, def.key), expected) << def.name;
    }
    // The dealt size follows the loaded CellTabl text, not the earlier dealt size.
    EXPECT_EQ(store.CurrentGridSize().CellTabl(), QStringLiteral("4 X 4"));
    EXPECT_EQ(host.mainPageTurns, 1);
    // Every busy on during the load must be matched by an off.
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_GE(host.busyOns, 1);
}

TEST_F(StoreFixture, ProgramKeysAbsentOrMarkedKeepTheCurrentState)
{
    // Each row sets all four switches to startOn, loads the listed lines and checks the result. A
    // value carrying the marked text is treated like an absent key. ButtonOFF and FullScreen are
    // only switched on by a load: the row storing 0 from "on" keeps both on. The menu is locked
    // for "1" and " 1", but not for "2" even though that turns MenuOFF on.
    const struct {
        std::vector<const char*> lines;
        bool startOn;
        bool menuOff, saveFolderName, buttonOff, fullScreen;
        int lockCalls;
    } cases[] = {
        {{}, false, false, false, false, false, 0},
        {{}, true, true, true, true, true, 0},
        {{"SaveFolderName=пусто", "ButtonOFF=пусто", "FullScreen=пусто"}, false, false, false, false, false, 0},
        {{"SaveFolderName=пусто", "ButtonOFF=пусто", "FullScreen=пусто"}, true, true, true, true, true, 0},
        {{"MenuOFF=0", "SaveFolderName=0", "ButtonOFF=0", "FullScreen=0"}, true, false, false, true, true, 0},
        {{"MenuOFF=1", "SaveFolderName=1", "ButtonOFF=1", "FullScreen=1"}, false, true, true, true, true, 1},
        {{"ButtonOFF=yes", "FullScreen=2"}, false, false, false, true, true, 0},
        {{"MenuOFF=2", "SaveFolderName=-1"}, false, true, true, false, false, 0},
        {{"MenuOFF= 1"}, false, true, false, false, false, 1},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row++);
        put("1/sys.ini", c.lines);
        settings.MenuOFF = settings.SaveFolderName = settings.ButtonOFF = settings.FullScreen = c.startOn;
        // Unlocks the menu before each row, so lockCalls counts only that row's load.
        host.locked = false;
        host.forget();
        store.LoadSettings();
        EXPECT_EQ(settings.MenuOFF, c.menuOff);
        EXPECT_EQ(settings.SaveFolderName, c.saveFolderName);
        EXPECT_EQ(settings.ButtonOFF, c.buttonOff);
        EXPECT_EQ(settings.FullScreen, c.fullScreen);
        EXPECT_EQ(host.lockCalls, c.lockCalls);
    }
}

TEST_F(StoreFixture, MenuOffLocksOnlyAnUnlockedMenu)
{
    put("1/sys.ini", {"MenuOFF=1"});
    // An already locked menu must not be locked again, although MenuOFF still loads as on.
    host.locked = true;
    store.LoadSettings();
    EXPECT_EQ(host.lockCalls, 0);
    EXPECT_TRUE(settings.MenuOFF);

    host.locked = false;  // unlocked meanwhile: the next load locks again
    store.LoadSettings();
    EXPECT_EQ(host.lockCalls, 1);
}

TEST_F(StoreFixture, MissingFolderFileChangesNothingButTheDealtSize)
{
    settings = awayFromDefaults();
    // The first selectGrid is taken before the snapshot, so CellTabl 3 is part of `before`.
    store.selectGrid(3);  // 4 X 4
    const std::vector<QString> before = storedTexts(settings);
    // Folder "5" does not exist and "6/never/made" is a nested path that is never created; both
    // count as a missing folder file.
    for (const char* folder : {"5", "6/never/made"}) {
        SCOPED_TRACE(folder);
        folders.GameFolder = at(QString::fromLatin1(folder));
        // The dealt size is set to 4 X 4 before each load. The load puts it back to the smallest
        // grid while leaving CellTabl at 3.
        store.selectGrid(3);
        host.forget();
        store.LoadSettings();
        EXPECT_EQ(storedTexts(settings), before);
        EXPECT_EQ(settings.CellTabl, 3);
        EXPECT_EQ(store.CurrentGridSize(), SmallestGrid());
        EXPECT_TRUE(host.changed.empty());
        EXPECT_TRUE(host.records.isEmpty());
        EXPECT_EQ(host.historyLoads, 0);
        EXPECT_EQ(host.busyOns, 0);
        // Even a load that reads nothing turns the dialog to its main page once, and it starts no
        // busy span.
        EXPECT_EQ(host.mainPageTurns, 1);
    }
}

// sys.ini holds every per-grid key away from its default; sys4x4.ini holds
// two values of its own and the rest at their defaults, and lacks NoNearCell
// and Compliment.
TEST_F(StoreFixture, PerGridKeysComeFromOneFileOnly)
{
    // Every per-grid key is away from its default and written into each folder's sys.ini after
    // SavePersonalCells and CellTabl.
    const std::vector<const char*> folderGridKeys = {
        "NoProportional=1", "ShowSmallCellBig=0", "NoNearCell=1", "ShowSmallCellBigLast=0",
        "ShowCellFirst=1", "ShowCellFirstSec=20", "Show2OpenCell=1", "Show2OpenCellMillesec=700",
        "ShowCellSound=1", "ShowCellGuess=1", "ShowProgress=0", "SoundCell=1", "Sound1Yes.wav=0",
        "Sound1No.wav=0", "Sound1.wav=0", "FullSound1Yes.wav=1", "FullSound1No.wav=1", "Compliment=0",
    };
    // Only the three texts and SoundCell=2 differ from the defaults. Because NoNearCell and
    // Compliment are missing, they must also take their defaults when this file is used.
    const std::vector<const char*> gridFile = {
        "NoProportional=0", "ShowSmallCellBig=1", "ShowSmallCellBigLast=1", "ShowCellFirst=0",
        "ShowCellFirstSec=30", "Show2OpenCell=0", "Show2OpenCellMillesec=900", "ShowCellSound=0",
        "ShowCellGuess=0", "ShowProgress=1", "SoundCell=2", "Sound1Yes.wav=1", "Sound1No.wav=1",
        "Sound1.wav=1", "FullSound1Yes.wav=0", "FullSound1No.wav=0",
    };
    // fromFolder mirrors folderGridKeys field by field; it is the expected result when the
    // per-grid keys come from sys.ini.
    Settings fromFolder;
    fromFolder.NoProportional = fromFolder.NoNearCell = fromFolder.ShowCellFirst = fromFolder.Show2OpenCell = true;
    fromFolder.ShowSmallCellBig = fromFolder.ShowSmallCellBigLast = fromFolder.ShowProgress = false;
    fromFolder.ShowCellSound = fromFolder.ShowCellGuess = fromFolder.FullSound1Yes = fromFolder.FullSound1No = true;
    fromFolder.Sound1Yes = fromFolder.Sound1No = fromFolder.Sound1 = fromFolder.Compliment = false;
    fromFolder.ShowCellFirstSec = QStringLiteral("20");
    fromFolder.Show2OpenCellMillesec = QStringLiteral("700");
    fromFolder.SoundCell = SoundCellMode::VoiceOpening;
    // fromGrid is the default Settings with just the three values that the grid file stores away
    // from default.
    Settings fromGrid;
    fromGrid.ShowCellFirstSec = QStringLiteral("30");
    fromGrid.Show2OpenCellMillesec = QStringLiteral("900");
    fromGrid.SoundCell = SoundCellMode::NoSound;

    // The per-grid file is used only when SavePersonalCells is 1 and its name matches the selected
    // 4 X 4, in any letter case. A file for another size, or no file at all, leaves the sys.ini
    // values, and so does SavePersonalCells 0 even when sys4x4.ini exists.
    const struct {
        const char* personal;
        const char* gridName;  // per-grid file present in the folder
        const Settings* expected;
    } cases[] = {
        {"1", "sys4x4.ini", &fromGrid},
        {"1", "SYS4X4.INI", &fromGrid},
        {"1", "sys2x2.ini", &fromFolder},
        {"1", nullptr, &fromFolder},
        {"0", "sys4x4.ini", &fromFolder},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row);
        // Each row uses its own folder f0, f1 and so on, so a per-grid file from an earlier row
        // cannot be picked up.
        const QString folder = QStringLiteral("f%1").arg(row++);
        QStringList lines{QStringLiteral("SavePersonalCells=%1").arg(u8(c.personal)), QStringLiteral("CellTabl=4 X 4")};
        for (const char* line : folderGridKeys)
            lines << u8(line);
        // The lines are joined without a trailing CR LF, so the last key also ends the file.
        putRaw(folder + "/sys.ini", cp1251::encode(QStringLiteral("[SETTINGS]\r\n") + lines.join("\r\n")));
        if (c.gridName)
            put(folder + "/" + c.gridName, gridFile);
        playIn(folder);
        // Resetting settings away from defaults before each load makes any per-grid key the load
        // left untouched show up as a mismatch.
        settings = awayFromDefaults();
        store.LoadSettings();
        for (const KeyDef& def : KeysOf(KeyGroup::Grid))
            EXPECT_EQ(StoredText(settings, def.key), StoredText(*c.expected, def.key)) << def.name;
    }
}

TEST_F(StoreFixture, AValueTheLoadCannotUseTakesItsDefaultAndTheLoadGoesOn)
{
    const std::vector<const char*> good = {"DivineWord=1", "Description=Птицы", "NoProportional=1",
                                           "ShowCellFirst=1", "Show2OpenCell=1", "Compliment=0"};
    // `taken` is the text the bad key ends up with after the load; the others in `good` load
    // normally.
    const struct {
        const char* bad;
        Key key;
        const char* taken;  // nullptr: the current state stays (the missing mark)
    } cases[] = {
        {"ShowCellFirstSec=abc", Key::ShowCellFirstSec, "10"},
        {"Show2OpenCellMillesec=abc", Key::Show2OpenCellMillesec, "500"},
        {"LenColorLine=-5", Key::LenColorLine, "16"},
        {"LenColorLine=десять", Key::LenColorLine, "16"},
        {"DivineWordSizeWordCol=abc", Key::DivineWordSizeWordCol, "3"},
        {"DivineWordDopWordCol=x1", Key::DivineWordDopWordCol, "1"},
        {"DivineWordLet=x", Key::DivineWordLet, "0"},
        {"NoNearCell=abc", Key::NoNearCell, "0"},
        {"SaveSettingsFolder=", Key::SaveSettingsFolder, "1"},
        {"SaveFolderName=да", Key::SaveFolderName, "0"},
        {"MenuOFF=abc", Key::MenuOFF, "0"},
        {"MenuOFF=пусто", Key::MenuOFF, nullptr},
    };
    // The notice quotes the folder with native separators, so the expected text is converted the
    // same way.
    const QString folder = QDir::toNativeSeparators(at("1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        QStringList lines{u8(c.bad)};
        for (const char* line : good)
            lines << u8(line);
        putRaw("1/sys.ini", cp1251::encode(QStringLiteral("[SETTINGS]\r\n") + lines.join("\r\n")));
        settings = awayFromDefaults();
        const std::vector<QString> before = storedTexts(settings);
        host.locked = false;
        host.forget();
        // An unusable value must not surface as a Failure; the load goes on with the remaining
        // keys.
        EXPECT_EQ(failureOf([&] { store.LoadSettings(); }), QString());

        for (const KeyDef& def : AllKeys()) {
            // Same expectation as the first load test, plus the `good` lines and, for the bad key,
            // the text it takes.
            QString expected = def.group == KeyGroup::Program ? before[size_t(def.key)] : u8(def.ifAbsent);
            for (const char* line : good)
                if (u8(line).section(u'=', 0, 0) == KeyName(def.key))
                    expected = u8(line).section(u'=', 1);
            if (def.key == c.key && c.taken)
                expected = u8(c.taken);
            EXPECT_EQ(StoredText(settings, def.key), expected) << def.name;
        }
        // None of these values locks the menu, not even MenuOFF with an unusable or marked value.
        EXPECT_EQ(host.lockCalls, 0);
        EXPECT_EQ(host.busyDepth, 0);

        // takeNotice hands the notice over and clears it, so the second call at the end of the
        // checks must return empty.
        const QString notice = store.takeNotice();
        if (!c.taken) {
            EXPECT_EQ(notice, QString());
            continue;
        }
        // The notice names the folder in quotes and the key exactly once. It does not carry the
        // word "valid" from the Failure message that setFromText raises.
        EXPECT_TRUE(notice.contains("\"" + folder + "\"")) << notice.toStdString();
        EXPECT_EQ(notice.count(KeyName(c.key)), 1) << notice.toStdString();
        EXPECT_FALSE(notice.contains("valid")) << notice.toStdString();
        EXPECT_EQ(store.takeNotice(), QString());
        // The next start in the same folder plays on without naming it again.
        store.LoadSettings();
        EXPECT_EQ(store.takeNotice(), QString());
    }
}

// The text of every switch, number and SoundCell away from what a load gives
// it when the key is absent, as stored.
QString awayFromAbsent(const KeyDef& def)
{
    // Stored texts away from what an absent key loads as. For switches the default case flips
    // ifAbsent: "1" gives "0", and any other text gives "1". SoundCell "2" is stored for NoSound.
    switch (def.key) {
    case Key::DivineWordSizeWordCol: return QStringLiteral("5");
    case Key::DivineWordDopWordCol: return QStringLiteral("2");
    case Key::ShowCellFirstSec: return QStringLiteral("30");
    case Key::Show2OpenCellMillesec: return QStringLiteral("700");
    case Key::LenColorLine: return QStringLiteral("25");
    case Key::SoundCell: return QStringLiteral("2");
    default: return QString::fromUtf8(def.ifAbsent) == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    }
}

// Writes the FF FE byte-order mark, then each UTF-16 code unit low byte first; for example, 'A'
// (0x0041) becomes 41 00.
QByteArray utf16Le(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

// Same as utf16Le but with the FE FF mark and the high byte first, so 'A' becomes 00 41.
QByteArray utf16Be(const QString& text)
{
    QByteArray bytes("\xFE\xFF");
    for (const QChar c : text)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return bytes;
}

// Every switch and number of the game (and the sound mode), stored away from
// its default in each form the older program, Windows' own functions and
// Notepad leave, loads as that value; only a word after a number is named on
// the status line.
TEST_F(StoreFixture, EverySwitchAndNumberLoadsThroughTheFormsWindowsReads)
{
    using Line = QString (*)(const QString& key, const QString& value);
    // Each form pairs a file builder with a line formatter. `noted` tells whether the load must
    // name the key on the status line. The quoted, lone-CR, UTF-16, stray "[" and ^Z forms load
    // silently. Text after the number, including a unit or a fraction, still loads as the number
    // but is reported.
    const struct {
        const char* what;
        std::function<QByteArray(const QString& line)> file;
        Line line;
        bool noted;
    } forms[] = {
        {"double quotes", [](const QString& l) { return cp1251::encode("[SETTINGS]\r\n" + l + "\r\nZ=1\r\n"); },
         [](const QString& k, const QString& v) { return k + "=\"" + v + '"'; }, false},
        {"single quotes", [](const QString& l) { return cp1251::encode("[SETTINGS]\r\n" + l + "\r\nZ=1\r\n"); },
         [](const QString& k, const QString& v) { return k + "='" + v + "'"; }, false},
        {"lone CRs", [](const QString& l) { return cp1251::encode("[SETTINGS]\rA=1\r" + l + "\rZ=1\r"); },
         [](const QString& k, const QString& v) { return k + '=' + v; }, false},
        {"a lone CR amid CR LF", [](const QString& l) { return cp1251::encode("[SETTINGS]\r\nA=1\r" + l + "\r\n"); },
         [](const QString& k, const QString& v) { return k + '=' + v; }, false},
        {"UTF-16 LE", [](const QString& l) { return utf16Le(u8("; Ёж\r\n[SETTINGS]\r\n") + l + "\r\n"); },
         [](const QString& k, const QString& v) { return k + '=' + v; }, false},
        {"UTF-16 BE", [](const QString& l) { return utf16Be("[SETTINGS]\r\n" + l + "\r\n"); },
         [](const QString& k, const QString& v) { return k + '=' + v; }, false},
        {"a \"[\" line without \"]\" before it",
         [](const QString& l) { return cp1251::encode("[SETTINGS]\r\n[notsection\r\n" + l + "\r\n"); },
         [](const QString& k, const QString& v) { return k + '=' + v; }, false},
        {"a ^Z after it", [](const QString& l) { return cp1251::encode("[SETTINGS]\r\n" + l + "\x1A"); },
         [](const QString& k, const QString& v) { return k + '=' + v; }, false},
        {"a word after the number", [](const QString& l) { return cp1251::encode("[SETTINGS]\r\n" + l + "\r\n"); },
         [](const QString& k, const QString& v) { return k + '=' + v + u8(" сек"); }, true},
        {"a comment after the number", [](const QString& l) { return cp1251::encode("[SETTINGS]\r\n" + l + "\r\n"); },
         [](const QString& k, const QString& v) { return k + '=' + v + u8(" ; включил"); }, true},
        {"a unit after the number", [](const QString& l) { return cp1251::encode("[SETTINGS]\r\n" + l + "\r\n"); },
         [](const QString& k, const QString& v) { return k + '=' + v + "ms"; }, true},
        {"a fraction", [](const QString& l) { return cp1251::encode("[SETTINGS]\r\n" + l + "\r\n"); },
         [](const QString& k, const QString& v) { return k + '=' + v + ".5"; }, true},
    };
    for (const auto& form : forms) {
        for (const KeyDef& def : AllKeys()) {
            // CellTabl and Description hold texts rather than a switch or a number, so they are
            // left out.
            if (def.key == Key::CellTabl || def.key == Key::Description)
                continue;
            const QString stored = awayFromAbsent(def);
            SCOPED_TRACE(std::string(form.what) + ": " + def.name + " " + stored.toStdString());
            putRaw("1/sys.ini", form.file(form.line(KeyName(def.key), stored)));
            // A fresh Settings, FolderState, history, host and store per key, so neither the
            // values nor an already given notice carry over between keys.
            Settings loaded;
            FolderState folders2 = FolderState::startingIn(dir.path());
            HistoryList history2;
            RecordingHost host2;
            SettingsStore store2(loaded, folders2, history2, host2);
            EXPECT_EQ(failureOf([&] { store2.LoadSettings(); }), QString());
            EXPECT_EQ(StoredText(loaded, def.key), stored);
            const QString notice = store2.takeNotice();
            if (form.noted)
                EXPECT_EQ(notice.count(KeyName(def.key)), 1) << notice.toStdString();
            else
                EXPECT_EQ(notice, QString());
        }
    }
}

// Stricter than Windows' integer read, which takes these as 0, 16 or a
// wrapped number: a value that does not begin with a decimal number, or one
// beyond what a whole number holds, keeps the key's default and is named.
TEST_F(StoreFixture, TextsThatAreNoDecimalNumberKeepTheirDefault)
{
    // Each line holds one value that is not a plain decimal number. The key takes the listed
    // default, and the notice must carry the phrase checked below.
    const struct {
        const char* line;
        Key key;
        const char* taken;
    } cases[] = {
        {"ShowCellSound=true", Key::ShowCellSound, "0"},
        {"Compliment=yes", Key::Compliment, "1"},
        {"NoNearCell=abc", Key::NoNearCell, "0"},
        {"DivineWordPromp=", Key::DivineWordPromp, "1"},
        {"LowSpeedS=0x1", Key::LowSpeedS, "0"},
        {"Show2OpenCellMillesec=0x100", Key::Show2OpenCellMillesec, "500"},
        {"LenColorLine=0x10", Key::LenColorLine, "16"},
        {"Click1=4294967297", Key::Click1, "0"},
        {"SaveFolderName=4294967297 сек", Key::SaveFolderName, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        put("1/sys.ini", {c.line});
        Settings loaded;
        FolderState folders2 = FolderState::startingIn(dir.path());
        HistoryList history2;
        RecordingHost host2;
        SettingsStore store2(loaded, folders2, history2, host2);
        store2.LoadSettings();
        EXPECT_EQ(StoredText(loaded, c.key), u8(c.taken));
        const QString notice = store2.takeNotice();
        EXPECT_TRUE(notice.contains(u8("не подходит"))) << notice.toStdString();
        EXPECT_EQ(notice.count(KeyName(c.key)), 1) << notice.toStdString();
    }
}

// A number with a word after it counts as the number also where the first
// activation and the program-wide switches read it.
TEST_F(StoreFixture, AWordAfterAProgramWideNumberCountsAsTheNumber)
{
    // Folder 7 must exist, otherwise pathfileGAME=7 would not be resumed.
    QDir().mkpath(at("7"));
    put("1/sys.ini", {"MenuOFF=1 ; включил", "SaveFolderName=1 да", "ButtonOFF=0 ; не прятать", "FullScreen=1 ;",
                      "pathfileGAME=7"});
    // ButtonOFF starts off, so "0 ; ..." keeps it off rather than turning it on.
    settings.ButtonOFF = false;
    store.LoadSettings();
    // "1 ; ..." counts as 1 and so locks the unlocked menu once.
    EXPECT_EQ(host.lockCalls, 1);
    EXPECT_TRUE(settings.MenuOFF);
    EXPECT_TRUE(settings.SaveFolderName);
    EXPECT_FALSE(settings.ButtonOFF);
    EXPECT_TRUE(settings.FullScreen);
    // SaveFolderName "1" followed by a word still lets the stored folder be resumed.
    EXPECT_EQ(store.FolderToResume(), std::optional<QString>(at("7")));
    const QString notice = store.takeNotice();
    for (const char* key : {"MenuOFF", "SaveFolderName", "ButtonOFF", "FullScreen"})
        EXPECT_EQ(notice.count(QString::fromLatin1(key)), 1) << key << ": " << notice.toStdString();
}

// The last folder is found as play finds folders: relative to the program
// folder or as a full path, whatever its letter case and separators; one
// that is gone is not resumed.
TEST_F(StoreFixture, TheLastFolderIsResumedAsPlayFindsItAndNotWhenItIsGone)
{
    QDir().mkpath(at("7"));
    QDir().mkpath(at(u8("A0/Звери")));
    // The rows cover a relative name, a full path, a lower-case relative name with a backslash, a
    // full path in other letter case, a gone folder (full and relative), an empty name, and
    // SaveFolderName holding a word instead of a number.
    const struct {
        QString lines;
        std::optional<QString> resumed;
    } cases[] = {
        {"SaveFolderName=1\r\npathfileGAME=7", at("7")},
        {"SaveFolderName=1\r\npathfileGAME=" + at("7"), at("7")},
        {"SaveFolderName=1\r\npathfileGAME=a0\\звери", at(u8("A0/Звери"))},
        {"SaveFolderName=1\r\npathfileGAME=" + at(u8("a0/ЗВЕРИ")), at(u8("A0/Звери"))},
        {"SaveFolderName=1\r\npathfileGAME=" + at("moved away"), std::nullopt},
        {"SaveFolderName=1\r\npathfileGAME=moved away", std::nullopt},
        {"SaveFolderName=1\r\npathfileGAME=", std::nullopt},
        {"SaveFolderName=да\r\npathfileGAME=" + at("7"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        putRaw("1/sys.ini", cp1251::encode("[SETTINGS]\r\n" + c.lines));
        std::optional<QString> resumed;
        // FolderToResume must not throw for any row, including the gone and empty folders.
        EXPECT_EQ(failureOf([&] { resumed = store.FolderToResume(); }), QString());
        EXPECT_EQ(resumed, c.resumed);
    }
}

// A program folder copied elsewhere (a stick, another account) plays its own
// folders: the exit state names folders inside it relative to it, one
// outside by its full path, and a history stored with full paths reads as
// relative names.
TEST_F(StoreFixture, ACopiedProgramFolderResumesAndRecordsItsOwnFolders)
{
    QDir().mkpath(at("1"));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path();
    // Two folders inside the program folder are stored relative, with forward slashes; the
    // temporary folder outside it is stored by its full path.
    for (const auto& [played, stored] : {std::pair{at(u8("A0/Звери")), u8("A0/Звери")}, std::pair{at("7"), QString("7")},
                                         std::pair{outside, outside}}) {
        SCOPED_TRACE(stored.toStdString());
        QDir().mkpath(played);
        folders.GameFolder = played;
        store.SaveExitState();
        EXPECT_EQ(value("1/sys.ini", "pathfileGAME"), stored);
    }

    folders.GameFolder = at("7");
    // "7" enters the history before the save, so History1 holds it and History2 is empty for the
    // replacement below.
    AddToHistory(history, "7");
    store.SaveExitState();
    QTemporaryDir copy;
    for (const char* rel : {"1", "7"})
        ASSERT_TRUE(QDir().mkpath(copy.filePath(rel)));
    QByteArray bytes = raw("1/sys.ini");
    // Adds SaveFolderName=1 before pathfileGAME so the copy resumes a folder. History2 gets a full
    // path into the copy in place of its empty value.
    bytes.replace("pathfileGAME=7", "SaveFolderName=1\r\npathfileGAME=7");
    bytes.replace("History2=", "History2=" + copy.filePath("A0").toUtf8());  // as an older version stored it
    QFile f(copy.filePath("1/sys.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    // Built on the copy's folder: pathfileGAME "7" resolves inside the copy, and the full History2
    // path reads back as the relative "A0".
    Settings s2;
    FolderState copied = FolderState::startingIn(copy.path());
    HistoryList history2;
    RecordingHost host2;
    SettingsStore store2(s2, copied, history2, host2);
    EXPECT_EQ(store2.FolderToResume(), copy.filePath("7"));
    store2.LoadSettings();
    EXPECT_EQ(history2.at(0), "7");
    EXPECT_EQ(history2.at(1), "A0");
}

TEST_F(StoreFixture, CellTablSelectsOnlyAnExactSizeAndShowsItsRecord)
{
    // Only the exact text "4 X 4", or an absent key (index 0), selects a size and shows that
    // size's record, or the placeholder text when the record is missing. Lower-case x, a Cyrillic
    // letter, a doubled space or an empty value leave CellTabl at 7 and the dealt size at 9, and
    // show nothing.
    const struct {
        const char* cellTabl;  // nullptr: absent
        const char* record;    // R4x4 or R2x2 line, nullptr: none
        int selected;
        int current;
        QStringList shown;
    } cases[] = {
        {"4 X 4", "R4x4=12 ходов за 40 с", 3, 3, {u8("12 ходов за 40 с")}},
        {"4 X 4", nullptr, 3, 3, {u8("нет")}},
        {nullptr, "R2x2=3 хода", 0, 0, {u8("3 хода")}},
        {"4 x 4", "R4x4=12", 7, 9, {}},
        {"4 Х 4", "R4x4=12", 7, 9, {}},
        {"10  Х 12", nullptr, 7, 9, {}},
        {"", nullptr, 7, 9, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cellTabl ? c.cellTabl : "<absent>");
        // Every file also holds a record for another size, so only the selected size's record may
        // reach showRecord.
        QString text = QStringLiteral("[SETTINGS]\r\nR3x4=other\r\n");
        if (c.cellTabl)
            text += u8("CellTabl=") + u8(c.cellTabl) + QStringLiteral("\r\n");
        if (c.record)
            text += u8(c.record) + QStringLiteral("\r\n");
        putRaw("1/sys.ini", cp1251::encode(text));
        // The dealt size 9 and the selection 7 differ, so a row that selects nothing keeps both,
        // and each can be checked separately.
        store.selectGrid(9);  // dealt size differs from the selection below
        settings.CellTabl = 7;
        host.forget();
        store.LoadSettings();
        EXPECT_EQ(settings.CellTabl, c.selected);
        EXPECT_EQ(store.CurrentGridSize(), GridSizes()[c.current]);
        EXPECT_EQ(host.records, c.shown);
        // CellTabl is reported as changed exactly in the rows that show a record.
        const bool selectedNow = std::find(host.changed.begin(), host.changed.end(), Key::CellTabl) != host.changed.end();
        EXPECT_EQ(selectedNow, !c.shown.isEmpty());
    }
}

TEST_F(StoreFixture, HistoryIsReadByTheFirstLoadThatFindsItsFile)
{
    for (int i = 0; i < HistoryList::Size; ++i)
        history.set(i, QStringLiteral("old"));
    // A folder without sys.ini does not count as the first load, so the old history stays.
    playIn("5");  // no sys.ini: does not count
    store.LoadSettings();
    EXPECT_EQ(history.at(0), QStringLiteral("old"));
    EXPECT_EQ(host.historyLoads, 0);

    put("1/sys.ini", {"History1=Лес", "History2=5", "History4=Птицы"});
    playIn("1");
    store.LoadSettings();
    EXPECT_EQ(host.historyLoads, 1);
    // History3 is missing and reads as an empty entry; the entries keep their positions instead of
    // closing the gap.
    const QStringList first{u8("Лес"), "5", "", u8("Птицы")};
    for (int i = 0; i < HistoryList::Size; ++i)
        EXPECT_EQ(history.at(i), i < first.size() ? first[i] : QString()) << i;

    // Loading another folder's history file, and then folder 1 again, reads no history: the count
    // stays 1 and the first entry stays.
    put("2/sys.ini", {"History1=Другое"});
    playIn("2");
    store.LoadSettings();
    playIn("1");
    store.LoadSettings();
    EXPECT_EQ(host.historyLoads, 1);
    EXPECT_EQ(history.at(0), u8("Лес"));
}

// ---- Effects of changed values ----

TEST_F(StoreFixture, OnlyChangedValuesRunTheirEffectButCellTablAlwaysDoes)
{
    put("1/sys.ini", {});
    store.LoadSettings();  // a fresh run: only UnLockAll differs from the file
    // UnLockAll is reported because it differs from the file, and CellTabl is reported on every
    // load.
    EXPECT_EQ(host.changed, (std::vector<Key>{Key::UnLockAll, Key::CellTabl}));

    host.forget();
    store.LoadSettings();
    // An identical second load reports only CellTabl.
    EXPECT_EQ(host.changed, std::vector<Key>{Key::CellTabl});

    put("1/sys.ini", {"ShowCellFirstSec=4000", "NoNearCell=1", "SoundCell=2", "DivineWordDopWordCol=99"});
    host.forget();
    store.LoadSettings();
    // Expected order: the word-count key first, then CellTabl, then the per-grid keys.
    EXPECT_EQ(host.changed, (std::vector<Key>{Key::DivineWordDopWordCol, Key::CellTabl, Key::NoNearCell,
                                              Key::SoundCell}));  // 4000 corrects to 10, unchanged
    // 99 is stored as 34.
    EXPECT_EQ(settings.DivineWordDopWordCol, QStringLiteral("34"));
    EXPECT_EQ(settings.ShowCellFirstSec, QStringLiteral("10"));
}

TEST_F(StoreFixture, WordSpeechSwitchedOnForcesVoiceCell)
{
    // Each of the three word-speech switches must force the voice-cell mode on its own.
    for (Key key : {Key::DivineSoundPicture, Key::DivineSoundFirstPicture, Key::DivineSoundFile}) {
        SCOPED_TRACE(DefOf(key).name);
        settings = Settings{};
        settings.DivineSoundPicture = settings.DivineSoundFirstPicture = settings.DivineSoundFile = false;
        settings.SoundCell = SoundCellMode::NoSound;
        host.forget();
        // Switching off a switch that is already off changes nothing.
        store.setSwitch(key, false);
        EXPECT_EQ(settings.SoundCell, SoundCellMode::NoSound);
        // Turning the switch on from off forces VoiceCell and reports the switch before SoundCell.
        store.setSwitch(key, true);
        EXPECT_EQ(settings.SoundCell, SoundCellMode::VoiceCell);
        EXPECT_EQ(host.changed, (std::vector<Key>{key, Key::SoundCell}));
        // Once the switch is on, a further "on" forces nothing, and switching it off does not
        // restore the earlier sound mode.
        settings.SoundCell = SoundCellMode::VoiceOpening;
        store.setSwitch(key, true);  // already on: nothing forced
        EXPECT_EQ(settings.SoundCell, SoundCellMode::VoiceOpening);
        store.setSwitch(key, false);
        EXPECT_EQ(settings.SoundCell, SoundCellMode::VoiceOpening);
    }
}

TEST_F(StoreFixture, StoredSoundCellWinsOverTheForcedVoiceCell)
{
    // The load turns DivineSoundPicture on, which forces VoiceCell, and then the stored
    // SoundCell=2 sets NoSound. SoundCell is therefore reported twice.
    put("1/sys.ini", {"DivineSoundPicture=1", "SoundCell=2"});
    settings.DivineSoundPicture = false;
    settings.SoundCell = SoundCellMode::NoSound;
    store.LoadSettings();
    EXPECT_TRUE(settings.DivineSoundPicture);
    EXPECT_EQ(settings.SoundCell, SoundCellMode::NoSound);
    EXPECT_EQ(std::count(host.changed.begin(), host.changed.end(), Key::SoundCell), 2);
}

TEST_F(StoreFixture, SetFromTextUsesTheStoredForms)
{
    // Switches: "0" with spaces around it gives 0, and any other text, even "abc" or empty, gives
    // 1. SoundCell "3" or "x" gives 0. CellTabl is matched exactly, or falls back to "2 X 2". An
    // empty number text gives "0" or stays empty, and DivineWordDopWordCol "0" gives "1".
    const struct {
        Key key;
        const char* text;
        const char* result;
    } cases[] = {
        {Key::NoNearCell, "2", "1"},       {Key::NoNearCell, "-1", "1"},     {Key::NoNearCell, " 0 ", "0"},
        {Key::ButtonOFF, "abc", "1"},      {Key::ButtonOFF, "0", "0"},       {Key::FullScreen, "", "1"},
        {Key::SoundCell, "1", "1"},        {Key::SoundCell, "3", "0"},       {Key::SoundCell, "x", "0"},
        {Key::CellTabl, "6 X 8", "6 X 8"}, {Key::CellTabl, "6 x 8", "2 X 2"}, {Key::ShowCellFirstSec, "", "0"},
        {Key::DivineWordDopWordCol, "0", "1"}, {Key::LenColorLine, "", ""},
    };
    for (const auto& c : cases) {
        settings = Settings{};
        store.setFromText(c.key, u8(c.text));
        EXPECT_EQ(StoredText(settings, c.key), u8(c.result)) << DefOf(c.key).name << " '" << c.text << "'";
    }
    // Compliment treats "on" differently from the switches above: setFromText throws a Failure
    // with this message.
    EXPECT_EQ(failureOf([&] { store.setFromText(Key::Compliment, QStringLiteral("on")); }),
              QStringLiteral("'on' is not a valid integer value"));
}

TEST_F(StoreFixture, ShownDialogReloadsGridKeysOnEverySelection)
{
    // Per-grid keys are on, and only the 4 X 4 file stores NoProportional=1.
    put("1/sys.ini", {"SavePersonalCells=1"});
    put("1/sys4x4.ini", {"NoProportional=1"});
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        settings = Settings{};
        settings.SavePersonalCells = true;
        // setGridKeysShown decides whether selectGrid reloads the per-grid keys. Hidden,
        // NoProportional stays false; shown, it is read from sys4x4.ini.
        store.setGridKeysShown(shown);
        host.forget();
        store.selectGrid(3);
        EXPECT_EQ(store.CurrentGridSize(), GridSizes()[3]);
        EXPECT_EQ(settings.NoProportional, shown);
        EXPECT_EQ(host.busyDepth, 0);
    }

    // A load selects the stored size afresh, which reloads once more.
    put("1/sys.ini", {"SavePersonalCells=1", "CellTabl=4 X 4"});
    host.forget();
    store.LoadSettings();
    // With the grid keys shown, the load's own busy span and the reload from reselecting 4 X 4
    // give two ons; hidden, only the load's own one remains.
    EXPECT_EQ(host.busyOns, 2);
    store.setGridKeysShown(false);
    host.forget();
    store.LoadSettings();
    EXPECT_EQ(host.busyOns, 1);
}

// ---- ReloadGridSettings ----

TEST_F(StoreFixture, ReloadNeedsPersonalCells)
{
    // Without SavePersonalCells the reload reads no key from either file and starts no busy span.
    put("1/sys.ini", {"NoProportional=1", "DivineWord=1"});
    put("1/sys4x4.ini", {"NoProportional=1"});
    settings.CellTabl = 3;
    store.ReloadGridSettings();
    EXPECT_FALSE(settings.NoProportional);
    EXPECT_FALSE(settings.DivineWord);
    EXPECT_EQ(host.busyOns, 0);
}

TEST_F(StoreFixture, ReloadWithoutFolderFileResetsTheDealtSizeOnly)
{
    // Folder "5" has no sys.ini. The reload resets only the dealt size to the smallest grid and
    // reports no key.
    settings.SavePersonalCells = true;
    store.selectGrid(3);
    playIn("5");
    host.forget();
    store.ReloadGridSettings();
    EXPECT_EQ(store.CurrentGridSize(), SmallestGrid());
    EXPECT_EQ(settings.CellTabl, 3);
    EXPECT_TRUE(host.changed.empty());
}

TEST_F(StoreFixture, ReloadReadsGridKeysThenTheWordKeys)
{
    // The file stores SaveSettingsFolder 0, a description and a size, which a reload must leave
    // alone, and DivineWordSizeWordCol 50, which is stored as 12.
    put("1/sys.ini", {"SaveSettingsFolder=0", "DivineWord=1", "LenColorLine=30", "Description=Птицы", "CellTabl=6 X 6",
                      "NoProportional=1", "ShowCellFirstSec=20", "DivineWordSizeWordCol=50"});
    // Without a per-grid file, NoProportional and ShowCellFirstSec come from sys.ini. With
    // sys4x4.ini, every per-grid key comes from it, so NoProportional returns to false and
    // ShowCellFirstSec is 40. Either way the per-grid keys are reported before the word keys,
    // UnLockAll and LenColorLine.
    const struct {
        const char* gridFile;  // nullptr: none
        bool noProportional;
        const char* firstSec;
        std::vector<Key> changed;
    } cases[] = {
        {nullptr, true, "20",
         {Key::NoProportional, Key::ShowCellFirstSec, Key::DivineWord, Key::DivineWordSizeWordCol, Key::UnLockAll,
          Key::LenColorLine}},
        {"sys4x4.ini", false, "40",
         {Key::ShowCellFirstSec, Key::DivineWord, Key::DivineWordSizeWordCol, Key::UnLockAll, Key::LenColorLine}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gridFile ? c.gridFile : "<none>");
        // Removes the previous row's per-grid file, so the row without one really has none.
        QFile::remove(at("1/sys4x4.ini"));
        if (c.gridFile)
            put(QStringLiteral("1/") + c.gridFile, {"ShowCellFirstSec=40"});
        settings = Settings{};
        settings.SavePersonalCells = true;
        // Index 3 is 4 X 4, which makes sys4x4.ini the per-grid file.
        settings.CellTabl = 3;
        host.forget();
        store.ReloadGridSettings();
        EXPECT_EQ(settings.NoProportional, c.noProportional);
        EXPECT_EQ(settings.ShowCellFirstSec, u8(c.firstSec));
        EXPECT_EQ(settings.DivineWordSizeWordCol, QStringLiteral("12"));
        EXPECT_EQ(host.changed, c.changed);
        // Not part of a reload: the save switches, the description, the size.
        EXPECT_TRUE(settings.SaveSettingsFolder);
        EXPECT_EQ(settings.Description, QString());
        EXPECT_EQ(settings.CellTabl, 3);
        EXPECT_EQ(host.busyDepth, 0);
        EXPECT_EQ(host.busyOns, 1);
    }

    // A count the reload cannot use takes its default; the keys after it are read.
    put("1/sys.ini", {"DivineWordDopWordCol=zz", "LenColorLine=30"});
    // Starting from 9 shows that the unusable "zz" is replaced by the default 1 rather than kept.
    settings.DivineWordDopWordCol = QStringLiteral("9");
    EXPECT_EQ(failureOf([&] { store.ReloadGridSettings(); }), QString());
    EXPECT_EQ(settings.DivineWordDopWordCol, QStringLiteral("1"));
    EXPECT_EQ(settings.LenColorLine, QStringLiteral("30"));
    EXPECT_TRUE(store.takeNotice().contains("DivineWordDopWordCol"));
    EXPECT_EQ(host.busyDepth, 0);
}

// ---- SaveSettings ----

TEST_F(StoreFixture, SaveWithoutFolderSettingsWritesTheProgramKeysOnly)
{
    // MenuOFF and ButtonOFF are on, so their written "1" can be told apart from the defaults.
    settings.MenuOFF = settings.ButtonOFF = true;
    settings.SaveSettingsFolder = false;
    // Both folders are created, and then play moves to "5"; with SaveSettingsFolder off, nothing
    // may be written there.
    playIn("5");
    playIn("1");
    folders.GameFolder = at("5");
    store.SaveSettings();
    // Exact bytes: the section header and the five program keys, in order, each ending in CR LF.
    EXPECT_EQ(raw("1/sys.ini"), QByteArray("[SETTINGS]\r\nMenuOFF=1\r\nSaveFolderName=0\r\nButtonOFF=1\r\nFullScreen=0\r\n"
                                           "VoiceNewNames=1\r\n"));
    EXPECT_FALSE(QFile::exists(at("5/sys.ini")));
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(StoreFixture, AProgramSwitchIsStoredAloneAndReadBackAtTheNextStart)
{
    playIn("1");
    store.LoadSettings();
    ASSERT_TRUE(settings.VoiceNewNames);  // on by default
    settings.MenuOFF = true;              // changed, not saved: stays off the file
    // SaveProgramSwitch writes only its own key and sets the field; MenuOFF was changed in memory
    // but stays off the file.
    store.SaveProgramSwitch(Key::VoiceNewNames, false);
    EXPECT_EQ(raw("1/sys.ini"), QByteArray("[SETTINGS]\r\nVoiceNewNames=0\r\n"));
    EXPECT_FALSE(settings.VoiceNewNames);
    EXPECT_EQ(host.busyDepth, 0);

    Settings next;
    // A second store on the same folders reads the stored switch back as off.
    SettingsStore again(next, folders, history, host);
    again.LoadSettings();
    EXPECT_FALSE(next.VoiceNewNames);
}

TEST_F(StoreFixture, SaveWritesEachGroupInOrderIntoItsFile)
{
    const QStringList program = namesOf(KeyGroup::Program);
    const QStringList folder = namesOf(KeyGroup::Folder);
    const QStringList grid = namesOf(KeyGroup::Grid);
    // Guards the index into the grid key list that this test relies on.
    ASSERT_EQ(grid.at(12), QStringLiteral("Sound1Yes.wav"));

    // Game folder "5" is separate from the common folder "1". When the game folder is "1", both
    // files are the same, so it holds the program keys too. With personal cells, the grid keys
    // move to sys6x6.ini.
    const struct {
        const char* gameFolder;
        bool personal;
        QStringList programFile, folderFile, gridFile;  // keys of 1/sys.ini, <game>/sys.ini, <game>/sys6x6.ini
    } cases[] = {
        {"5", false, program, folder + grid, {}},
        {"5", true, program, folder, grid},
        {"1", false, program + folder + grid, program + folder + grid, {}},
        {"1", true, program + folder, program + folder, grid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gameFolder) + (c.personal ? " personal" : ""));
        // Both folders are removed before each row, so the keys found come only from this row's
        // save.
        QDir(at("1")).removeRecursively();
        QDir(at("5")).removeRecursively();
        playIn(QString::fromLatin1(c.gameFolder));
        // The common folder is recreated after removal, so the program file can be written even
        // when play is in "5".
        QDir().mkpath(at("1"));
        settings = awayFromDefaults();
        settings.SaveSettingsFolder = true;
        settings.SavePersonalCells = c.personal;
        store.SaveSettings();
        const QString game = QString::fromLatin1(c.gameFolder);
        EXPECT_EQ(keysIn("1/sys.ini"), c.programFile);
        EXPECT_EQ(keysIn(game + "/sys.ini"), c.folderFile);
        EXPECT_EQ(keysIn(game + "/sys6x6.ini"), c.gridFile);
        // The grid values land in sys6x6.ini with personal cells, otherwise in the game folder's
        // sys.ini.
        const QString gridAt = game + (c.personal ? "/sys6x6.ini" : "/sys.ini");
        // NoSound is stored as "2", and Sound1Yes, away from its default, as "0".
        EXPECT_EQ(value(gridAt, "SoundCell"), QStringLiteral("2"));
        EXPECT_EQ(value(gridAt, "Sound1Yes.wav"), QStringLiteral("0"));
        EXPECT_EQ(value(gridAt, "Show2OpenCellMillesec"), QStringLiteral("700"));
        EXPECT_EQ(value(game + "/sys.ini", "CellTabl"), QStringLiteral("6 X 6"));
        EXPECT_EQ(value(game + "/sys.ini", "SaveSettingsFolder"), QStringLiteral("1"));
        EXPECT_EQ(value(game + "/sys.ini", "UnLockAll"), QStringLiteral("1"));
        // MenuOFF appears in the game folder's file only when that file is also the common one.
        EXPECT_EQ(value(game + "/sys.ini", "MenuOFF"), c.gameFolder == std::string("1") ? "1" : "<absent>");
        // The description is written in Windows-1251 on its own line.
        EXPECT_TRUE(raw(game + "/sys.ini").contains(cp1251::encode(u8("Description=Лесные звери\r\n"))));
        EXPECT_EQ(host.busyDepth, 0);
    }
}

TEST_F(StoreFixture, SaveKeepsOtherKeysAndRoundTripsThroughALoad)
{
    // The file holds a record and older values. The save must keep the record and update the other
    // two in place.
    put("5/sys.ini", {"R4x4=12 ходов", "NoProportional=0", "Description=старое"});
    QDir().mkpath(at("1"));
    playIn("5");
    settings = awayFromDefaults();
    settings.SaveSettingsFolder = true;
    settings.SavePersonalCells = true;
    store.SaveSettings();
    EXPECT_EQ(value("5/sys.ini", "R4x4"), u8("12 ходов"));
    EXPECT_EQ(value("5/sys.ini", "Description"), u8("Лесные звери"));
    // Keys already in the file keep their positions at the top; new keys follow them.
    EXPECT_EQ(keysIn("5/sys.ini").mid(0, 3), (QStringList{"R4x4", "NoProportional", "Description"}));

    // A new run that plays the same folder reads back every value.
    Settings again;
    FolderState folders2 = FolderState::startingIn(dir.path());
    folders2.GameFolder = at("5");
    HistoryList history2;
    RecordingHost host2;
    SettingsStore store2(again, folders2, history2, host2);
    store2.LoadSettings();
    for (const KeyDef& def : AllKeys()) {
        if (def.group != KeyGroup::Program) {
            EXPECT_EQ(StoredText(again, def.key), StoredText(settings, def.key)) << def.name;
        }
    }
    // 6 X 6 is selected and no R6x6 record exists, so only the placeholder text is shown.
    EXPECT_EQ(host2.records, QStringList{u8("нет")});  // R6x6 absent
}

TEST_F(StoreFixture, ASaveNeverWritesANumberTheLoadWouldRefuse)
{
    QDir().mkpath(at("1"));
    // Each unusable text is written corrected: "abc" gives 10, empty gives 0, "x" gives 3, 99
    // gives 34 and -5 gives 16, as the reads below check.
    settings.ShowCellFirstSec = "abc";
    settings.Show2OpenCellMillesec = "";
    settings.DivineWordSizeWordCol = "x";
    settings.DivineWordDopWordCol = "99";
    settings.LenColorLine = "-5";
    store.SaveSettings();
    EXPECT_EQ(value("1/sys.ini", "ShowCellFirstSec"), "10");
    EXPECT_EQ(value("1/sys.ini", "Show2OpenCellMillesec"), "0");
    EXPECT_EQ(value("1/sys.ini", "DivineWordSizeWordCol"), "3");
    EXPECT_EQ(value("1/sys.ini", "DivineWordDopWordCol"), "34");
    EXPECT_EQ(value("1/sys.ini", "LenColorLine"), "16");
    store.LoadSettings();
    // The file just written loads without any notice.
    EXPECT_EQ(store.takeNotice(), QString());
}

TEST_F(StoreFixture, SaveStopsAtAFailingWrite)
{
    // A file named "1" takes the place of the common folder, so writing its sys.ini fails.
    putRaw("1", "a file where the common folder should be");
    settings.SaveSettingsFolder = true;
    playIn("5");
    // The common file is written first. Its failure stops the save before the game folder's file
    // is written, and the Failure names the full path.
    EXPECT_EQ(failureOf([&] { store.SaveSettings(); }), QStringLiteral("Unable to write to ") + at("1/sys.ini"));
    EXPECT_FALSE(QFile::exists(at("5/sys.ini")));
    EXPECT_EQ(host.busyDepth, 0);

    // The common folder is made writable again and the game folder is blocked by a file in the
    // same way.
    QFile::remove(at("1"));
    QDir().mkpath(at("1"));
    QDir(at("5")).removeRecursively();
    putRaw("5", "a file where the game folder should be");
    EXPECT_EQ(failureOf([&] { store.SaveSettings(); }), QStringLiteral("Unable to write to ") + at("5/sys.ini"));
    // The program file was written before the game folder's write failed.
    EXPECT_EQ(keysIn("1/sys.ini"), namesOf(KeyGroup::Program));
    EXPECT_EQ(host.busyDepth, 0);
    // Neither failing save switched busy off more often than on.
    EXPECT_FALSE(host.busyWentNegative);
}

// A save into a file that Notepad stored as UTF-16 leaves one the older
// program reads too, and says so on the status line; the file keeps every
// other key, and the next save says nothing.
TEST_F(StoreFixture, ASaveThatChangesTheFilesCodingSaysSo)
{
    // A UTF-16 LE file with a byte-order mark and a comment line before the section.
    putRaw("1/sys.ini", utf16Le(u8("; Ёж\r\n[SETTINGS]\r\nR4x4=12 ходов\r\nDescription=Птицы\r\n")));
    store.LoadSettings();
    EXPECT_EQ(settings.Description, u8("Птицы"));
    settings.DivineWord = true;
    store.SaveSettings();
    const QByteArray saved = raw("1/sys.ini");
    // The saved file is Windows-1251 and begins with the same comment, header, record and
    // description, so nothing from the old file is lost.
    EXPECT_TRUE(saved.startsWith(cp1251::encode(u8("; Ёж\r\n[SETTINGS]\r\nR4x4=12 ходов\r\nDescription=Птицы\r\n"))))
        << saved.toStdString();
    EXPECT_EQ(value("1/sys.ini", "DivineWord"), "1");
    const QString notice = store.takeNotice();
    // The notice names the file with native separators.
    EXPECT_EQ(notice, u8("Файл настроек \"%1\" записан в кодировке Windows-1251 вместо UTF-16 LE")
                          .arg(QDir::toNativeSeparators(folders.FolderSettingsFile())));
    // The file is already Windows-1251 now, so the next save reports nothing.
    store.SaveSettings();
    EXPECT_EQ(store.takeNotice(), QString());
}

// ---- SaveExitState ----

TEST_F(StoreFixture, FirstExitCreatesTheProgramFileWithFolderAndHistory)
{
    QDir().mkpath(at("1"));
    playIn("7");
    store.LoadSettings();  // nothing to read yet
    store.SaveExitState();
    // Only pathfileGAME and the history keys are written, in that order; empty history entries are
    // written too.
    EXPECT_EQ(keysIn("1/sys.ini"), QStringList{"pathfileGAME"} + historyNames());
    EXPECT_EQ(value("1/sys.ini", "pathfileGAME"), "7");
    for (const QString& key : historyNames())
        EXPECT_EQ(value("1/sys.ini", key.toLatin1().constData()), QString()) << key.toStdString();
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(StoreFixture, ExitStateRoundTripsIntoTheNextRun)
{
    // The old file has history at positions 1 and 3 with a gap at 2, an old folder path and
    // SaveFolderName 0.
    put("1/sys.ini", {"SaveFolderName=0", "History1=старое", "History3=ещё", "pathfileGAME=C:\\old"});
    // Two folders are played in turn, each added to the history, so the later one ends up first.
    for (const char* folder : {"5", "Лесные звери"}) {
        playIn(folder);
        AddToHistory(history, u8(folder));
    }
    store.SaveExitState();
    EXPECT_EQ(value("1/sys.ini", "pathfileGAME"), u8("Лесные звери"));
    // SaveExitState leaves SaveFolderName as stored.
    EXPECT_EQ(value("1/sys.ini", "SaveFolderName"), QStringLiteral("0"));
    // The old history moves down two places gap included: the old entries 1 and 3 become 3 and 5,
    // with an empty 4.
    const QStringList expected{u8("Лесные звери"), "5", u8("старое"), "", u8("ещё")};

    Settings again;
    FolderState folders2 = FolderState::startingIn(dir.path());
    HistoryList history2;
    for (int i = 0; i < HistoryList::Size; ++i)
        history2.set(i, QStringLiteral("stale"));
    RecordingHost host2;
    SettingsStore store2(again, folders2, history2, host2);
    store2.LoadSettings();
    for (int i = 0; i < HistoryList::Size; ++i)
        EXPECT_EQ(history2.at(i), i < expected.size() ? expected[i] : QString()) << i;
    // The new run reads the history once, from the common file.
    EXPECT_EQ(host2.historyLoads, 1);
}

}  // namespace
