// SPDX-License-Identifier: GPL-3.0-or-later
// Everything a game keeps between two calls of the engine: the board (the one truth about the balls,
// the variant and the CHECKERS chain), the scores, the turn and the mode, the view of the cells, the
// journal and the colour supply. Whoever owns the movie owns one Game and shows its fields to the movie
// as root variables.
#pragma once

#include "movie/engine/cell_view.hpp"
#include "movie/engine/colour_supply.hpp"
#include "movie/engine/journal.hpp"
#include "movie/names.hpp"

#include "rules/position.hpp"
#include "rules/record.hpp"
#include "rules/score.hpp"

#include <string>
#include <vector>

namespace engine {

struct Game {
    Game() { board.rows = board.columns = rules::kMaxSide; }
    // Cells read their colours from this object's board and count their animations on its
    // `animations`, so it stays where it was made.
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The size, the colour of every cell, the variant (1 REMOVER, 2 COLOR LIFE, 3 CHECKERS), the value
    // the next ball taken earns when a CHECKERS chain goes on, and the cell the last move landed on (-1
    // before the first), where a chain may go on.
    rules::Position board;
    // The instance name of the board clip.
    std::string boardName = movie::names::BoardName;

    int selectedRow = -1;    // row of the selected ball, -1 when none is selected
    int selectedColumn = -1; // its column, -1 when none
    int mode = 0;            // the command mode the main loop acts on (movie/engine/modes.hpp)
    rules::Score score1 = 0; // the first (or only) player's score
    rules::Score score2 = 0; // the second player's score
    rules::Score bonus1 = 0; // the one-ball bonus earned at the end, first player
    rules::Score bonus2 = 0; // the same for the second player
    int level = 0;           // the level, 1..3 for the 7x7, 9x9 and 11x11 boards
    int players = 1;         // the number of players, 1 or 2
    int turn = 1;            // whose turn it is, 1 or 2
    int animations = 0;      // animation steps still to end before the board settles
    bool sound = true;       // the sound switch
    // The game has ended (no ball could move) and no new one has been dealt: nothing may change its score.
    bool over = false;
    // A one-player game with a move to take back: the BACK button shows, and its keys act.
    bool undoOffered = false;

    std::vector<CellView> cells; // what each cell shows, row by row
    Journal journal;             // the undo journal of the last move
    ColourSupply supply;         // the seeded sequence of colours the deal and new balls draw from

    // The daily deal to deal next (YYYYMMDD), 0 for a deal of a fresh seed; the flow sets it.
    int dailyDate = 0;
    // The game from its deal: seed, kind and every move and take-back, to replay it with the rules alone.
    // Not `recorded` when the board did not come from the deal (set from outside, or a game kept by a build
    // that kept no record) or the game outgrew the record.
    rules::Record record;
    bool recorded = false;

    int cellCount() const { return board.cells(); }
    int index(int row, int column) const { return board.index(row, column); }
};

} // namespace engine
