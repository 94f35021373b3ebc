// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory/Deal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <deque>
#include <utility>

namespace zk {
namespace {

// Hands out scripted values and records the range of every request, so a test
// pins the order of draws without depending on an engine.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> values) : values_(std::move(values)) {}
    int below(int lo, int hi) override
    {
        calls.emplace_back(lo, hi);
        if (values_.empty()) {
            ADD_FAILURE() << "draw " << calls.size() << " (" << lo << ", " << hi << ") beyond the script";
            return lo;
        }
        const int v = values_.front();
        values_.pop_front();
        EXPECT_TRUE(v >= lo && v < hi) << "scripted " << v << " outside (" << lo << ", " << hi << ")";
        return v;
    }
    size_t left() const { return values_.size(); }
    std::vector<std::pair<int, int>> calls;

private:
    std::deque<int> values_;
};

using Ranges = std::vector<std::pair<int, int>>;

Ranges repeat(std::pair<int, int> range, int times)
{
    return Ranges(static_cast<size_t>(times), range);
}

Ranges operator+(Ranges a, const Ranges& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The names shown on the board, rows separated by "/", e.g. "ab/ba".
std::string grid(const QStringList& deck, const std::vector<int>& placement, int columns)
{
    QString out;
    for (size_t k = 0; k < placement.size(); ++k) {
        if (k > 0 && k % columns == 0) {
            out += '/';
        }
        out += deck[placement[k]];
    }
    return out.toStdString();
}

QStringList letters(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names << QString(QChar('A' + i));
    }
    return names;
}

// ---- Deck ---------------------------------------------------------------

TEST(ChooseDeck, EveryNameDealtInPairs)
{
    struct Case {
        int names, cells;
    } cases[] = {
        {1, 4}, {2, 4}, {2, 16}, {3, 16}, {8, 16}, {3, 4}, {10, 16}, {200, 396},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << c.names << " names, " << c.cells << " cells, seed " << seed);
            SeededRandom random(seed);
            const QStringList names = letters(c.names);
            const QStringList deck = ChooseDeck(names, c.cells, random);
            ASSERT_EQ(deck.size(), c.cells);
            const int H = c.cells / 2;
            for (int i = 0; i < H; ++i) {
                EXPECT_EQ(deck[H + i], deck[i]);
            }
            QMap<QString, int> counts;
            for (const QString& name : deck) {
                EXPECT_TRUE(names.contains(name)) << name.toStdString();
                ++counts[name];
            }
            for (auto it = counts.begin(); it != counts.end(); ++it) {
                EXPECT_EQ(it.value() % 2, 0) << it.key().toStdString();
            }
            if (c.names <= H) {
                EXPECT_EQ(counts.size(), c.names);  // none left out
            } else {
                EXPECT_EQ(counts.size(), H);  // H distinct, each exactly twice
                for (int count : counts) {
                    EXPECT_EQ(count, 2);
                }
            }
        }
    }
}

TEST(ChooseDeck, TwoPicturesOnTwoByTwoAreEachDealtTwiceWithoutDrawing)
{
    ScriptedRandom random({});
    EXPECT_EQ(ChooseDeck({"x.jpg", "y.bmp"}, 4, random), (QStringList{"x.jpg", "y.bmp", "x.jpg", "y.bmp"}));
    EXPECT_TRUE(random.calls.empty());
}

TEST(ChooseDeck, FillsUpFromTheFolderNames)
{
    // 2 names, 4x4: six fill-up draws below A = 2, taken in order.
    ScriptedRandom random({1, 0, 1, 1, 0, 0});
    const QStringList deck = ChooseDeck({"a", "b"}, 16, random);
    EXPECT_EQ(random.calls, repeat({0, 2}, 6));
    EXPECT_EQ(deck.mid(0, 8).join(""), "abbabbaa");
    EXPECT_EQ(deck.mid(8).join(""), "abbabbaa");
}

TEST(NoNearCellPasses, ByBoardSize)
{
    const std::pair<int, int> cases[] = {{4, 1}, {6, 3}, {30, 3}, {36, 3}, {42, 2}, {100, 2}, {110, 1}, {396, 1}};
    for (auto [cells, passes] : cases) {
        EXPECT_EQ(NoNearCellPasses(cells), passes) << cells << " cells";
    }
}

// ---- Draw order ----------------------------------------------------------

TEST(DealBoard, DrawsInTheDocumentedOrder)
{
    // 3 names on 2x2 (A > H): shuffle 3 x (0, 2), then 3 pairs of (0, 2);
    // placement 4 x (0, 3), then 4 pairs of (0, 3).
    ScriptedRandom random({
        1, 0, 1,                 // abc -> bac -> abc -> acb
        0, 1, 1, 1, 1, 0,        // acb -> cab -> cab -> acb: deck "ac" + "ac"
        1, 2, 0, 2,              // 0123 -> 1023 -> 1203 -> 0213 -> 0231
        0, 2, 2, 2, 1, 0, 0, 1,  // 0231 -> 3201 -> 3201 -> 2301 -> 3201
    });
    const Deal deal = DealBoard({"a", "b", "c"}, 2, 2, false, random);
    EXPECT_EQ(random.calls, repeat({0, 2}, 3 + 6) + repeat({0, 3}, 4 + 8));
    EXPECT_EQ(random.left(), 0u);
    EXPECT_EQ(deal.deck, (QStringList{"a", "c", "a", "c"}));
    EXPECT_EQ(deal.placement, (std::vector<int>{3, 2, 0, 1}));
    EXPECT_EQ(grid(deal.deck, deal.placement, 2), "ca/ac");
    EXPECT_EQ(deal.nameAt(0), "c");
}

TEST(DealBoard, SeededDealIsPinned)
{
    // Pins the whole sequence of draws (deck, placement, spreading) for one seed.
    const QStringList names = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"};
    const QStringList shortNames = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    struct Case {
        bool noNearCell;
        const char* board;
    } cases[] = {
        {false, "8402/6084/7339/6729"},
        {true, "0423/6897/4230/6789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noNearCell ? "spread" : "plain");
        SeededRandom random(12345);
        const Deal deal = DealBoard(names, 4, 4, c.noNearCell, random);
        QStringList shown = deal.deck;
        shown.replaceInStrings("k", "");
        EXPECT_EQ(grid(shown, deal.placement, 4), c.board);
    }
}

// ---- Spreading ---------------------------------------------------------

TEST(SpreadApart, SwapsOnlyWhereANeighbourMatches)
{
    const QStringList deck = {"A", "B", "A", "B"};
    struct Case {
        const char* name;
        int rows, columns;
        std::vector<int> placement;
        std::deque<int> script;
        Ranges ranges;
        const char* after;
    } cases[] = {
        // Alternating in a row: no cell touches its twin, nothing is drawn.
        {"ABAB", 1, 4, {0, 1, 2, 3}, {}, {}, "ABAB"},
        // Only cell 1 touches its twin: swapped with cell 0, after which none match.
        {"ABBA", 1, 4, {0, 1, 3, 2}, {0}, {{0, 3}}, "BABA"},
        // Diagonals count, and a swap is not tested again, so the pass may end
        // with twins side by side: AB/BA -> AB/BA -> BA/BA -> BA/BA -> AA/BB.
        {"AB/BA", 2, 2, {0, 1, 3, 2}, {0, 0, 0, 0}, repeat({0, 3}, 4), "AA/BB"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom random(c.script);
        SpreadApart(c.placement, deck, c.rows, c.columns, random);
        EXPECT_EQ(random.calls, c.ranges);
        EXPECT_EQ(random.left(), 0u);
        EXPECT_EQ(grid(deck, c.placement, c.columns), c.after);
    }
}

TEST(SpreadApart, RunsEveryPassOfTheBoardSize)
{
    // One picture on the whole board: every cell matches in every pass, so the
    // draws count cells times passes, all below N - 1.
    struct Case {
        int rows, columns, draws;
    } cases[] = {{2, 2, 4 * 1}, {2, 3, 6 * 3}, {6, 7, 42 * 2}, {10, 11, 110 * 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns);
        const int N = c.rows * c.columns;
        const QStringList deck(N, "same.jpg");
        SeededRandom seeded(7);
        std::vector<int> placement = PlaceDeck(N, seeded);
        ScriptedRandom random(std::deque<int>(static_cast<size_t>(c.draws), 0));
        SpreadApart(placement, deck, c.rows, c.columns, random);
        EXPECT_EQ(random.calls, repeat({0, N - 1}, c.draws));
    }
}

TEST(DealBoard, BadBoardsDealNothing)
{
    ScriptedRandom random({});
    EXPECT_TRUE(DealBoard({"a", "b"}, 0, 4, true, random).deck.isEmpty());
    EXPECT_TRUE(DealBoard({}, 2, 2, true, random).placement.empty());
    EXPECT_TRUE(random.calls.empty());
}

// ---- Picture list --------------------------------------------------------

QString makeFolder(const QTemporaryDir& dir, const QStringList& names)
{
    for (const QString& name : names) {
        QFile file(QDir(dir.path()).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    return dir.path();
}

TEST(ListPictures, JpgsThenBmpsWithoutTheCardBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder =
        makeFolder(dir, {"b.jpg", "A.JPG", "1.jpg", "1.JPG", "c.bmp", "D.BMP", "x.png", "a.b.jpg", "e.jpeg"});
    ASSERT_TRUE(QDir(folder).mkdir("sub.jpg"));
    struct Case {
        int limit;
        QStringList expected;
    } cases[] = {
        {10000, {"A.JPG", "a.b.jpg", "b.jpg", "D.BMP", "c.bmp"}},
        // The card back, in either spelling, does not count towards the limit.
        {3, {"A.JPG", "a.b.jpg", "b.jpg"}},
        {4, {"A.JPG", "a.b.jpg", "b.jpg", "D.BMP"}},
        {2, {"A.JPG", "a.b.jpg"}},
        {1, {"A.JPG"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(ListPictures(folder, c.limit), c.expected);
    }
}

TEST(ListPictures, MissingOrCardBackOnlyFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(ListPictures(QDir(dir.path()).filePath("missing")).isEmpty());
    EXPECT_EQ(ListPictures(makeFolder(dir, {"1.jpg", "cat.jpg"})), QStringList{"cat.jpg"});
    QTemporaryDir phone;
    EXPECT_TRUE(ListPictures(makeFolder(phone, {"1.JPG"})).isEmpty());
}

}  // namespace
}  // namespace zk
