// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a record again with the rules alone and says what it comes to: the scores, the one-ball bonus,
// whether the game is over, and whether every step was legal and the record's scores are the ones its
// steps make; the first step that is not, and why. A score service checks a published score with
// `checkPublished`.
#pragma once

#include "rules/record.hpp"

#include <string>
#include <string_view>

namespace rules {

struct Replay {
    // Every step legal and the record's scores the replayed ones.
    bool legal = true;
    // The first step that could not be made (1-based), 0 when every step could.
    int illegalStep = 0;
    // Why the record does not hold, empty when it does.
    std::string reason;
    // What the steps made, up to the first illegal one.
    Score score1 = 0;
    Score score2 = 0;
    Score bonus1 = 0;
    Score bonus2 = 0;
    bool over = false;
    int stepsPlayed = 0;
};

Replay replay(const Record& record);

// The number a score table carries in the score message, 1..9: level + 3 * (variant - 1).
inline int tableNumber(int variant, int level) {
    return level + 3 * (variant - 1);
}

// Whether the record `text`, sent beside a score of `score` for the table `table` (1..9), proves it:
// it reads, is for that table, replays legally to the end of a one-player game, and its score is
// `score`. Empty when it does; else why not.
std::string checkPublished(std::string_view text, int table, const Score& score);
// The same for a record already read.
std::string checkPublished(const Record& record, int table, const Score& score);

} // namespace rules
