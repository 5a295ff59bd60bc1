// Everything a game keeps between two calls of the engine: the movie's shared variables of the
// board, the scores, the turn and the mode, and the cells, journal and colour supply. Whoever owns
// the movie owns one Game and shows its fields to the movie as root variables.
#pragma once

#include "movie/engine/cell.hpp"
#include "movie/engine/colour_supply.hpp"
#include "movie/engine/journal.hpp"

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

    int vSplR = -1;
    int vSplC = -1;
    int vCM = 0;
    double vScore1 = 0;
    double vScore2 = 0;
    double vBonus1 = 0;
    double vBonus2 = 0;
    double vSSS = 0;
    int vLInd = 0;
    int vLevel = 0;
    int vGType = 1;
    int vPlayer = 1;
    int vPlayerS = 1;
    int vAnim = 0;
    bool vSound = true;
    // The game has ended (no ball could move) and no new one has been dealt: nothing may change its score.
    bool vOver = false;

    std::vector<Cell> FF;
    std::vector<int> LL;
    std::vector<int> LC;
    Journal BACK;
    ColourSupply COL;

    int cellCount() const { return cH * cW; }
    int index(int row, int column) const { return row * cW + column; }
};

} // namespace engine
