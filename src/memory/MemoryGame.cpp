// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/MemoryGame.h"

#include "memory/Records.h"
#include "platform/Failure.h"
#include "platform/FileLock.h"
#include "platform/Ini.h"
#include "settings/GridSize.h"

namespace zk {

namespace {
QString withoutExtension(const QString& name) { return name.chopped(std::min<qsizetype>(4, name.size())); }
}  // namespace

void MemoryGame::wait(int ms)
{
    view_.drawNow();
    sleeper_.sleep(ms);
}

void MemoryGame::Image1Click(int k)
{
    if (!b_.built(k))
        return;
    view_.updateRecordGauge();
    const QString name = b_.cells[k].name;
    // The picture lies under the cover: a click reaches it only when the cover is gone.
    const bool onPicture = !b_.cells[k].coverVisible;
    const QString fileStatus = QStringLiteral("Файл: ") + name;

    if (enlarges() && b_.OpenCell < 0 && onPicture) {
        view_.showBig(k);
        view_.setStatus(fileStatus);
    }
    // The first picture stays open while its recording plays.
    if (b_.OpenCell >= 0 && s_.ShowCellSound && player_.IsPlaying())
        return;
    // A signal is being played to its end.
    if (view_.holdRunning() && (s_.FullSound1Yes || s_.FullSound1No) && player_.IsPlaying())
        return;
    if (player_.IsPlaying())
        player_.Stop();
    view_.setStatus(fileStatus);
    view_.setPanel1(withoutExtension(name));

    if (onPicture) {
        // Open, found or shown-first pictures only speak; such clicks do not count.
        sounds_.SoundOnPicture(name);
        return;
    }

    ++b_.Clicks;
    const bool openingSignal = sounds_.SoundOnOpen(name);
    if (enlarges())
        view_.showBig(k);
    b_.cells[k].coverVisible = false;
    b_.cells[k].pictureVisible = true;
    view_.drawNow();

    if (b_.OpenCell < 0)
        b_.OpenCell = k;
    else if (name == b_.cells[b_.OpenCell].name)
        resolveMatch(k);
    else
        resolveMiss(k, openingSignal);

    if (b_.OpenCell >= 0)
        view_.setFramedCell(b_.OpenCell);
    view_.showCounters();
    if (b_.GuessedCells >= b_.Cells)
        sounds_.Praise(record_.beaten);
}

void MemoryGame::resolveMatch(int k)
{
    b_.GuessedCells += 2;
    if (b_.GuessedCells >= b_.Cells) {
        view_.stopClock();
        evaluateRecord();
    }
    sounds_.SoundOnMatch();
    const bool full = s_.FullSound1Yes;
    if (full && player_.IsPlaying())
        view_.startHold(player_.Length() - player_.Position());
    const int first = b_.OpenCell;
    if (s_.ShowCellGuess) {
        if (!full)
            wait(300);
    } else {
        // Found cells leave empty places: the second goes first.
        if (!full)
            wait(100);
        b_.cells[k].pictureVisible = b_.cells[k].coverVisible = false;
        if (!full)
            wait(200);
        b_.cells[first].pictureVisible = b_.cells[first].coverVisible = false;
    }
    view_.setFramedCell(-1);
    b_.OpenCell = -1;
}

void MemoryGame::resolveMiss(int k, bool openingSignal)
{
    const bool missSignal = sounds_.SoundOnMiss();
    if (s_.Show2OpenCell)
        wait(NumberOf(s_, Key::Show2OpenCellMillesec));
    if (!openingSignal && !missSignal)
        wait(100);
    if (s_.FullSound1No && player_.IsPlaying())
        view_.startHold(player_.Length() - player_.Position());
    const int first = b_.OpenCell;
    b_.cells[first].pictureVisible = false;
    b_.cells[first].coverVisible = true;
    view_.setFramedCell(-1);
    wait(100);
    b_.cells[k].pictureVisible = false;
    b_.cells[k].coverVisible = true;
    if (!s_.ShowSmallCellBigLast)
        view_.hideBig();
    view_.setStatus(QString());
    view_.setPanel1(QString());
    b_.OpenCell = -1;
}

void MemoryGame::evaluateRecord()
{
    const GridSize* size = nullptr;
    for (const GridSize& g : GridSizes()) {
        if (g.Cells() == b_.Cells) {
            size = &g;
            break;
        }
    }
    if (!size)
        return;
    // The clock's own count, not the label: the label keeps the last game's
    // time until the first tick of this one.
    const QString result = RecordText(b_.Clicks, b_.ElapsedSeconds);
    const QString file = folders_.FolderSettingsFile();
    // What the folder's record says after this game; shown unless a child
    // plays, whose own record is shown then.
    std::optional<QString> folderShown;
    bool folderNew = false, folderWritten = false;
    try {
        // Another copy on this folder may have stored a record since this one
        // loaded it: the record rules meet what is on disk now, under the lock.
        const SettingsFileLock lock(file);
        if (lock.waitedOut())
            view_.setStatus(SettingsFileLock::WaitedOutMessage());
        IniFile ini(file);
        const QString stored = ini.read(SettingsSection(), size->RecordKey(), QStringLiteral("нет"));
        const std::optional<Record> record = ParseRecord(stored);
        if (record && !BeatsRecord(b_.Clicks, b_.ElapsedSeconds, *record)) {
            // The record in force is shown, also one another copy set.
            folderShown = stored;
        } else {
            if (const std::optional<CodingChange> coding = ini.write(SettingsSection(), size->RecordKey(), result))
                view_.setStatus(CodingChangeNote(file, *coding));
            folderShown = result;
            folderWritten = true;
            folderNew = record.has_value();
        }
    } catch (const Failure& f) {
        // A record that could not be stored is not announced: the old one
        // stays, and the child's game goes on to its praise.
        view_.errorBox(f.message());
    }
    if (const std::optional<PlayerRecordResult> player = view_.playerFinished(*size, b_.Clicks, b_.ElapsedSeconds)) {
        if (record_.text != player->shown || player->newRecord)
            showFinishedRecord(player->shown, player->newRecord);
        return;
    }
    if (folderShown && (folderWritten || record_.text != *folderShown))
        showFinishedRecord(*folderShown, folderNew);
}

void MemoryGame::showFinishedRecord(const QString& text, bool beaten)
{
    if (beaten)
        record_.beaten = true;
    setRecordText(text);
}

void MemoryGame::setRecordText(const QString& text)
{
    record_.text = text;
    record_.parsed = ParseRecord(text);
    view_.showRecord(record_);
}

void MemoryGame::clearBeaten()
{
    record_.beaten = false;
    view_.showRecord(record_);
}

void MemoryGame::PictureHovered(int k)
{
    if (!b_.built(k) || !enlarges() || b_.cells[k].coverVisible || b_.OpenCell >= 0 || b_.GuessedCells < b_.Cells)
        return;
    const QString name = b_.cells[k].name;
    view_.setStatus(QStringLiteral("Файл: ") + name);
    view_.setPanel1(withoutExtension(name));
    if (view_.bigPictureName() == name)
        return;
    view_.showBig(k);
}

}  // namespace zk
