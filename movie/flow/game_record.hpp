// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress as text, for the host to keep in "tq.game" between runs: everything a game
// needs to go on exactly where it stood, undo and the colour supply included, and the random source's
// state, so that a COLOR LIFE game draws the same new balls it would have drawn without the restart.
//
// The text is one "key value" line per field, in a fixed order, under a first line naming the format
// and its version, and ends with a line holding the FNV-1a 64 checksum (hexadecimal) of every byte
// before it. A reader takes the text only whole: an unknown version, a missing, extra or misplaced
// line, a value out of its range or a wrong checksum makes it no game at all.
#pragma once

#include "movie/engine/colour_supply.hpp"
#include "movie/engine/game.hpp"
#include "movie/engine/journal.hpp"
#include "movie/engine/random_source.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flow {

// Version 2 adds the game's record from its deal (rules/record.hpp); version 1 is still read, as a game
// without one.
inline constexpr int kGameRecordVersion = 2;
// A record is a few kilobytes (most of it the random state); anything much longer is not one.
inline constexpr std::size_t kMaxGameRecordBytes = 64 * 1024;

struct GameRecord {
    int variant = 1;
    int level = 1;
    int players = 1;
    int turn = 1;
    rules::Score score1 = 0;
    rules::Score score2 = 0;
    // The value of the next ball taken (`vSSS`) and the cell of the last move's ball (`vLInd`).
    rules::Score chain = 10;
    int chainCell = -1;
    // One colour per cell, row by row; 0 for empty.
    std::vector<int> board;
    engine::Journal journal;
    engine::ColourSupply supply;
    std::string random;
    // The text form of the game's record, empty when the game has none.
    std::string record;

    bool operator==(const GameRecord& other) const;
};

// The record of the game `game` holds, with `random`'s state.
GameRecord recordOf(const engine::Game& game, const engine::RandomSource& random);
// Whether the game holds a game in progress: a move made, or taken back, since the deal.
bool gameInProgress(const engine::Game& game);

std::string writeGameRecord(const GameRecord& record);
std::optional<GameRecord> readGameRecord(std::string_view text);

} // namespace flow
