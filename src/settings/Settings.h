// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Every option of the program, one field per settings key, and the table that
// declares each key's name, text form, group and default once.
#include <QString>
#include <optional>
#include <span>
#include <variant>

namespace zk {

struct PreviewKeys;

enum class SoundCellMode { VoiceCell = 0, VoiceOpening = 1, NoSound = 2 };

// Field initialisers are the values before any file was loaded.
struct Settings {
    // Program-wide keys.
    bool MenuOFF = false;
    bool SaveFolderName = false;
    bool ButtonOFF = false;   // the folder strip is hidden
    bool FullScreen = false;
    // The parent's window voices a renamed picture that has no recording.
    bool VoiceNewNames = true;

    // Folder keys.
    bool SaveSettingsFolder = true;
    bool SavePersonalCells = false;
    bool DivineWord = false;
    bool DivineWordSizeWord = false;
    QString DivineWordSizeWordCol = QStringLiteral("3");
    bool DivineWordDopWord = false;
    QString DivineWordDopWordCol = QStringLiteral("1");
    bool DivineWordLet = false;
    bool DivineWordPromp = true;
    bool DivineWordOrder = false;
    bool DivineWordLowerCase = false;
    bool DivineFileOrder = true;
    bool DivineSoundPicture = true;
    bool DivineSoundFirstPicture = true;
    bool DivineSoundFile = false;
    bool LockRunGame = true;
    bool UnLockAll = true;  // off when a loaded file lacks the key
    bool LowSpeedS = false;
    bool Click1 = false;
    QString LenColorLine = QStringLiteral("16");
    QString Description;
    int CellTabl = 0;  // index into GridSizes() of the selected size

    // Per-grid keys.
    bool NoProportional = false;
    bool ShowSmallCellBig = true;
    bool NoNearCell = false;
    bool ShowSmallCellBigLast = true;
    bool ShowCellFirst = false;
    QString ShowCellFirstSec = QStringLiteral("10");
    bool Show2OpenCell = false;
    QString Show2OpenCellMillesec = QStringLiteral("500");
    bool ShowCellSound = false;
    bool ShowCellGuess = false;
    bool ShowProgress = true;
    SoundCellMode SoundCell = SoundCellMode::VoiceCell;
    bool Sound1Yes = true;
    bool Sound1No = true;
    bool Sound1 = true;
    bool FullSound1Yes = false;
    bool FullSound1No = false;
    bool Compliment = true;
};

enum class Key {
    MenuOFF, SaveFolderName, ButtonOFF, FullScreen, VoiceNewNames,
    SaveSettingsFolder, SavePersonalCells, DivineWord, DivineWordSizeWord, DivineWordSizeWordCol,
    DivineWordDopWord, DivineWordDopWordCol, DivineWordLet, DivineWordPromp, DivineWordOrder,
    DivineWordLowerCase, DivineFileOrder, DivineSoundPicture, DivineSoundFirstPicture, DivineSoundFile,
    LockRunGame, UnLockAll, LowSpeedS, Click1, LenColorLine, Description, CellTabl,
    NoProportional, ShowSmallCellBig, NoNearCell, ShowSmallCellBigLast, ShowCellFirst, ShowCellFirstSec,
    Show2OpenCell, Show2OpenCellMillesec, ShowCellSound, ShowCellGuess, ShowProgress, SoundCell,
    Sound1Yes, Sound1No, Sound1, FullSound1Yes, FullSound1No, Compliment,
};

enum class KeyGroup { Program, Folder, Grid };

using FieldRef = std::variant<bool Settings::*, QString Settings::*, SoundCellMode Settings::*, int Settings::*>;

struct KeyDef {
    Key key;
    const char* name;      // the key as stored ("Sound1Yes.wav")
    KeyGroup group;
    const char* ifAbsent;  // default of a read from a file that lacks the key
    FieldRef field;
    // A folder key of the word game that a new grid size's selection reads
    // again from the folder's file, beside the size's own grid keys.
    bool rereadWithGrid = false;
};

// The section of every settings file that holds the keys.
inline QString SettingsSection() { return QStringLiteral("SETTINGS"); }

// All keys in the order the store reads and writes each group.
std::span<const KeyDef> AllKeys();
const KeyDef& DefOf(Key key);
// The key as stored, and the value a read from a file without it gives.
inline QString KeyName(Key key) { return QString::fromLatin1(DefOf(key).name); }
inline QString IfAbsent(Key key) { return QString::fromUtf8(DefOf(key).ifAbsent); }
// The keys a folder button's preview reads from a folder's settings file.
PreviewKeys FolderPreviewKeys();
// The keys of one group, in order.
std::span<const KeyDef> KeysOf(KeyGroup group);

// The stored text of a field ("1"/"0" for switches, the text of numbers,
// "0"/"1"/"2" for SoundCell, the CellTabl text of the selected size).
QString StoredText(const Settings& s, Key key);

// The correction the count and time boxes apply after every change: empty
// text, values below and above the range are replaced; a text that is no
// integer stays as it is. Other keys come back unchanged.
QString RangeCorrected(Key key, const QString& text);

// The keys read as whole numbers: the switches (all but ButtonOFF and
// FullScreen, where any text but "0" means on), the counts, the times and
// LenColorLine.
bool IsNumberKey(Key key);
// The number `text` gives `key` after the range correction, or nothing when
// the program cannot use it: no whole number, or a LenColorLine outside
// 0 .. MaxColorLine. Keys that are no numbers give nothing.
std::optional<int> UsableNumber(Key key, const QString& text);
// The longest progress line a parent can ask for, in words.
inline constexpr int MaxColorLine = 99999;
// The number a game reads from a count, time or length field: the field's
// value, or the key's default when the field holds a text it cannot use.
int NumberOf(const Settings& s, Key key);
// The text a save writes for `key`: the field's stored text, range-corrected,
// or the key's default when the load could not use it.
QString SavedText(const Settings& s, Key key);

}  // namespace zk
