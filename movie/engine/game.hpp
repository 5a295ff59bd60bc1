// SPDX-License-Identifier: GPL-3.0-or-later
// Everything a game keeps between two calls of the engine: the movie's shared variables of the
// board, the scores, the turn and the mode, and the cells, journal and colour supply. Whoever owns
// the movie owns one Game and shows its fields to the movie as root variables.
#pragma once

#include "movie/engine/cell.hpp"
#include "movie/engine/colour_supply.hpp"
#include "movie/engine/journal.hpp"

#include "rules/record.hpp"

#include <string>
#include <vector>

namespace engine {

struct Game {
    Game() = default;
    // Cells count their animations on this object's `vAnim`, so it stays where it was made.
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Board size and the instance name of the board clip.
    int cW = 11;
    int cH = 11;
    std::string cN = "_f";

    int vSplR = -1;     // row of the selected ball, -1 when none is selected
    int vSplC = -1;     // its column, -1 when none
    int vCM = 0;        // the command mode the main loop acts on (movie/engine/modes.hpp)
    double vScore1 = 0; // the first (or only) player's score
    double vScore2 = 0; // the second player's score
    double vBonus1 = 0; // the one-ball bonus earned at the end, first player
    double vBonus2 = 0; // the same for the second player
    double vSSS = 0;    // the point value the next ball taken earns when a CHECKERS chain goes on
    int vLInd = 0;      // the cell the last move landed on (-1 before the first): where a chain may go on
    int vLevel = 0;     // the level, 1..3 for the 7x7, 9x9 and 11x11 boards
    int vGType = 1;     // the variant: 1 REMOVER, 2 COLOR LIFE, 3 CHECKERS
    int vPlayer = 1;    // the number of players, 1 or 2
    int vPlayerS = 1;   // whose turn it is, 1 or 2
    int vAnim = 0;      // animation steps still to end before the board settles
    bool vSound = true; // the sound switch
    // The game has ended (no ball could move) and no new one has been dealt: nothing may change its score.
    bool vOver = false;

    std::vector<Cell> FF; // the cells, row by row
    std::vector<int> LL;  // the cells the last move touched (then the empty ones a new ball may land on)
    std::vector<int> LC;  // for each touched cell: the colour put there, or minus the colour taken away
    Journal BACK;         // the undo journal of the last move
    ColourSupply COL;     // the seeded sequence of colours the deal and new balls draw from

    // The daily deal to deal next (YYYYMMDD), 0 for a deal of a fresh seed; the flow sets it.
    int vDailyDate = 0;
    // The game from its deal: seed, kind and every move and take-back, to replay it with the rules alone.
    // Not `recorded` when the board did not come from the deal (set from outside, or a game kept by a build
    // that kept no record) or the game outgrew the record.
    rules::Record record;
    bool recorded = false;

    int cellCount() const { return cH * cW; }
    int index(int row, int column) const { return row * cW + column; }
};

} // namespace engine
