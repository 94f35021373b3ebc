// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/Settings.h"

#include <array>
#include <limits>

#include "folders/FolderPreviewInfo.h"
#include "platform/Failure.h"
#include "settings/GridSize.h"

namespace zk {

namespace {
using S = Settings;
constexpr auto P = KeyGroup::Program;
constexpr auto F = KeyGroup::Folder;
constexpr auto G = KeyGroup::Grid;
constexpr bool WithGrid = true;  // KeyDef::rereadWithGrid

// Group order matters: loads and saves walk each group front to back.
const std::array<KeyDef, 45> kKeys{{
    {Key::MenuOFF, "MenuOFF", P, "0", &S::MenuOFF},
    {Key::SaveFolderName, "SaveFolderName", P, "0", &S::SaveFolderName},
    {Key::ButtonOFF, "ButtonOFF", P, "0", &S::ButtonOFF},
    {Key::FullScreen, "FullScreen", P, "0", &S::FullScreen},
    {Key::VoiceNewNames, "VoiceNewNames", P, "1", &S::VoiceNewNames},

    {Key::SaveSettingsFolder, "SaveSettingsFolder", F, "1", &S::SaveSettingsFolder},
    {Key::SavePersonalCells, "SavePersonalCells", F, "0", &S::SavePersonalCells},
    {Key::DivineWord, "DivineWord", F, "0", &S::DivineWord, WithGrid},
    {Key::DivineWordSizeWord, "DivineWordSizeWord", F, "0", &S::DivineWordSizeWord, WithGrid},
    {Key::DivineWordSizeWordCol, "DivineWordSizeWordCol", F, "3", &S::DivineWordSizeWordCol, WithGrid},
    {Key::DivineWordDopWord, "DivineWordDopWord", F, "0", &S::DivineWordDopWord, WithGrid},
    {Key::DivineWordDopWordCol, "DivineWordDopWordCol", F, "1", &S::DivineWordDopWordCol, WithGrid},
    {Key::DivineWordLet, "DivineWordLet", F, "0", &S::DivineWordLet, WithGrid},
    {Key::DivineWordPromp, "DivineWordPromp", F, "1", &S::DivineWordPromp, WithGrid},
    {Key::DivineWordOrder, "DivineWordOrder", F, "0", &S::DivineWordOrder, WithGrid},
    {Key::DivineWordLowerCase, "DivineWordLowerCase", F, "0", &S::DivineWordLowerCase, WithGrid},
    {Key::DivineFileOrder, "DivineFileOrder", F, "1", &S::DivineFileOrder, WithGrid},
    {Key::DivineSoundPicture, "DivineSoundPicture", F, "1", &S::DivineSoundPicture, WithGrid},
    {Key::DivineSoundFirstPicture, "DivineSoundFirstPicture", F, "1", &S::DivineSoundFirstPicture, WithGrid},
    {Key::DivineSoundFile, "DivineSoundFile", F, "0", &S::DivineSoundFile, WithGrid},
    {Key::LockRunGame, "LockRunGame", F, "1", &S::LockRunGame, WithGrid},
    {Key::UnLockAll, "UnLockAll", F, "0", &S::UnLockAll, WithGrid},
    {Key::LowSpeedS, "LowSpeedS", F, "0", &S::LowSpeedS, WithGrid},
    {Key::Click1, "Click1", F, "0", &S::Click1, WithGrid},
    {Key::LenColorLine, "LenColorLine", F, "16", &S::LenColorLine, WithGrid},
    {Key::Description, "Description", F, "", &S::Description},
    {Key::CellTabl, "CellTabl", F, "2 X 2", &S::CellTabl},

    {Key::NoProportional, "NoProportional", G, "0", &S::NoProportional},
    {Key::ShowSmallCellBig, "ShowSmallCellBig", G, "1", &S::ShowSmallCellBig},
    {Key::NoNearCell, "NoNearCell", G, "0", &S::NoNearCell},
    {Key::ShowSmallCellBigLast, "ShowSmallCellBigLast", G, "1", &S::ShowSmallCellBigLast},
    {Key::ShowCellFirst, "ShowCellFirst", G, "0", &S::ShowCellFirst},
    {Key::ShowCellFirstSec, "ShowCellFirstSec", G, "10", &S::ShowCellFirstSec},
    {Key::Show2OpenCell, "Show2OpenCell", G, "0", &S::Show2OpenCell},
    {Key::Show2OpenCellMillesec, "Show2OpenCellMillesec", G, "500", &S::Show2OpenCellMillesec},
    {Key::ShowCellSound, "ShowCellSound", G, "0", &S::ShowCellSound},
    {Key::ShowCellGuess, "ShowCellGuess", G, "0", &S::ShowCellGuess},
    {Key::ShowProgress, "ShowProgress", G, "1", &S::ShowProgress},
    {Key::SoundCell, "SoundCell", G, "0", &S::SoundCell},
    {Key::Sound1Yes, "Sound1Yes.wav", G, "1", &S::Sound1Yes},
    {Key::Sound1No, "Sound1No.wav", G, "1", &S::Sound1No},
    {Key::Sound1, "Sound1.wav", G, "1", &S::Sound1},
    {Key::FullSound1Yes, "FullSound1Yes.wav", G, "0", &S::FullSound1Yes},
    {Key::FullSound1No, "FullSound1No.wav", G, "0", &S::FullSound1No},
    {Key::Compliment, "Compliment", G, "1", &S::Compliment},
}};

struct Range {
    Key key;
    int min, max;
    const char* empty;
    const char* above;
};
// Over-long times fall back to their default; the word counts are clamped.
constexpr std::array<Range, 4> kRanges{{
    {Key::ShowCellFirstSec, 0, 3600, "0", "10"},
    {Key::Show2OpenCellMillesec, 0, 99999, "0", "500"},
    {Key::DivineWordSizeWordCol, 3, 12, "3", "12"},
    {Key::DivineWordDopWordCol, 1, 34, "1", "34"},
}};

// A run of digits too long for an int (only digits can be typed into the
// boxes) is a value beyond the range, not a text that is no number.
bool outsideInt(const QString& text, int* value)
{
    const QString t = text.trimmed();
    const qsizetype first = (t.startsWith(u'+') || t.startsWith(u'-')) ? 1 : 0;
    if (first == t.size())
        return false;
    for (qsizetype i = first; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    *value = t.startsWith(u'-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return true;
}
}  // namespace

std::span<const KeyDef> AllKeys() { return kKeys; }

const KeyDef& DefOf(Key key) { return kKeys[static_cast<size_t>(key)]; }

std::span<const KeyDef> KeysOf(KeyGroup group)
{
    size_t first = 0;
    while (kKeys[first].group != group)
        ++first;
    size_t last = first;
    while (last < kKeys.size() && kKeys[last].group == group)
        ++last;
    return std::span<const KeyDef>(kKeys).subspan(first, last - first);
}

QString StoredText(const Settings& s, Key key)
{
    return std::visit(
        [&](auto member) -> QString {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            if constexpr (std::is_same_v<T, bool>)
                return (s.*member) ? QStringLiteral("1") : QStringLiteral("0");
            else if constexpr (std::is_same_v<T, QString>)
                return s.*member;
            else if constexpr (std::is_same_v<T, SoundCellMode>)
                return QString::number(static_cast<int>(s.*member));
            else
                return GridSizes()[s.*member].CellTabl();
        },
        DefOf(key).field);
}

QString RangeCorrected(Key key, const QString& text)
{
    for (const Range& r : kRanges) {
        if (r.key != key)
            continue;
        // A replacement is itself checked again; the replacements are all in
        // range, so one more round settles it.
        QString t = text;
        for (int round = 0; round < 2; ++round) {
            int v = 0;
            if (t.isEmpty())
                t = QString::fromLatin1(r.empty);
            else if (!tryParseInteger(t, &v) && !outsideInt(t, &v))
                return t;
            else if (v < r.min)
                t = QString::number(r.min);
            else if (v > r.max)
                t = QString::fromLatin1(r.above);
        }
        return t;
    }
    return text;
}

bool IsNumberKey(Key key)
{
    const FieldRef& field = DefOf(key).field;
    if (std::holds_alternative<bool Settings::*>(field))
        return key != Key::ButtonOFF && key != Key::FullScreen;
    return key == Key::DivineWordSizeWordCol || key == Key::DivineWordDopWordCol || key == Key::ShowCellFirstSec ||
           key == Key::Show2OpenCellMillesec || key == Key::LenColorLine;
}

std::optional<int> UsableNumber(Key key, const QString& text)
{
    if (!IsNumberKey(key))
        return std::nullopt;
    int v = 0;
    if (!tryParseInteger(RangeCorrected(key, text), &v))
        return std::nullopt;
    // The line's maximum is the length + 1, and the gauge takes no maximum
    // below 1.
    if (key == Key::LenColorLine && (v < 0 || v > MaxColorLine))
        return std::nullopt;
    return v;
}

int NumberOf(const Settings& s, Key key)
{
    const std::optional<int> v = UsableNumber(key, StoredText(s, key));
    return v ? *v : UsableNumber(key, IfAbsent(key)).value_or(0);
}

QString SavedText(const Settings& s, Key key)
{
    const QString text = StoredText(s, key);
    if (!IsNumberKey(key) || std::holds_alternative<bool Settings::*>(DefOf(key).field))
        return text;
    return UsableNumber(key, text) ? RangeCorrected(key, text) : IfAbsent(key);
}

PreviewKeys FolderPreviewKeys()
{
    const auto key = [](Key k) { return PreviewKey{KeyName(k), IfAbsent(k)}; };
    return {SettingsSection(), key(Key::CellTabl), key(Key::DivineWord), key(Key::Description)};
}

}  // namespace zk
