// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/Sounds.h"

#include <algorithm>

namespace zk {

namespace {

// A praise file plays on after this; the program goes on.
constexpr int kMaxBlockMs = 5000;

// Praise files are numbered; Praise takes the number from random_.below(1, 5).
QString praiseName(int k)
{
    return QStringLiteral("Похвала%1.mp3").arg(k);
}

}  // namespace

QString FindCellSound(const QString& gameFolder, const QString& pictureName)
{
    // The name is cut at its first dot, so "cat.big.jpg" looks for a recording named "cat".
    return files::resolveRecording(gameFolder, pictureName.section(u'.', 0, 0));
}

QString FindSignal(const FolderState& folders, const QString& name)
{
    const QString own = files::resolveFile(files::join(folders.GameFolder, name));
    // The game folder's own file wins; the common folder is asked only when it has none.
    return own.isEmpty() ? files::resolveFile(files::join(folders.CommonFolder(), name)) : own;
}

bool MemorySounds::signalsOn() const
{
    return s_.SoundCell != SoundCellMode::NoSound;
}

bool MemorySounds::playSignal(const QString& name)
{
    const QString signal = FindSignal(folders_, name);
    // False both when no file is found and when the starter does not start it.
    return !signal.isEmpty() && starter_.start(signal);
}

void MemorySounds::playBlocking(const QString& path)
{
    // A sound that did not start does not block. The length is read after the start: a 12000 ms
    // praise blocks 5000 ms and plays on, and a length of 0 or less does not block at all.
    if (!starter_.start(path))
        return;
    const int length = player_.Length();
    if (length > 0)
        sleeper_.sleep(std::min(length, kMaxBlockMs));
}

bool MemorySounds::SoundOnOpen(const QString& pictureName)
{
    if (!signalsOn())
        return false;
    // In the VoiceCell mode the picture's own recording takes the place of the opening signal, and
    // false is returned: for the turn this counts as no signal, so a miss then waits its extra 100
    // ms unless the miss signal plays.
    if (s_.SoundCell == SoundCellMode::VoiceCell) {
        const QString own = FindCellSound(folders_.GameFolder, pictureName);
        if (!own.isEmpty()) {
            starter_.start(own);
            return false;
        }
    }
    return s_.Sound1 && playSignal(QStringLiteral("1.wav"));
}

void MemorySounds::SoundOnPicture(const QString& pictureName)
{
    if (s_.SoundCell != SoundCellMode::VoiceCell)
        return;
    const QString own = FindCellSound(folders_.GameFolder, pictureName);
    if (!own.isEmpty())
        starter_.start(own);
}

void MemorySounds::SoundOnMatch()
{
    if (s_.Sound1Yes && signalsOn())
        playSignal(QStringLiteral("1Yes.wav"));
}

bool MemorySounds::SoundOnMiss()
{
    // No file is looked up when the setting or the signals are off.
    return s_.Sound1No && signalsOn() && playSignal(QStringLiteral("1No.wav"));
}

void MemorySounds::Praise(bool newRecord)
{
    if (!s_.Compliment)
        return;
    const QString common = folders_.CommonFolder();
    // The fanfare blocks before the praise, so the praise follows it.
    if (newRecord) {
        const QString fanfare = FindSignal(folders_, QStringLiteral("НовыйРекорд.mp3"));
        if (!fanfare.isEmpty())
            playBlocking(fanfare);
    }
    // A second draw gives a folder with only some praise files a fair chance
    // before the common folder is tried with that second number.
    int k = random_.below(1, 5);
    QString path = files::resolveFile(files::join(folders_.GameFolder, praiseName(k)));
    if (path.isEmpty()) {
        // The second draw happens only when the first number is missing in the game folder.
        k = random_.below(1, 5);
        path = files::resolveFile(files::join(folders_.GameFolder, praiseName(k)));
    }
    if (path.isEmpty())
        path = files::resolveFile(files::join(common, praiseName(k)));
    if (path.isEmpty())
        path = files::resolveFile(files::join(common, praiseName(1)));
    if (!path.isEmpty())
        playBlocking(path);
}

}  // namespace zk
