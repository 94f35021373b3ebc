// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/DialogRules.h"

#include <gtest/gtest.h>

using namespace zk;

// Each case hands one typed character to NumberBoxTakes: digits, backspace and the control
// characters Enter, Tab and 0x16 are let through, while signs, space, dot, letters and a digit of
// another script are refused.
TEST(DialogRules, NumberBoxesTakeDigitsBackspaceAndKeysThatTypeNothing)
{
    const struct {
        char16_t typed;
        bool taken;
    } cases[] = {
        {u'0', true},  {u'9', true},   {u'\b', true},  {u'\r', true},  // Enter still reaches the default button
        {0x16, true},  {u'\t', true},  {u'a', false},  {u'-', false}, {u'+', false},
        {u' ', false}, {u'.', false},  {u'Ж', false},  {0x0663, false},  // a digit of another script
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberBoxTakes(QChar(c.typed)), c.taken) << int(c.typed);
    // IsNumberBox tells the keys whose box takes only numbers from the others; two of each kind
    // are checked.
    EXPECT_TRUE(IsNumberBox(Key::ShowCellFirstSec));
    EXPECT_TRUE(IsNumberBox(Key::DivineWordDopWordCol));
    EXPECT_FALSE(IsNumberBox(Key::LenColorLine));
    EXPECT_FALSE(IsNumberBox(Key::Description));
}

// ArrowStep adds delta and clamps to the key's range instead of wrapping: DivineWordSizeWordCol
// stays within 3..12 and DivineWordDopWordCol within 1..34. Text past int's top, 2147483647 + 1,
// comes out as 34, and text that is no number, letters or empty, starts from the low end of the
// range.
TEST(DialogRules, ArrowsStepWithinTheRangeWithoutWrapping)
{
    const struct {
        Key key;
        const char* text;
        int delta;
        const char* result;
    } cases[] = {
        {Key::DivineWordSizeWordCol, "3", -1, "3"},   {Key::DivineWordSizeWordCol, "3", +1, "4"},
        {Key::DivineWordSizeWordCol, "12", +1, "12"}, {Key::DivineWordSizeWordCol, "12", -1, "11"},
        {Key::DivineWordDopWordCol, "1", -1, "1"},    {Key::DivineWordDopWordCol, "34", +1, "34"},
        {Key::DivineWordDopWordCol, "20", +1, "21"},  {Key::DivineWordDopWordCol, "2147483647", +1, "34"},
        {Key::DivineWordSizeWordCol, "abc", +1, "3"},  // pasted letters: from the start of the range
        {Key::DivineWordDopWordCol, "", -1, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArrowStep(c.key, QString::fromUtf8(c.text), c.delta), QString::fromUtf8(c.result))
            << DefOf(c.key).name << " '" << c.text << "' " << c.delta;
}

// SettingsCaption puts the folder's last component into the caption, whether separators are
// slashes or backslashes and even after a trailing slash; the root "/" gives an empty name. The
// two spaces before the parenthesis belong to the caption.
TEST(DialogRules, CaptionNamesTheLastComponentOfTheGameFolder)
{
    const struct {
        const char* folder;
        const char* caption;
    } cases[] = {
        {"/home/child/zorilka/5", "Настройки  (папка: \"5\")"},
        {"/home/child/zorilka/A0/", "Настройки  (папка: \"A0\")"},
        {"C:\\Игры\\Зорилка\\Звери", "Настройки  (папка: \"Звери\")"},
        {"/", "Настройки  (папка: \"\")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsCaption(QString::fromUtf8(c.folder)), QString::fromUtf8(c.caption)) << c.folder;
}
