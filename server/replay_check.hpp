// SPDX-License-Identifier: GPL-3.0-or-later
// What the service learns from replaying a published record with the game's own rules.
#pragma once

#include "rules/score.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace scores {

struct Replay {
    // The record reads, replays legally to the end, and is a game of that table with that score.
    bool verified = false;
    std::string reason;             // why not, in words, when not verified
    std::optional<std::string> day; // "YYYY-MM-DD" when the record says it is that day's daily deal
    std::string identity; // the record's seed and moves, in a fixed form: the same game gives the same text
};

// Reads and replays a record's text form, sent beside a score of `score` for table `table` (1 to 9).
using Replayer = std::function<Replay(std::string_view record, int table, const rules::Score& score)>;

// The longest record text the service reads.
inline constexpr std::size_t kLongestRecord = 6000;

} // namespace scores
