// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The deal from the pictures that can be shown, over a decoder double. A
// folder is given as its file names, the damaged ones as a set; a 2 x 4
// board needs every picture of these folders, so each damaged one is met.
#include "memory/ShowableDeal.h"

#include <gtest/gtest.h>

#include "support/FakeDeckDecoder.h"

namespace zk {
namespace {

TEST(ShowableDeal, DamagedPicturesAreLeftOutNamedOnceAndTheDealIsMadeAgainFromTheRest)
{
    struct Case {
        const char* name;
        QStringList files;
        QSet<QString> damaged;
        bool dealt;
        int notes;
    };
    const Case cases[] = {
        {"all good", {"a.jpg", "b.jpg"}, {}, true, 0},
        {"one of three damaged", {"a.jpg", "b.jpg", "c.jpg"}, {"b.jpg"}, true, 1},
        {"two of four damaged", {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}, {"a.jpg", "d.jpg"}, true, 2},
        {"one good left", {"a.jpg", "b.jpg", "c.jpg"}, {"a.jpg", "c.jpg"}, false, 2},
        {"the card back damaged", {"a.jpg", "b.jpg", "1.jpg"}, {"1.jpg"}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeDeckDecoder decoder(c.damaged);
        SeededRandom random(3);
        QSet<QString> leftOut;
        QStringList names = c.files;
        const bool withCover = names.removeAll(QStringLiteral("1.jpg")) > 0;
        const QString cover = withCover ? QStringLiteral("/f/1.jpg") : QString();
        const ShowableDeal d = DealShowable(names, "/f", cover, 2, 4, false, random, decoder, leftOut);
        EXPECT_EQ(d.dealt, c.dealt);
        EXPECT_EQ(d.notes.size(), c.notes);
        EXPECT_EQ(leftOut.size(), c.damaged.size());
        for (const QString& bad : c.damaged)
            EXPECT_TRUE(leftOut.contains("/f/" + bad)) << bad.toStdString();
        if (d.dealt) {
            for (const QString& name : d.deal.deck)
                EXPECT_FALSE(c.damaged.contains(name)) << name.toStdString();
        }
        EXPECT_EQ(d.coverDecoded, withCover && !c.damaged.contains("1.jpg"));
        // Each batch decodes each file once.
        for (auto it = decoder.decodes.cbegin(); it != decoder.decodes.cend(); ++it)
            EXPECT_LE(*it, decoder.batches);
    }
}

TEST(ShowableDeal, PicturesLeftOutEarlierInTheRunAreNotDealtOrNamedAgain)
{
    test::FakeDeckDecoder decoder({"b.jpg"});
    SeededRandom random(5);
    QSet<QString> leftOut;
    const QStringList names{"a.jpg", "b.jpg", "c.jpg"};
    const ShowableDeal first = DealShowable(names, "/f", "", 2, 4, false, random, decoder, leftOut);
    ASSERT_TRUE(first.dealt);
    const int batches = decoder.batches;
    const ShowableDeal second = DealShowable(names, "/f", "", 2, 4, false, random, decoder, leftOut);
    EXPECT_TRUE(second.dealt);
    EXPECT_TRUE(second.notes.isEmpty());
    EXPECT_EQ(decoder.batches, batches + 1);
    EXPECT_FALSE(second.deal.deck.contains("b.jpg"));
}

// The program ends while the pictures are being decoded: nothing is known of
// them, so nothing is dealt, named or left out for the next run's deals.
TEST(ShowableDeal, ADecoderThatStoppedMakesNoDealAndLeavesNothingOut)
{
    struct Stopping final : test::FakeDeckDecoder {
        Stopping() : FakeDeckDecoder({}) {}
        QString failureOf(const QString& path) const override { return "not decoded: " + path; }
        bool stopped() const override { return true; }
    } decoder;
    SeededRandom random(5);
    QSet<QString> leftOut;
    const ShowableDeal d = DealShowable({"a.jpg", "b.jpg"}, "/f", "/f/1.jpg", 2, 2, false, random, decoder, leftOut);
    EXPECT_FALSE(d.dealt);
    EXPECT_TRUE(d.stopped);
    EXPECT_TRUE(d.notes.isEmpty());
    EXPECT_TRUE(leftOut.isEmpty());
    EXPECT_EQ(decoder.batches, 1);
}

TEST(ShowableDeal, ADamagedCardBackIsNamedOnceInTheRun)
{
    test::FakeDeckDecoder decoder({"1.jpg"});
    SeededRandom random(5);
    QSet<QString> leftOut;
    const QStringList names{"a.jpg", "b.jpg"};
    EXPECT_EQ(DealShowable(names, "/f", "/f/1.jpg", 2, 2, false, random, decoder, leftOut).notes.size(), 1);
    const ShowableDeal again = DealShowable(names, "/f", "/f/1.jpg", 2, 2, false, random, decoder, leftOut);
    EXPECT_TRUE(again.notes.isEmpty());
    EXPECT_FALSE(again.coverDecoded);
}

}  // namespace
}  // namespace zk
