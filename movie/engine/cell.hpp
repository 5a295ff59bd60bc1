// SPDX-License-Identifier: GPL-3.0-or-later
// One cell of the board (the movie's `_BB` record): the truth about the cell, and the visual state
// it asks of its ball clip. Requests go to the clip when the board has one and are always recorded,
// so the rules run and can be checked without any drawing.
#pragma once

#include "movie/names.hpp"
#include "player/clip.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The instance name of a cell's ball clip, as the boards name them.
using movie::names::cellName;

struct CellPosition {
    int row = 0;
    int column = 0;
};
// Reads the row from characters 1-2 and the column from 3-4 of a cell name; nothing when the name
// does not name a cell of a rows x columns board.
std::optional<CellPosition> parseCellName(std::string_view name, int rows, int columns);

class Cell {
public:
    // Finds the ball clip `board.bRRCC` under `root` and asks it to hold "b". Hide and Show count
    // their animations on `anim` (the movie's `vAnim`).
    Cell(player::Clip& root, std::string_view board, int AR, int AC, int& anim);

    player::ClipRef N; // the cell's ball clip, when the board has one
    int COL = 0;       // the colour of the ball on the cell, 0 for none
    bool L = false;    // the ball can move (shown lit)
    bool SP = false;   // the ball is selected (pulsing)
    bool BB = false;   // the empty cell is a landing cell of the selected ball

    void COLSet(int ACOL);
    void BlankSet();
    void LSet(bool AL);
    void SPSet(bool ASP);
    void BBSet(bool ABB);
    void Hide(int ACOL);
    void Show(int ACOL);

    // The last visual state requested, and whether it was a request to play from it.
    const std::string& requestedLabel() const { return label_; }
    bool requestedPlay() const { return play_; }
    // Whether the ball clip is running an animation now; without a clip, whether the last request
    // was to play.
    bool playing() const;

private:
    void hold(std::string label);
    void play(std::string label);
    void clearMarks();

    int* anim_;
    std::string label_;
    bool play_ = false;
};

} // namespace engine
