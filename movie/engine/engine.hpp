// SPDX-License-Identifier: GPL-3.0-or-later
// The rules engine: builds the board of a level, deals a game, marks the balls that can move and
// their landing cells, carries out and scores a move in each variant, takes the last move back and
// ends the game with its bonus. All state lives in the Game it is given; every visual change is a
// request to a clip under the movie's root.
#pragma once

#include "movie/engine/game.hpp"
#include "movie/engine/modes.hpp"
#include "movie/engine/random_source.hpp"

#include "rules/moves.hpp"
#include "rules/position.hpp"

#include "player/clip.hpp"
#include "player/sound.hpp"

#include <string_view>

namespace engine {

inline constexpr int kRemover = rules::kRemover;
inline constexpr int kColorLife = rules::kColorLife;
inline constexpr int kCheckers = rules::kCheckers;

// Puts the colours of `colours` (a board of the game's size) on the game's board as a fresh deal would
// leave them: plain still balls, no marks, the variant and chain as they were.
void putBalls(Game& game, const rules::Position& colours);

class Engine {
public:
    Engine(Game& game, player::Clip& root, RandomSource& random);

    // The move sound; without one, moves are silent.
    void setMoveSound(const player::Sound* sound) { moveSound_ = sound; }

    // Builds the board of level 1..3 (hidden, all cells empty) and asks for a new game; nothing
    // happens for the level already built.
    void Init(int ALevel);
    // Deals a new game on the board that exists.
    void Start();
    // Sets the panel, the turn markers, the counters and the board for the game the Game holds, as a
    // deal leaves them; a game read back from disk is shown with it.
    void ShowGame();
    // Marks every ball that can move and waits for a selection, or ends the game when none can.
    void LightSet();
    // Selects the movable ball of the cell named `AN` and marks its landing cells.
    void SplashSet(std::string_view AN);
    // Marks the landing cell of the ball at `from` jumping in rules::kDirections[direction] on
    // `position`, the board as it stands; false when that direction gives no move.
    bool CB(const rules::Position& position, int from, int direction);
    // Drops the selection: the selected ball goes back to its movable still picture and its landing
    // cells to empty, as before it was chosen. Only while the board waits for a selection.
    void DropSelection();
    // Moves the selected ball to the landing cell named `AN`.
    void Step(std::string_view AN);
    // Takes the journalled move back (the BACK control).
    void BackStep();

    bool canMove(int row, int column) const;

private:
    // COLOR LIFE: a ball of the supply's next colour comes onto an empty cell after the move.
    void bringNewBall();
    void endGame();
    void passTurn();
    // Adds a move or take-back to the game's record.
    void remember(const rules::Step& step);
    // The selected ball back to its movable still picture, the landing cells to empty.
    void clearSelectionMarks();
    player::Clip* stageClip(std::string_view path) const;

    Game& game_;
    player::Clip& root_;
    RandomSource& random_;
    const player::Sound* moveSound_ = nullptr;
};

} // namespace engine
