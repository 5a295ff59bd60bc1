// SPDX-License-Identifier: GPL-3.0-or-later
// Real games for the service's tests: a deal played by the rules to its end (always the first legal move),
// its record, and the score message the game would send for it.
#pragma once

#include "rules/daily.hpp"
#include "rules/record.hpp"
#include "rules/replay.hpp"
#include "rules/score_message.hpp"
#include "tests/rules/played_game.hpp"

#include <string>

namespace scores::testing {

struct PlayedGame {
    rules::Record record;
    std::string recordText;
    rules::Score score = 0;
    int table = 0;
};

inline PlayedGame playToTheEnd(std::uint64_t seed, int variant, int level, int dailyDate = 0) {
    PlayedGame game;
    game.record = rules_test::playedToTheEnd(seed, variant, level, dailyDate);
    game.score = game.record.score1;
    game.table = rules::tableNumber(variant, level);
    game.recordText = rules::recordText(game.record);
    return game;
}

// The digits of the message the game sends for `score` on `table` under `name`.
inline std::string encodedMessage(const rules::Score& score, int table, const std::u32string& name) {
    std::u32string text;
    for (char c : rules::scoreText(score) + "\t" + std::to_string(table) + "\t")
        text += static_cast<char32_t>(c);
    text += name;
    text += U"\tkro\texe";
    return rules::score::encode(text);
}

} // namespace scores::testing
