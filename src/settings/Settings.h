// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Every option of the program, one field per settings key, and the table that
// declares every fact of each key once: its stored name, group, default,
// initial value, kind, range and the dialog's control that shows it.
#include <QString>
#include <optional>
#include <span>
#include <variant>

namespace zk {

struct PreviewKeys;

enum class SoundCellMode { VoiceCell = 0, VoiceOpening = 1, NoSound = 2 };

// One field per key of the table below. A new Settings holds each key's
// initial value, the value before any file was loaded (KeyDef::initial).
struct Settings {
    Settings();

    // Program-wide keys.
    bool MenuOFF;
    bool SaveFolderName;
    bool ButtonOFF;   // the folder strip is hidden
    bool FullScreen;
    // The parent's window voices a renamed picture that has no recording.
    bool VoiceNewNames;

    // Folder keys.
    bool SaveSettingsFolder;
    bool SavePersonalCells;
    bool DivineWord;
    bool DivineWordSizeWord;
    QString DivineWordSizeWordCol;
    bool DivineWordDopWord;
    QString DivineWordDopWordCol;
    bool DivineWordLet;
    bool DivineWordPromp;
    bool DivineWordOrder;
    bool DivineWordLowerCase;
    bool DivineFileOrder;
    bool DivineSoundPicture;
    bool DivineSoundFirstPicture;
    bool DivineSoundFile;
    bool LockRunGame;
    bool UnLockAll;  // on at first, off when a loaded file lacks the key
    bool LowSpeedS;
    bool Click1;
    QString LenColorLine;
    QString Description;
    int CellTabl;  // index into GridSizes() of the selected size

    // Per-grid keys.
    bool NoProportional;
    bool ShowSmallCellBig;
    bool NoNearCell;
    bool ShowSmallCellBigLast;
    bool ShowCellFirst;
    QString ShowCellFirstSec;
    bool Show2OpenCell;
    QString Show2OpenCellMillesec;
    bool ShowCellSound;
    bool ShowCellGuess;
    bool ShowProgress;
    SoundCellMode SoundCell;
    bool Sound1Yes;
    bool Sound1No;
    bool Sound1;
    bool FullSound1Yes;
    bool FullSound1No;
    bool Compliment;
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

// How a key's text is read.
enum class KeyKind {
    Switch,        // "1" or "0", read as a whole number
    WindowSwitch,  // "0" is off, any other text on (ButtonOFF, FullScreen); no number
    Number,        // a count, a time or a length, kept as typed and read through NumberOf
    Text,          // kept as typed
    GridChoice,    // the CellTabl text of a grid size
    SoundChoice,   // "0", "1" or "2" (SoundCellMode)
};

// What a number outside its range gives.
enum class Beyond {
    Clamped,   // the nearer end
    Default,   // below the range its start, above it the key's default
    Unusable,  // left as typed, and read as the key's default
};

// The whole numbers a Number key takes. An empty text is the range's start
// (Clamped and Default), as is a text below it.
struct KeyRange {
    int min = 0, max = 0;
    Beyond beyond = Beyond::Clamped;
};

// The control of the settings dialog that shows a key, by what it does.
enum class DialogBox {
    None,          // not in the dialog (the menu's switches, VoiceNewNames)
    CheckBox,
    NumberBox,     // digits only, range-corrected after every change
    DigitsBox,     // digits only, as many as the range's end has
    TextBox,
    GridButtons,   // the radio buttons of the grid sizes
    SoundButtons,  // the radio buttons of SoundCell
};

// One row of the key table: every fact of a key.
struct KeyDef {
    Key key;
    const char* name;      // the key as stored ("Sound1Yes.wav")
    KeyGroup group;
    const char* ifAbsent;  // default of a read from a file that lacks the key
    FieldRef field;
    KeyKind kind;
    DialogBox box = DialogBox::None;
    const char* boxName = nullptr;  // the object name of the dialog's control
    KeyRange range = {};             // Number keys only
    // A folder key of the word game that a new grid size's selection reads
    // again from the folder's file, beside the size's own grid keys.
    bool rereadWithGrid = false;
    // The value before any file was loaded, when it is not ifAbsent.
    const char* initial = nullptr;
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
// LenColorLine (KeyKind::Switch and KeyKind::Number).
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
