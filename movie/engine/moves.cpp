// SPDX-License-Identifier: GPL-3.0-or-later
// Which balls can move, selecting one, and making the jump with its points in each variant.
#include "movie/engine/engine.hpp"

#include "movie/engine/score_display.hpp"

#include "rules/moves.hpp"

#include <vector>

namespace engine {

void putBalls(Game& game, const rules::Position& colours) {
    for (int i = 0; i < game.cellCount() && i < static_cast<int>(game.cells.size()); ++i) {
        game.board.colour[i] = colours.colour[i];
        game.cells[i].showStill();
    }
    // A board put from outside is no deal: its game cannot be replayed from a seed.
    game.recorded = false;
}

bool Engine::canMove(int row, int column) const {
    return rules::canMove(game_.board, game_.index(row, column));
}

void Engine::LightSet() {
    for (CellView& cell : game_.cells) {
        if (cell.movable) cell.markMovable(false);
        if (cell.landing) cell.markLanding(false);
    }
    bool bnext = false;
    for (int i = 0; i < game_.cellCount(); ++i) {
        if (game_.board.colour[i] == 0) continue;
        const bool movable = rules::canMove(game_.board, i);
        if (movable) bnext = true;
        if (game_.cells[i].movable != movable) game_.cells[i].markMovable(movable);
    }
    game_.selectedRow = -1;
    game_.selectedColumn = -1;
    if (bnext)
        game_.mode = cmStepSelect;
    else
        endGame();
}

void Engine::SplashSet(std::string_view AN) {
    // Requests that come while a change still settles would find the marks of before it.
    if (game_.mode != cmStepSelect) return;
    const auto at = parseCellName(AN, game_.board.rows, game_.board.columns);
    if (!at) return;
    const int from = game_.index(at->row, at->column);
    CellView& selected = game_.cells[from];
    if (!selected.movable) return;
    clearSelectionMarks();
    selected.markSelected(true);
    game_.selectedRow = at->row;
    game_.selectedColumn = at->column;
    for (int direction = 0; direction < static_cast<int>(rules::kDirections.size()); ++direction)
        CB(game_.board, from, direction);
}

void Engine::DropSelection() {
    if (game_.mode != cmStepSelect || game_.selectedRow < 0 || game_.selectedColumn < 0) return;
    clearSelectionMarks();
    game_.selectedRow = -1;
    game_.selectedColumn = -1;
}

void Engine::clearSelectionMarks() {
    for (CellView& cell : game_.cells) {
        if (cell.selected) cell.markSelected(false);
        if (cell.landing) cell.markLanding(false);
    }
}

bool Engine::CB(const rules::Position& position, int from, int direction) {
    const int t = rules::landing(position, from, direction);
    if (t < 0) return false;
    game_.cells[t].markLanding(true);
    return true;
}

void Engine::Step(std::string_view AN) {
    if (game_.mode != cmStepSelect) return;
    const auto at = parseCellName(AN, game_.board.rows, game_.board.columns);
    if (!at) return;
    const int t = game_.index(at->row, at->column);
    // Only a landing target of the selected ball can be stepped on; the hot-spots offer no other,
    // and any other empty cell would make a span that is no jump.
    if (!game_.cells[t].landing || game_.selectedRow < 0 || game_.selectedColumn < 0) return;
    const int from = game_.index(game_.selectedRow, game_.selectedColumn);
    if (game_.board.colour[t] > 0) return;
    if (game_.sound && moveSound_) moveSound_->start();

    remember(rules::Step{false, rules::Move{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(t)}});
    Journal& journal = game_.journal;
    journal.Clear();
    // The chain state is journalled before a move of another ball resets it, so that taking that move
    // back lets the interrupted chain go on at its value.
    journal.lastLanding = game_.board.lastLanding;
    journal.chain = game_.board.chain;

    const rules::Position before = game_.board;
    const rules::Outcome outcome =
        rules::play(game_.board, rules::Move{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(t)});

    rules::Score& score = game_.turn == 1 ? game_.score1 : game_.score2;
    score += outcome.points;
    ShowScore(stageClip(movie::names::scoreCounterPath(game_.turn)), score);

    // The balls taken leave and the mover lands, in walk order, each a step of the journal.
    game_.animations = 10;
    for (int k = 0; k < outcome.touchedCount; ++k) {
        const int i = outcome.touched[k];
        if (k == outcome.touchedCount - 1) {
            game_.cells[i].appear();
            journal.Add(false, i, game_.board.colour[i]);
        } else {
            game_.cells[i].vanish(before.colour[i]);
            journal.Add(true, i, before.colour[i]);
        }
    }
    journal.AddScore(outcome.points);
    if (outcome.newBall) bringNewBall();

    game_.undoOffered = game_.players == 1 && !journal.taken.empty();
    if (player::Clip* panel2 = stageClip(movie::names::ScorePanel2Name))
        panel2->setVisible(game_.players != 1 || game_.undoOffered);
    if (game_.players > 1) passTurn();
    game_.mode = cmLightSet;
}

void Engine::bringNewBall() {
    Journal& journal = game_.journal;
    std::vector<int> empties;
    for (int i = 0; i < game_.cellCount(); ++i)
        if (game_.board.colour[i] == 0) empties.push_back(i);
    // The remembered cell of a repeated move is used only while it is still empty: an earlier new ball
    // may stand there already.
    int cell = journal.CheckInd();
    if (cell < 0 || cell >= game_.cellCount() || game_.board.colour[cell] != 0)
        cell = empties[random_.below(static_cast<int>(empties.size()))];
    journal.newBallCell = cell;
    const int colour = game_.supply.Get();
    rules::place(game_.board, cell, colour);
    game_.cells[cell].appear();
    journal.Add(false, cell, colour);
}

} // namespace engine
