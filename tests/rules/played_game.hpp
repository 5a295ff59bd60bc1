// SPDX-License-Identifier: GPL-3.0-or-later
// A real game for the tests of whatever keeps, sends or checks records: a one-player deal played by the rules
// to its end, always the first legal move, and its record.
#pragma once

#include "rules/match.hpp"
#include "rules/record.hpp"

#include <cstdint>

namespace rules_test {

inline rules::Record playedToTheEnd(std::uint64_t seed, int variant, int level, int dailyDate = 0) {
    rules::Record record;
    record.seed = seed;
    record.variant = variant;
    record.level = level;
    record.players = 1;
    record.dailyDate = dailyDate;
    rules::Match match(seed, variant, level, 1);
    while (!match.over()) {
        rules::MoveList moves;
        rules::legalMoves(match.position(), moves);
        const rules::Move move = moves.moves[0];
        match.move(move);
        record.steps.push_back({false, move});
    }
    record.score1 = match.score(1);
    return record;
}

} // namespace rules_test
