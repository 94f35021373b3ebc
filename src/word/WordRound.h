// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the word on the board is finished: the one fact behind the board's
// green, the buttons "Далее" and "Переиграть слово", the word file's button
// and Enter meaning "Далее".
#include <QString>

namespace zk {

class WordRound {
public:
    // What a check of the board did.
    enum class Check {
        Unfinished,  // the board does not spell the word
        Finished,    // the board has just come to spell it: reward it
        StillDone,   // it spelled the word already; it is rewarded once
    };

    // A new word is set up: not finished.
    void start() { finished_ = false; }
    // The board now spells `boardWord`; the word is `taskWord`.
    Check check(const QString& boardWord, const QString& taskWord)
    {
        if (boardWord != taskWord) {
            finished_ = false;
            return Check::Unfinished;
        }
        if (finished_)
            return Check::StillDone;
        finished_ = true;
        return Check::Finished;
    }
    bool finished() const { return finished_; }

private:
    bool finished_ = false;
};

}  // namespace zk
