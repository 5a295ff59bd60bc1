// SPDX-License-Identifier: GPL-3.0-or-later
// The score tables (the movie's `_SCORESS`): a top-ten table of names and scores for each of the
// nine pairs of variant and level, best first, and their text form "name|score|" x 90 that the host
// saves.
#pragma once

#include "rules/parameters.hpp"
#include "rules/score.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace flow {

class ScoreTables {
public:
    static constexpr int kTables = rules::kScoreTables;
    static constexpr int kRanks = 10;
    static constexpr int kEntries = kTables * kRanks;

    // Entry t x 10 + r is rank r (0 the best) of table t; an entry without a score is empty.
    std::array<std::string, kEntries> N;
    std::array<std::optional<rules::Score>, kEntries> S;
    // The text form of each entry's game record (rules/record.hpp), which PUBLISH sends beside the score;
    // empty for an entry without one (read from a file, or a game that cannot be replayed from its deal).
    std::array<std::string, kEntries> R;

    // Table of a variant and a level: (variant - 1) x levels + (level - 1). Variables set from outside
    // can give any number: whoever indexes with it checks it with validTable first.
    static int tableNumber(int variant, int level) {
        if (!rules::validVariant(variant) || !rules::validLevel(level)) return -1;
        return (variant - 1) * rules::kLevels + (level - 1);
    }
    static bool validTable(int table);

    // Enters the name and score into table `table` in front of the first score it is not below (so
    // the newest of equal scores ranks first); false when it is below all ten. "|" is left out of the
    // name.
    bool Add(std::string_view AN, const rules::Score& ASC, int table, std::string_view record = {}) {
        return AddRank(AN, ASC, table, record).has_value();
    }
    // The same, giving the rank (0..9) the entry took, or nothing.
    std::optional<int> AddRank(std::string_view AN, const rules::Score& ASC, int table,
                               std::string_view record = {});
    // The tenth score of a table, an empty one counting as 0.
    rules::Score tenth(int table) const;
    // Whether a finished one-player score earns a place: it is not below the tenth.
    bool qualifies(const rules::Score& score, int table) const { return score >= tenth(table); }

    void StrMake(std::string& vTS) const;
    // Reads all 90 entries from `vTS` (names cut by limitedName); an empty text leaves the tables as they
    // are.
    void StrGet(const std::string& vTS);
};

} // namespace flow
