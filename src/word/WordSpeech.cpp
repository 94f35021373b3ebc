// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word/WordSpeech.h"

#include "platform/Files.h"
#include "word/WordText.h"

namespace zk {

namespace {

// The pause, in milliseconds, that SpeakParts adds after starting each part when LowSpeedS is on;
// the wait for the sound's end comes after it, so a part then takes at least this long.
constexpr int kSlowPartMs = 1000;

}  // namespace

QString LetterSoundFolderName() { return QStringLiteral("12"); }

QString SyllableSoundFolderName() { return QStringLiteral("18"); }

QString TileSoundFile(const QString& programFolder, const QString& text)
{
    const QString upper = UpperCase1251(text);
    if (text.size() == 1) {
        const QChar c = text[0];
        // A digit has no case, so it is taken as typed: "7" gives "Цифра_7.wav" in "12", "а" gives
        // "Буква_А.wav" in "12", and "ма" falls through to "МА.wav" in "18".
        const QString name = c >= u'0' && c <= u'9' ? QStringLiteral("Цифра_") + c : QStringLiteral("Буква_") + upper;
        return files::join(files::join(programFolder, LetterSoundFolderName()), name + QStringLiteral(".wav"));
    }
    return files::join(files::join(programFolder, SyllableSoundFolderName()), upper + QStringLiteral(".wav"));
}

QString WordSoundFile(const QString& gameFolder, const QString& fileBase)
{
    return files::resolveRecording(gameFolder, fileBase);
}

void WordSpeech::SpeakTile(const QString& text)
{
    const QString path = files::resolveFile(TileSoundFile(folders_.ProgramFolder, text));
    // An empty resolved path means no such file, so the tile stays silent.
    if (!path.isEmpty())
        starter_.start(path);
}

void WordSpeech::SignalNo()
{
    if (!s_.Sound1No || s_.SoundCell == SoundCellMode::NoSound)
        return;
    const QString name = QStringLiteral("1No.wav");
    // The game folder's own signal comes first; the common folder's is only the fallback.
    QString path = files::resolveFile(files::join(folders_.GameFolder, name));
    if (path.isEmpty())
        path = files::resolveFile(files::join(folders_.CommonFolder(), name));
    if (!path.isEmpty())
        player_.Play(path);
}

void WordSpeech::PlayWordFile(const QString& fileBase, bool wait)
{
    const QString path = WordSoundFile(folders_.GameFolder, fileBase);
    // A missing file or a start that fails returns before any wait, so a bad recording never
    // blocks.
    if (path.isEmpty() || !starter_.start(path))
        return;
    if (wait)
        player_.WaitWhilePlaying();
}

void WordSpeech::SpeakParts(const QStringList& parts, const std::function<void(int, bool)>& around)
{
    for (int i = 1; i <= int(parts.size()); ++i) {
        if (around)
            around(i, true);
        SpeakTile(parts[i - 1]);
        if (s_.LowSpeedS)
            sleeper_.sleep(kSlowPartMs);
        // SpeakTile returns at once, so this wait is what keeps the parts from overlapping.
        player_.WaitWhilePlaying();
        if (around)
            around(i, false);
    }
}

}  // namespace zk
