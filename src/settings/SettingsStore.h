// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reads and writes the settings files: the program-wide one in the common
// folder, the game folder's "sys.ini" and the optional per-grid files.
// Every operation goes to the files on disk; a failure throws zk::Failure and
// leaves what was read or written before it in place.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "folders/FolderState.h"
#include "folders/HistoryList.h"
#include "folders/ProgramFolder.h"
#include "platform/Ini.h"
#include "settings/GridSize.h"
#include "settings/Settings.h"

namespace zk {

// What the settings need from the windows. Every member has a harmless
// default so the store runs without any window.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    // A field changed its value (by a load or by the user); the window applies
    // the effect of that option. Not called when a field is set to the value it
    // already had, except for CellTabl, whose every selection counts.
    virtual void settingChanged(Key) {}

    virtual bool menuLocked() const { return false; }
    // Locks the main menu without a message.
    virtual void lockMenu() {}
    // The current record of the folder for the selected size ("нет" when none).
    virtual void showRecord(const QString&) {}
    virtual void turnDialogToMainPage() {}
    // The history entries were replaced by the first load that found its file.
    virtual void historyLoaded() {}
    // Busy pointer on or off around file work.
    virtual void setBusy(bool) {}
    // A line for the status bar (a write that went ahead without its lock).
    virtual void showNotice(const QString&) {}
};

class SettingsStore {
public:
    SettingsStore(Settings& settings, FolderState& folders, HistoryList& history, SettingsHost& host)
        : s_(settings), folders_(folders), history_(history), host_(host) {}

    void LoadSettings();
    void ReloadGridSettings();
    // Each file is written under its SettingsFileLock, changing only the keys
    // of this save; what other copies wrote meanwhile stays.
    void SaveSettings();
    // The last folder and the history: the history on disk (other copies may
    // have changed it) with the folders this run played since its last save
    // moved to the front in the order played.
    void SaveExitState();

    // The size the next memory game is dealt in. It is the size selected
    // (Settings::CellTabl, which the dialog shows and the files store), except
    // after a load found no settings file for the folder: its game is dealt
    // in the smallest size while the selection stays. Written only here.
    const GridSize& CurrentGridSize() const { return GridSizes()[dealt_]; }

    // Sets a field as the dialog and the loads do: runs its effect when the
    // value changes. Text forms as stored; a switch text that is no integer
    // throws Failure. An unknown CellTabl or SoundCell text is ignored.
    void setFromText(Key key, const QString& text);
    void setSwitch(Key key, bool on);
    // Sets a program-wide switch and writes that key alone to the program-wide
    // file (under its lock, like every save). A failed write throws Failure;
    // the field keeps the new value.
    void SaveProgramSwitch(Key key, bool on);
    // Selects a grid size, always as a fresh selection, also to deal in;
    // while the grid keys are shown, reads them again for that size.
    void selectGrid(int index);
    // Whether the grid keys are shown (by the settings dialog): then each
    // selection reads the grid keys of its size again, so that the dialog
    // shows the size's own values.
    void setGridKeysShown(bool shown) { gridKeysShown_ = shown; }

    // The folder the last run played, when the program-wide settings ask to
    // resume it (SaveFolderName is 1 and the file names a folder). An
    // unparsable SaveFolderName throws Failure.
    std::optional<QString> FolderToResume() const;

    // What the status line says of values the loads replaced since the last
    // call (each folder with each key whose stored text the program cannot
    // use or has text after its number, named once in the run) and of files
    // the saves wrote in another coding than they found. Empty when there is
    // nothing new.
    QString takeNotice();

    // The game a folder's own settings file names, as a load reads it: true
    // for the word game (DivineWord), nothing when the file or the key is
    // missing or holds a text the load cannot use. An unreadable file
    // throws Failure.
    static std::optional<bool> StoredWordGame(const QString& folder);

    // Where SaveExitState keeps the folder of the last game.
    static QString LastFolderKey();
    // Read with this default, a key is known to be absent.
    static QString MissingMark() { return QStringLiteral("пусто"); }
    // The last folder's place in the program-wide file, for the copy of the demo.
    static StoredKey LastFolderPlace() { return {SettingsSection(), LastFolderKey(), MissingMark()}; }

private:
    QString gridFile() const;
    // Runs `change` on `file` under its lock; a write that changed the
    // file's coding is named on the status line.
    void writeShared(const QString& file, const std::function<std::optional<CodingChange>(IniFile&)>& change);
    void readGridKeys(const IniFile& ini);
    void readKey(const IniFile& ini, Key key);
    // The text a load takes for `key` (a number or SoundCell) from the stored
    // `text`: the number it begins with, or the key's default when it is no
    // number the program can use.
    QString usableText(const IniFile& ini, Key key, const QString& text);
    // `taken`, after naming on the status line a stored `text` that has text
    // after its number.
    QString noteTextAfter(const IniFile& ini, Key key, const QString& text, const QString& taken, bool textAfter);
    // A stored text the program cannot use: it gives way to the key's default
    // for this load, and the status line names it.
    void replaced(const IniFile& ini, Key key, const QString& text);
    // Adds a note on a stored value to the status line's, once per file, key
    // and text in the run.
    void addNotice(const IniFile& ini, Key key, const QString& text, const QString& notice);
    static QString folderShown(const IniFile& ini);
    void setSoundCell(SoundCellMode mode);
    // A folder without settings is dealt in the smallest size.
    void dealSmallestGrid();

    Settings& s_;
    FolderState& folders_;
    HistoryList& history_;
    SettingsHost& host_;
    int dealt_ = 0;  // index into GridSizes()
    bool gridKeysShown_ = false;
    bool historyLoaded_ = false;
    QSet<QString> named_;     // file, key and text of every value named so far
    QStringList notices_;     // not yet taken by the status line
};

}  // namespace zk
