// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A finished word is one fact: rewarded once per completion, unfinished again
// when a tile leaves the board, and not finished in a new word.
#include "word/WordRound.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(WordRound, AWordIsRewardedOncePerCompletionAndAgainAfterItWasUndone)
{
    using C = WordRound::Check;
    struct Step {
        const char* board;
        C check;
        bool finished;
    };
    const Step steps[] = {
        {"КО", C::Unfinished, false}, {"КОТ", C::Finished, true}, {"КОТ", C::StillDone, true},
        {"КТ", C::Unfinished, false}, {"КОТ", C::Finished, true},
    };
    WordRound round;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.board);
        EXPECT_EQ(round.check(QString::fromUtf8(s.board), QStringLiteral("КОТ")), s.check);
        EXPECT_EQ(round.finished(), s.finished);
    }
    round.start();
    EXPECT_FALSE(round.finished());
    EXPECT_EQ(round.check(QStringLiteral("КОТ"), QStringLiteral("КОТ")), C::Finished);
}

}  // namespace
}  // namespace zk
