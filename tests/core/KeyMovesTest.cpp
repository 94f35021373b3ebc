// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word game's keys: the letter a key types, the tile it carries, the
// frame's steps over the tray and the tile Backspace takes back. Trays are
// given as "number:text" lists; a tile listed with "@k" lies on slot k.
#include <QSet>
#include <gtest/gtest.h>

#include "word/KeyMoves.h"
#include "word/TileMoves.h"

using namespace zk;

namespace {

TileTray trayOf(const QStringList& tiles)
{
    TileTray tray;
    tray.setBoard(tray.layout().boardRect(800));
    for (const QString& entry : tiles) {
        const int number = entry.section(u':', 0, 0).toInt();
        const QString rest = entry.section(u':', 1);
        tray.PutTileText(number, rest.section(u'@', 0, 0));
        if (rest.contains(u'@')) {
            const int k = rest.section(u'@', 1).toInt();
            tray.tile(number).rect.moveTopLeft(tray.slotPosition(k));
            OccupySlots(tray, k, number);
        }
    }
    return tray;
}

TEST(KeyLetters, ALatinKeyTypesTheLetterAtItsPlaceOnTheRussianLayout)
{
    const struct {
        const char* typed;
        const char* letters;  // tried in this order, comma separated
    } cases[] = {
        {"q", "й,q"}, {"Q", "Й,Q"}, {"f", "а,f"}, {"t", "е,t"}, {"m", "ь,m"}, {"c", "с,c"},
        {"[", "х"},   {"{", "Х"},   {"]", "ъ"},   {"}", "Ъ"},   {";", "ж"},   {":", "Ж"},
        {"'", "э"},   {"\"", "Э"},  {",", "б"},   {"<", "Б"},   {".", "ю"},   {">", "Ю"},
        {"`", "ё"},   {"~", "Ё"},
        // Cyrillic keys, digits and other characters stand for themselves.
        {"к", "к"},   {"Ё", "Ё"},   {"е", "е"},   {"7", "7"},   {"-", "-"},
        {"", ""},     {"ab", ""},
    };
    for (const auto& c : cases) {
        const QString letters = QString::fromUtf8(c.letters);
        EXPECT_EQ(LettersOfKey(QString::fromUtf8(c.typed)),
                  letters.isEmpty() ? QStringList() : letters.split(u','))
            << c.typed;
    }
}

TEST(KeyLetters, TheLatinLayoutReachesTheWholeRussianAlphabetOnce)
{
    QSet<QString> reached;
    for (QChar key : QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.`"))
        reached << LettersOfKey(QString(key)).first();
    QSet<QString> alphabet;
    for (QChar letter : QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"))
        alphabet << QString(letter);
    EXPECT_EQ(reached, alphabet);
}

TEST(TypedTile, TheFirstTrayTileStartingWithTheLetterInEitherCase)
{
    // Row 1 reads 26, 27, 28, 1, 2 ...; row 2 starts with 29.
    const TileTray tray = trayOf({"2:К", "27:О", "29:Т", "1:К", "3:Ё", "4:t"});
    const struct {
        QStringList letters;
        int tile;
    } cases[] = {
        {{"к"}, 1},        // tile 1 stands left of tile 2 in the same row
        {{"К"}, 1},
        {{"т"}, 29},
        {{"ё"}, 3},
        {{"е"}, 0},        // ё and е are different letters
        {{"х"}, 0},        // no tile: the "no" signal
        {{"е", "t"}, 4},   // a Latin key falls back to its own letter
        {{"к", "t"}, 1},   // ... only when no tile has the Russian one
    };
    for (const auto& c : cases)
        EXPECT_EQ(TileForLetters(tray, "КОТ", c.letters), c.tile) << c.letters.join(u',').toStdString();
}

TEST(TypedTile, OfSeveralTilesTheOneThatFitsTheWordNext)
{
    // МАМА from syllables, with extra tiles М, МО and a second МА.
    const TileTray empty = trayOf({"26:М", "27:МО", "1:МА", "2:МА"});
    EXPECT_EQ(TileForLetters(empty, "МАМА", {"м"}), 1);  // МА fits better than the letter М
    const TileTray half = trayOf({"26:М", "27:МО", "1:МА@1", "2:МА"});
    EXPECT_EQ(TileForLetters(half, "МАМА", {"м"}), 2);   // the tile on the board is not in the tray
    const TileTray wrong = trayOf({"26:М", "27:МО", "1:МА@1", "2:МА@3"});
    EXPECT_EQ(TileForLetters(wrong, "МАМА", {"м"}), 26);  // nothing fits: the first one
    // Letters that do not fit come in reading order too.
    const TileTray letters = trayOf({"26:С", "27:О", "28:В", "1:А", "5:С"});
    EXPECT_EQ(TileForLetters(letters, "СОВА", {"с"}), 26);
}

TEST(TrayFrame, StepsThroughTheTrayAndWraps)
{
    // Row 1: 26 (x 87), 1 (x 519), 5 (x 1095); row 2: 30 (x 231); row 4: 17 (x 573).
    const TileTray tray = trayOf({"1:А", "5:Б", "26:В", "30:Г", "17:Д", "12:Е@1"});
    const struct {
        int from;
        BoardKey key;
        int to;
    } cases[] = {
        {0, BoardKey::Right, 26},  // the frame starts on the first tile
        {12, BoardKey::Left, 26},  // a tile no longer in the tray
        {26, BoardKey::Right, 1},  {1, BoardKey::Right, 5},   {5, BoardKey::Right, 30},
        {17, BoardKey::Right, 26}, {26, BoardKey::Left, 17},
        {26, BoardKey::Down, 30},  {1, BoardKey::Down, 30},   {30, BoardKey::Down, 17},
        {17, BoardKey::Down, 1},   {5, BoardKey::Up, 17},     {26, BoardKey::Up, 17},
        {1, BoardKey::Home, 26},   {1, BoardKey::End, 17},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrayStep(tray, c.from, c.key), c.to) << c.from << " " << int(c.key);
    EXPECT_EQ(TrayStep(trayOf({"12:Е@1"}), 0, BoardKey::Right), 0);
}

TEST(TakeBack, TheTilePutOnTheBoardLast)
{
    TileTray tray = trayOf({"1:К@3", "2:О@1", "3:Т"});
    PlacedOrder order;
    EXPECT_EQ(order.last(tray), 1);  // nothing recorded: the rightmost tile
    order.released(tray, 1);
    order.released(tray, 2);
    order.released(tray, 3);         // let go off the board: not placed
    EXPECT_EQ(order.last(tray), 2);
    LiftOffBoard(tray, 2, tray.tile(2).rect.topLeft());
    ReturnHome(tray, 2);
    EXPECT_EQ(order.last(tray), 1);  // the one before, still on the board
    order.clear();
    LiftOffBoard(tray, 1, tray.tile(1).rect.topLeft());
    EXPECT_EQ(order.last(tray), 0);
}

}  // namespace
