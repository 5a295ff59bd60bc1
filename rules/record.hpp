// SPDX-License-Identifier: GPL-3.0-or-later
// The record of a game: enough to play it again exactly (the deal's seed, variant, level, players and
// every move and take-back in order), whether it was a daily deal, and the scores the game showed at the
// end of it, so that whoever reads a record can check them by replaying it (rules/replay.hpp).
//
// Text form, for addresses and files (only the characters an address carries as they are):
//
//   1.VLP.SEED.DATE.SCORE1.SCORE2.N.STEPS
//
//   1       the form's version
//   VLP     variant (1..3), level (1..3), players (1..2): three digits
//   SEED    the deal's seed: 16 lowercase hexadecimal digits
//   DATE    the daily deal's date as YYYYMMDD, or 0 for any other deal
//   SCORE1  the scores the counters showed, whole numbers in decimal (no bonus: the top ten tables
//   SCORE2  keep the score alone)
//   N       the number of steps, in decimal
//   STEPS   two characters per step from A-Z a-z 0-9 - _ (a value of 12 bits, first character high):
//           4095 takes the last move back; any other value is from * 22 + to's column when the ball
//           moves along its row, from * 22 + 11 + to's row when it moves along its column
//
// A long COLOR LIFE game of a few hundred moves is well under a kilobyte. The reader takes a text only
// whole, never reads past kMaxRecordText characters and says why it refused one.
#pragma once

#include "rules/moves.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

inline constexpr int kRecordVersion = 1;
// Far more steps than any game needs, taking back included; a longer game is no longer recorded.
inline constexpr int kMaxRecordSteps = 4000;
inline constexpr std::size_t kMaxRecordText = 64 + 2 * kMaxRecordSteps;

struct Step {
    bool takeBack = false;
    Move move; // when not a take-back
    bool operator==(const Step&) const = default;
};

struct Record {
    std::uint64_t seed = 0;
    int variant = kRemover;
    int level = 1;
    int players = 1;
    // The date of a daily deal as YYYYMMDD; 0 for a deal of any other seed.
    int dailyDate = 0;
    Score score1 = 0;
    Score score2 = 0;
    std::vector<Step> steps;
    bool operator==(const Record&) const = default;
};

std::string recordText(const Record& record);

struct RecordReading {
    Record record;
    // Empty when the text is a record; else why it is not one.
    std::string refusal;
    bool ok() const { return refusal.empty(); }
};
RecordReading readRecord(std::string_view text);

} // namespace rules
