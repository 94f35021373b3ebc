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
constexpr auto Switch = KeyKind::Switch;
constexpr auto Number = KeyKind::Number;
constexpr auto Check = DialogBox::CheckBox;
constexpr bool WithGrid = true;  // KeyDef::rereadWithGrid
// Over-long times fall back to their default; the word counts are clamped.
constexpr KeyRange Seconds{0, 3600, Beyond::Default};
// A time above its maximum becomes the key's default. For Show2OpenCellMillesec, "120000" becomes
// "500".
constexpr KeyRange Milliseconds{0, 99999, Beyond::Default};
// Word lengths clamp to the nearer end: "15" becomes "12" and "1" becomes "3".
constexpr KeyRange WordLength{3, 12, Beyond::Clamped};
constexpr KeyRange ExtraTiles{1, 34, Beyond::Clamped};
// The line's maximum is the length + 1, and the gauge takes no maximum below 1.
constexpr KeyRange LineLength{0, MaxColorLine, Beyond::Unusable};

// Group order matters: loads and saves walk each group front to back.
constexpr std::array<KeyDef, 45> kKeys{{
    {Key::MenuOFF, "MenuOFF", P, "0", &S::MenuOFF, Switch, Check, "CheckBox17"},
    {Key::SaveFolderName, "SaveFolderName", P, "0", &S::SaveFolderName, Switch, Check, "CheckBox18"},
    {Key::ButtonOFF, "ButtonOFF", P, "0", &S::ButtonOFF, KeyKind::WindowSwitch},
    {Key::FullScreen, "FullScreen", P, "0", &S::FullScreen, KeyKind::WindowSwitch},
    {Key::VoiceNewNames, "VoiceNewNames", P, "1", &S::VoiceNewNames, Switch},

    {Key::SaveSettingsFolder, "SaveSettingsFolder", F, "1", &S::SaveSettingsFolder, Switch, Check, "CheckBox1"},
    {Key::SavePersonalCells, "SavePersonalCells", F, "0", &S::SavePersonalCells, Switch, Check, "CheckBox12"},
    {Key::DivineWord, "DivineWord", F, "0", &S::DivineWord, Switch, Check, "CheckBox20", {}, WithGrid},
    {Key::DivineWordSizeWord, "DivineWordSizeWord", F, "0", &S::DivineWordSizeWord, Switch, Check, "CheckBox22", {},
     WithGrid},
    {Key::DivineWordSizeWordCol, "DivineWordSizeWordCol", F, "3", &S::DivineWordSizeWordCol, Number,
     DialogBox::NumberBox, "Edit3", WordLength, WithGrid},
    {Key::DivineWordDopWord, "DivineWordDopWord", F, "0", &S::DivineWordDopWord, Switch, Check, "CheckBox24", {},
     WithGrid},
    {Key::DivineWordDopWordCol, "DivineWordDopWordCol", F, "1", &S::DivineWordDopWordCol, Number,
     DialogBox::NumberBox, "Edit4", ExtraTiles, WithGrid},
    {Key::DivineWordLet, "DivineWordLet", F, "0", &S::DivineWordLet, Switch, Check, "CheckBox25", {}, WithGrid},
    {Key::DivineWordPromp, "DivineWordPromp", F, "1", &S::DivineWordPromp, Switch, Check, "CheckBox21", {}, WithGrid},
    {Key::DivineWordOrder, "DivineWordOrder", F, "0", &S::DivineWordOrder, Switch, Check, "CheckBox23", {}, WithGrid},
    {Key::DivineWordLowerCase, "DivineWordLowerCase", F, "0", &S::DivineWordLowerCase, Switch, Check, "CheckBox26",
     {}, WithGrid},
    {Key::DivineFileOrder, "DivineFileOrder", F, "1", &S::DivineFileOrder, Switch, Check, "CheckBox27", {}, WithGrid},
    {Key::DivineSoundPicture, "DivineSoundPicture", F, "1", &S::DivineSoundPicture, Switch, Check, "CheckBox28", {},
     WithGrid},
    {Key::DivineSoundFirstPicture, "DivineSoundFirstPicture", F, "1", &S::DivineSoundFirstPicture, Switch, Check,
     "CheckBox29", {}, WithGrid},
    {Key::DivineSoundFile, "DivineSoundFile", F, "0", &S::DivineSoundFile, Switch, Check, "CheckBox30", {}, WithGrid},
    {Key::LockRunGame, "LockRunGame", F, "1", &S::LockRunGame, Switch, Check, "CheckBox31", {}, WithGrid},
    // On until a loaded file lacks it.
    {Key::UnLockAll, "UnLockAll", F, "0", &S::UnLockAll, Switch, Check, "CheckBox32", {}, WithGrid, "1"},
    {Key::LowSpeedS, "LowSpeedS", F, "0", &S::LowSpeedS, Switch, Check, "CheckBox33", {}, WithGrid},
    {Key::Click1, "Click1", F, "0", &S::Click1, Switch, Check, "CheckBox34", {}, WithGrid},
    {Key::LenColorLine, "LenColorLine", F, "16", &S::LenColorLine, Number, DialogBox::DigitsBox, "Edit5", LineLength,
     WithGrid},
    {Key::Description, "Description", F, "", &S::Description, KeyKind::Text, DialogBox::TextBox, "EditDescription"},
    {Key::CellTabl, "CellTabl", F, "2 X 2", &S::CellTabl, KeyKind::GridChoice, DialogBox::GridButtons, "GroupBox1"},

    {Key::NoProportional, "NoProportional", G, "0", &S::NoProportional, Switch, Check, "CheckBox6"},
    {Key::ShowSmallCellBig, "ShowSmallCellBig", G, "1", &S::ShowSmallCellBig, Switch, Check, "CheckBox13"},
    {Key::NoNearCell, "NoNearCell", G, "0", &S::NoNearCell, Switch, Check, "CheckBox14"},
    {Key::ShowSmallCellBigLast, "ShowSmallCellBigLast", G, "1", &S::ShowSmallCellBigLast, Switch, Check, "CheckBox15"},
    {Key::ShowCellFirst, "ShowCellFirst", G, "0", &S::ShowCellFirst, Switch, Check, "CheckBox2"},
    {Key::ShowCellFirstSec, "ShowCellFirstSec", G, "10", &S::ShowCellFirstSec, Number, DialogBox::NumberBox, "Edit1",
     Seconds},
    {Key::Show2OpenCell, "Show2OpenCell", G, "0", &S::Show2OpenCell, Switch, Check, "CheckBox3"},
    {Key::Show2OpenCellMillesec, "Show2OpenCellMillesec", G, "500", &S::Show2OpenCellMillesec, Number,
     DialogBox::NumberBox, "Edit2", Milliseconds},
    {Key::ShowCellSound, "ShowCellSound", G, "0", &S::ShowCellSound, Switch, Check, "CheckBox4"},
    {Key::ShowCellGuess, "ShowCellGuess", G, "0", &S::ShowCellGuess, Switch, Check, "CheckBox5"},
    {Key::ShowProgress, "ShowProgress", G, "1", &S::ShowProgress, Switch, Check, "CheckBox16"},
    {Key::SoundCell, "SoundCell", G, "0", &S::SoundCell, KeyKind::SoundChoice, DialogBox::SoundButtons, "GroupBox2"},
    {Key::Sound1Yes, "Sound1Yes.wav", G, "1", &S::Sound1Yes, Switch, Check, "CheckBox7"},
    {Key::Sound1No, "Sound1No.wav", G, "1", &S::Sound1No, Switch, Check, "CheckBox8"},
    {Key::Sound1, "Sound1.wav", G, "1", &S::Sound1, Switch, Check, "CheckBox9"},
    {Key::FullSound1Yes, "FullSound1Yes.wav", G, "0", &S::FullSound1Yes, Switch, Check, "CheckBox10"},
    {Key::FullSound1No, "FullSound1No.wav", G, "0", &S::FullSound1No, Switch, Check, "CheckBox11"},
    {Key::Compliment, "Compliment", G, "1", &S::Compliment, Switch, Check, "CheckBox19"},
}};

// A run of digits too long for an int (only digits can be typed into the
// boxes) is a value beyond the range, not a text that is no number.
bool outsideInt(const QString& text, int* value)
{
    // Reached only after tryParseInteger has refused the text. It accepts an optional sign
    // followed by digits alone, which here means a number beyond int. The sign then picks INT_MIN
    // or INT_MAX, so "99999999999" compares as above any range's maximum.
    const QString t = text.trimmed();
    const qsizetype first = (t.startsWith(u'+') || t.startsWith(u'-')) ? 1 : 0;
    // An empty text or a lone sign has no digits and is no number.
    if (first == t.size())
        return false;
    for (qsizetype i = first; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    *value = t.startsWith(u'-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return true;
}
}  // namespace

Settings::Settings()
{
    // Each field starts from the row's initial text when set, else from ifAbsent. UnLockAll thus
    // starts on from "1" although a file lacking it reads "0".
    for (const KeyDef& def : kKeys) {
        const QString text = QString::fromUtf8(def.initial ? def.initial : def.ifAbsent);
        // The visit dispatches on which member-pointer alternative the row holds. Each if
        // constexpr branch converts the text for that field type only: switches are on for any
        // text but "0", and the grid text "2 X 2" becomes index 0.
        std::visit(
            [&](auto member) {
                auto& field = this->*member;
                using T = std::remove_cvref_t<decltype(field)>;
                if constexpr (std::is_same_v<T, bool>)
                    field = text != QStringLiteral("0");
                else if constexpr (std::is_same_v<T, QString>)
                    field = text;
                else if constexpr (std::is_same_v<T, SoundCellMode>)
                    field = static_cast<SoundCellMode>(text.toInt());
                else
                    field = FindGridSize(text);
            },
            def.field);
    }
}

std::span<const KeyDef> AllKeys() { return kKeys; }

// Indexes the table by the enum's value, so kKeys rows must stay in Key order. Key::CellTabl is 26
// and its row is the 27th.
const KeyDef& DefOf(Key key) { return kKeys[static_cast<size_t>(key)]; }

// Every KeyGroup must have at least one row, since the first scan has no end check. Each group's
// rows must be contiguous: Program is rows 0–4, Folder 5–26 and Grid 27–44.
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

// The reverse of the constructor's conversion. Switches write "1" or "0", SoundCell its enum
// number, and the grid index its CellTabl text, so index 17 writes "10 X 12".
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
    const KeyDef& def = DefOf(key);
    // Only Number keys with a Clamped or Default range are corrected. LenColorLine (Unusable) and
    // every other kind come back exactly as given.
    if (def.kind != KeyKind::Number || def.range.beyond == Beyond::Unusable)
        return text;
    const KeyRange& r = def.range;
    // A replacement is itself checked again; the replacements are all in
    // range, so one more round settles it.
    QString t = text;
    // A replacement is checked again in a second round. For Show2OpenCellMillesec, "120000"
    // becomes "500" in the first round and stays in the second. For a word length, an empty text
    // becomes "3".
    for (int round = 0; round < 2; ++round) {
        int v = 0;
        if (t.isEmpty())
            t = QString::number(r.min);
        else if (!tryParseInteger(t, &v) && !outsideInt(t, &v))
            return t;
        else if (v < r.min)
            t = QString::number(r.min);
        else if (v > r.max)
            t = r.beyond == Beyond::Clamped ? QString::number(r.max) : IfAbsent(key);
    }
    return t;
}

bool IsNumberKey(Key key)
{
    const KeyKind kind = DefOf(key).kind;
    // WindowSwitch, Text, GridChoice and SoundChoice keys are excluded, so a load keeps their
    // texts whole.
    return kind == KeyKind::Switch || kind == KeyKind::Number;
}

std::optional<int> UsableNumber(Key key, const QString& text)
{
    if (!IsNumberKey(key))
        return std::nullopt;
    int v = 0;
    // The correction runs first. For Clamped and Default ranges it leaves either an in-range
    // number or a text that is no integer, which fails here.
    if (!tryParseInteger(RangeCorrected(key, text), &v))
        return std::nullopt;
    const KeyRange& r = DefOf(key).range;
    // Only Unusable ranges can still hold a number outside the range at this point, so
    // LenColorLine "100000" gives nothing. Switches have kind Switch and skip this check, so "5"
    // for a switch gives 5.
    if (DefOf(key).kind == KeyKind::Number && r.beyond == Beyond::Unusable && (v < r.min || v > r.max))
        return std::nullopt;
    return v;
}

int NumberOf(const Settings& s, Key key)
{
    const std::optional<int> v = UsableNumber(key, StoredText(s, key));
    // An unusable field falls back to the number of the key's default, so LenColorLine "100000"
    // reads as 16. Keys that are no numbers give nothing, and value_or makes them 0.
    return v ? *v : UsableNumber(key, IfAbsent(key)).value_or(0);
}

QString SavedText(const Settings& s, Key key)
{
    const QString text = StoredText(s, key);
    if (DefOf(key).kind != KeyKind::Number)
        return text;
    // A count such as DivineWordSizeWordCol holding "abc" is no usable number and saves its
    // default "3". "15" saves as its corrected "12".
    return UsableNumber(key, text) ? RangeCorrected(key, text) : IfAbsent(key);
}

PreviewKeys FolderPreviewKeys()
{
    // Each preview key carries its stored name and the default a file without it gives, such as "2
    // X 2" for CellTabl and "0" for DivineWord.
    const auto key = [](Key k) { return PreviewKey{KeyName(k), IfAbsent(k)}; };
    return {SettingsSection(), key(Key::CellTabl), key(Key::DivineWord), key(Key::Description)};
}

}  // namespace zk
