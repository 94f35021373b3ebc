// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "folders/History.h"
#include "platform/Failure.h"
#include "platform/FileLock.h"

namespace zk {

namespace {

// Busy pointer for the lifetime of the guard, also when a Failure leaves early.
class Busy {
public:
    explicit Busy(SettingsHost& host) : host_(host) { host_.setBusy(true); }
    ~Busy() { host_.setBusy(false); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    SettingsHost& host_;
};

QString historyKey(int i) { return QStringLiteral("History%1").arg(i + 1); }

// The stored texts of the keys of `group`, in the group's order.
QList<std::pair<QString, QString>> storedValues(const Settings& s, KeyGroup group)
{
    QList<std::pair<QString, QString>> values;
    for (const KeyDef& def : KeysOf(group))
        values.append({KeyName(def.key), SavedText(s, def.key)});
    return values;
}

// The number a stored text gives `key`, read as a load reads it.
std::optional<int> storedNumber(Key key, const QString& text)
{
    return UsableNumber(key, LeadingInteger(text).value_or(text));
}

// Whether the digits of `number` (however many) make zero.
bool isZero(const QString& number)
{
    return std::none_of(number.begin(), number.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

// The folder keys a load reads before the grid size (everything but CellTabl).
bool loadedWithFolder(Key key) { return key != Key::CellTabl; }
}  // namespace

QString SettingsStore::gridFile() const
{
    return files::join(folders_.GameFolder, GridSizes()[s_.CellTabl].FileName());
}

void SettingsStore::readKey(const IniFile& ini, Key key)
{
    const QString text = ini.read(SettingsSection(), KeyName(key), IfAbsent(key));
    setFromText(key, IsNumberKey(key) || key == Key::SoundCell ? usableText(ini, key, text) : text);
}

QString SettingsStore::usableText(const IniFile& ini, Key key, const QString& text)
{
    // A number with a word after it ("5 сек", "1 ; включил") counts as the
    // number, as the profile functions' integer read takes it.
    bool textAfter = false;
    const std::optional<QString> number = LeadingInteger(text, &textAfter);
    if (key == Key::SoundCell) {
        // A mode it does not know leaves the mode as it is, unnamed.
        const bool known = number && (*number == u"0" || *number == u"1" || *number == u"2");
        return known ? noteTextAfter(ini, key, text, *number, textAfter) : text;
    }
    // Any other text is judged whole, as the range correction judges it.
    const QString read = number.value_or(text);
    if (!UsableNumber(key, read)) {
        replaced(ini, key, text);
        return IfAbsent(key);
    }
    return noteTextAfter(ini, key, text, RangeCorrected(key, read), number && textAfter);
}

QString SettingsStore::noteTextAfter(const IniFile& ini, Key key, const QString& text, const QString& taken,
                                     bool textAfter)
{
    if (textAfter)
        addNotice(ini, key, text,
                  QStringLiteral("в настройках папки \"%1\" после числа в значении %2 \"%3\" стоит текст, взято %4")
                      .arg(folderShown(ini), KeyName(key), text, taken));
    return taken;
}

void SettingsStore::replaced(const IniFile& ini, Key key, const QString& text)
{
    addNotice(ini, key, text,
              QStringLiteral("в настройках папки \"%1\" значение %2 \"%3\" не подходит, взято %4")
                  .arg(folderShown(ini), KeyName(key), text, IfAbsent(key)));
}

QString SettingsStore::folderShown(const IniFile& ini)
{
    return QDir::toNativeSeparators(QFileInfo(ini.path()).path());
}

void SettingsStore::addNotice(const IniFile& ini, Key key, const QString& text, const QString& notice)
{
    const QString id = ini.path() + u'\n' + KeyName(key) + u'\n' + text;
    if (named_.contains(id))
        return;
    named_.insert(id);
    notices_ << notice;
}

QString SettingsStore::takeNotice()
{
    QString text = notices_.join(QStringLiteral("; "));
    notices_.clear();
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

void SettingsStore::readGridKeys(const IniFile& ini)
{
    for (const KeyDef& def : KeysOf(KeyGroup::Grid))
        readKey(ini, def.key);
}

void SettingsStore::LoadSettings()
{
    const IniFile f(folders_.FolderSettingsFile());
    if (!f.exists()) {
        dealSmallestGrid();
        host_.turnDialogToMainPage();
        return;
    }
    const QString sec = SettingsSection();
    {
        Busy busy(host_);

        // Program-wide keys: normally only the common folder's file holds them.
        if (storedNumber(Key::MenuOFF, f.read(sec, KeyName(Key::MenuOFF), IfAbsent(Key::MenuOFF))) == 1 &&
            !host_.menuLocked())
            host_.lockMenu();
        for (Key key : {Key::MenuOFF, Key::SaveFolderName, Key::VoiceNewNames}) {
            const QString v = f.read(sec, KeyName(key), MissingMark());
            if (v != MissingMark())
                setSwitch(key, parseInteger(usableText(f, key, v)) != 0);
        }
        // These two only ever turn on by a load; any text but "0" does, a
        // number with a word after it counts as the number.
        for (Key key : {Key::ButtonOFF, Key::FullScreen}) {
            const QString v = f.read(sec, KeyName(key), MissingMark());
            if (v == MissingMark())
                continue;
            bool textAfter = false;
            const std::optional<QString> number = LeadingInteger(v, &textAfter);
            const bool on = number ? !isZero(noteTextAfter(f, key, v, *number, textAfter)) : v != QStringLiteral("0");
            if (on)
                setSwitch(key, true);
        }

        for (const KeyDef& def : KeysOf(KeyGroup::Folder))
            if (loadedWithFolder(def.key))
                readKey(f, def.key);

        if (!historyLoaded_) {
            for (int i = 0; i < HistoryList::Size; ++i)
                history_.set(i, HistoryNameFromStored(folders_.ProgramFolder, f.read(sec, historyKey(i), QString())));
            historyLoaded_ = true;
            host_.historyLoaded();
        }

        const int size = FindGridSize(f.read(sec, KeyName(Key::CellTabl), IfAbsent(Key::CellTabl)));
        if (size >= 0) {
            selectGrid(size);
            host_.showRecord(f.read(sec, GridSizes()[size].RecordKey(), QStringLiteral("нет")));
        }

        // With personal grid settings, a per-grid file that exists supplies
        // all per-grid keys, its missing ones taking their defaults.
        const IniFile g(gridFile());
        readGridKeys(s_.SavePersonalCells && g.exists() ? g : f);
    }
    host_.turnDialogToMainPage();
}

void SettingsStore::ReloadGridSettings()
{
    if (!s_.SavePersonalCells)
        return;
    const IniFile f(folders_.FolderSettingsFile());
    if (!f.exists()) {
        dealSmallestGrid();
        return;
    }
    Busy busy(host_);
    const IniFile g(gridFile());
    readGridKeys(g.exists() ? g : f);
    for (const KeyDef& def : KeysOf(KeyGroup::Folder))
        if (def.rereadWithGrid)
            readKey(f, def.key);
}

void SettingsStore::writeShared(const QString& file, const std::function<std::optional<CodingChange>(IniFile&)>& change)
{
    const SettingsFileLock lock(file);
    if (lock.waitedOut())
        host_.showNotice(SettingsFileLock::WaitedOutMessage());
    IniFile ini(file);
    if (const std::optional<CodingChange> coding = change(ini))
        notices_ << CodingChangeNote(ini.path(), *coding);
}

void SettingsStore::SaveSettings()
{
    const QString sec = SettingsSection();
    {
        Busy busy(host_);
        writeShared(folders_.ProgramSettingsFile(),
                    [&](IniFile& ini) { return ini.write(sec, storedValues(s_, KeyGroup::Program)); });
    }
    if (!s_.SaveSettingsFolder)
        return;
    Busy busy(host_);
    QList<std::pair<QString, QString>> values = storedValues(s_, KeyGroup::Folder);
    if (s_.SavePersonalCells) {
        writeShared(folders_.FolderSettingsFile(), [&](IniFile& ini) { return ini.write(sec, values); });
        writeShared(gridFile(), [&](IniFile& ini) { return ini.write(sec, storedValues(s_, KeyGroup::Grid)); });
    } else {
        writeShared(folders_.FolderSettingsFile(),
                    [&](IniFile& ini) { return ini.write(sec, values + storedValues(s_, KeyGroup::Grid)); });
    }
}

void SettingsStore::SaveProgramSwitch(Key key, bool on)
{
    setSwitch(key, on);
    Busy busy(host_);
    writeShared(folders_.ProgramSettingsFile(), [&](IniFile& ini) {
        return ini.write(SettingsSection(), {{KeyName(key), SavedText(s_, key)}});
    });
}

void SettingsStore::SaveExitState()
{
    Busy busy(host_);
    const QString sec = SettingsSection();
    writeShared(folders_.ProgramSettingsFile(), [&](IniFile& ini) {
        // Another copy on this program folder may have stored its history
        // since this one loaded it: its folders stay, behind this run's.
        HistoryList merged = history_;
        try {
            for (int i = 0; i < HistoryList::Size; ++i)
                merged.set(i, HistoryNameFromStored(folders_.ProgramFolder, ini.read(sec, historyKey(i), QString())));
            for (const QString& name : history_.unsaved())
                AddToHistory(merged, name);
        } catch (const Failure&) {
            // Unreadable: the write below reports what is wrong with the file.
            merged = history_;
        }
        QList<std::pair<QString, QString>> values{
            {LastFolderKey(), StoredFolderName(folders_.ProgramFolder, folders_.GameFolder)}};
        for (int i = 0; i < HistoryList::Size; ++i)
            values.append({historyKey(i), merged.at(i)});
        return ini.write(sec, values);
    });
    history_.forgetUnsaved();
}

QString SettingsStore::LastFolderKey() { return QStringLiteral("pathfileGAME"); }

std::optional<bool> SettingsStore::StoredWordGame(const QString& folder)
{
    const IniFile ini(files::join(folder, QStringLiteral("sys.ini")));
    const QString text = ini.read(SettingsSection(), KeyName(Key::DivineWord), MissingMark());
    if (text == MissingMark())
        return std::nullopt;
    // Read as a load reads it: a number with a word after it counts as the number.
    const std::optional<int> n = storedNumber(Key::DivineWord, text);
    if (!n)
        return std::nullopt;
    return *n != 0;
}

std::optional<QString> SettingsStore::FolderToResume() const
{
    const IniFile program(folders_.ProgramSettingsFile());
    const QString sec = SettingsSection();
    const QString resume = program.read(sec, KeyName(Key::SaveFolderName), IfAbsent(Key::SaveFolderName));
    if (storedNumber(Key::SaveFolderName, resume) != 1)
        return std::nullopt;
    const QString stored = program.read(sec, LastFolderKey(), MissingMark());
    if (stored == MissingMark() || stored.isEmpty())
        return std::nullopt;
    // Found as play finds folders, whatever the letter case and separators;
    // a folder that is gone starts the run as if none were stored.
    const QString folder = files::resolveDir(FolderFromStored(folders_.ProgramFolder, stored));
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

void SettingsStore::setSoundCell(SoundCellMode mode)
{
    if (s_.SoundCell == mode)
        return;
    s_.SoundCell = mode;
    host_.settingChanged(Key::SoundCell);
}

void SettingsStore::setSwitch(Key key, bool on)
{
    bool& field = s_.*std::get<bool Settings::*>(DefOf(key).field);
    if (field == on)
        return;
    field = on;
    host_.settingChanged(key);
    // Speaking the word needs the cells' own voices.
    if (on && (key == Key::DivineSoundPicture || key == Key::DivineSoundFirstPicture || key == Key::DivineSoundFile))
        setSoundCell(SoundCellMode::VoiceCell);
}

void SettingsStore::selectGrid(int index)
{
    s_.CellTabl = index;
    dealt_ = index;
    host_.settingChanged(Key::CellTabl);
    if (gridKeysShown_)
        ReloadGridSettings();
}

void SettingsStore::dealSmallestGrid() { dealt_ = 0; }

void SettingsStore::setFromText(Key key, const QString& text)
{
    const KeyDef& def = DefOf(key);
    if (std::holds_alternative<bool Settings::*>(def.field)) {
        // The window options count any text but "0" as on.
        const bool on = def.kind == KeyKind::WindowSwitch ? text != QStringLiteral("0") : parseInteger(text) != 0;
        setSwitch(key, on);
    } else if (std::holds_alternative<QString Settings::*>(def.field)) {
        QString& field = s_.*std::get<QString Settings::*>(def.field);
        const QString corrected = RangeCorrected(key, text);
        if (field == corrected)
            return;
        field = corrected;
        host_.settingChanged(key);
    } else if (key == Key::SoundCell) {
        if (text == QStringLiteral("0"))
            setSoundCell(SoundCellMode::VoiceCell);
        else if (text == QStringLiteral("1"))
            setSoundCell(SoundCellMode::VoiceOpening);
        else if (text == QStringLiteral("2"))
            setSoundCell(SoundCellMode::NoSound);
    } else if (key == Key::CellTabl) {
        const int index = FindGridSize(text);
        if (index >= 0)
            selectGrid(index);
    }
}

}  // namespace zk
