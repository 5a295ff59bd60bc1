// SPDX-License-Identifier: GPL-3.0-or-later
// What the game flow keeps beside the engine's Game: the text forms exchanged with the host, the
// name memory, the score tables, the sound objects, whether the top-ten screen ends a game, the two
// display options, the keyboard's cursor and which screen covers the board.
#pragma once

#include "movie/flow/name_memory.hpp"
#include "movie/flow/score_tables.hpp"

#include "player/sound.hpp"

#include <optional>
#include <string>

namespace flow {

struct FlowState {
    bool vTopShow = false;
    // The table the top-ten screen shows (0..8); its arrows turn through all nine without touching the
    // game.
    int vTopTable = 0;
    // The entry the name entry made last, which the top-ten screen lights: its table and rank (-1: none).
    int vNewTable = -1;
    int vNewRank = -1;
    // A one-player game has ended and its score has neither gone into the table nor been declined: a close
    // now enters it as the name entry's OK would.
    bool entryDue = false;
    std::string vNS;
    std::string vTS;
    // The records of the tables' entries, read and written with vTS (score_records.hpp).
    std::string vRS;
    NameMemory vNames;
    ScoreTables vScore;
    std::optional<player::Sound> vsBang;
    std::optional<player::Sound> vsGO;
    // The game in progress as text for the host's "tq.game" (empty: none to keep); the host sets it
    // before `LStart` to hand a kept game back.
    std::string vGame;
    // The player's choices as text (movie/choices.hpp): what the host handed back for the start, or what the
    // movie hands the host to keep.
    std::string vChoices;
    // Display options: a ring on every movable ball, a symbol on every ball.
    bool vShowMoves = false;
    bool vSymbols = false;
    // The cell the keyboard's cursor stands on (below 0: the middle of the board); it shows from the
    // first key until the mouse moves over the board.
    int vKeyR = -1;
    int vKeyC = -1;
    // What covers the board: the splash until the saved texts are read, and the overlay screen open
    // at the overlay depth (its instance name; empty for none). Set where a screen is attached or
    // removed, so that the keys know where they go without looking at the stage.
    bool splashShown = false;
    std::string overlayShown;
};

} // namespace flow
