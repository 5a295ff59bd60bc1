// SPDX-License-Identifier: GPL-3.0-or-later
// One cell of the board as the player sees it (the movie's `_BB` record): the marks it shows and the
// pictures it asks of its ball clip. The colour on the cell is not kept here but read from the game's
// board, the one truth about where the balls stand; the engine changes the board first, then tells the
// cell what to show. Requests go to the clip when the board has one and are always recorded, so the
// rules run and can be checked without any drawing.
#pragma once

#include "movie/names.hpp"
#include "player/clip.hpp"

#include <cstdint>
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

class CellView {
public:
    // Finds the ball clip `board.bRRCC` under `root` and asks it to hold the empty picture. `colour`
    // is the cell's place on the board it shows; vanishing and appearing count their animations on
    // `animations` (the movie's `vAnim`).
    CellView(const std::uint8_t& colour, player::Clip& root, std::string_view board, int row, int column,
             int& animations);

    player::ClipRef clip;  // the cell's ball clip, when the board has one
    bool movable = false;  // the ball is shown as one that can move (lit)
    bool selected = false; // the ball is shown selected (pulsing)
    bool landing = false;  // the empty cell is shown as a landing cell of the selected ball

    // The colour of the ball on the cell, 0 for none, as the board holds it.
    int colour() const { return *colour_; }

    // The still picture of what the board holds on the cell (a ball or nothing), without marks.
    void showStill();
    void markMovable(bool on);
    void markSelected(bool on);
    // Only an empty cell can be a landing cell.
    void markLanding(bool on);
    // A ball of `colour` leaves the cell, which the board already holds empty.
    void vanish(int colour);
    // The ball the board now holds on the cell comes in.
    void appear();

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

    const std::uint8_t* colour_;
    int* animations_;
    std::string label_;
    bool play_ = false;
};

} // namespace engine
