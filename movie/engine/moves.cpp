// SPDX-License-Identifier: GPL-3.0-or-later
// Which balls can move, selecting one, and making the jump with its points in each variant.
#include "movie/engine/engine.hpp"

#include "movie/engine/score_display.hpp"

#include "rules/moves.hpp"

namespace engine {

rules::Position positionOf(const Game& game) {
    rules::Position p;
    p.rows = game.cH;
    p.columns = game.cW;
    p.variant = game.vGType;
    p.lastLanding = game.vLInd;
    p.chain = game.vSSS;
    for (int i = 0; i < game.cellCount() && i < rules::kMaxCells; ++i)
        p.colour[i] = static_cast<std::uint8_t>(game.FF[i].COL);
    return p;
}

bool Engine::canMove(int row, int column) const {
    return rules::canMove(positionOf(game_), game_.index(row, column));
}

void Engine::LightSet() {
    for (Cell& cell : game_.FF) {
        if (cell.L) cell.LSet(false);
        if (cell.BB) cell.BBSet(false);
    }
    bool bnext = false;
    const rules::Position position = positionOf(game_);
    for (int r = 0; r < game_.cH; ++r) {
        for (int c = 0; c < game_.cW; ++c) {
            Cell& cell = game_.FF[game_.index(r, c)];
            if (cell.COL == 0) continue;
            const bool movable = rules::canMove(position, game_.index(r, c));
            if (movable) bnext = true;
            if (cell.L != movable) cell.LSet(movable);
        }
    }
    game_.vSplR = -1;
    game_.vSplC = -1;
    if (bnext)
        game_.vCM = cmStepSelect;
    else
        endGame();
}

void Engine::SplashSet(std::string_view AN) {
    // Requests that come while a change still settles would find the marks of before it.
    if (game_.vCM != cmStepSelect) return;
    const auto at = parseCellName(AN, game_.cH, game_.cW);
    if (!at) return;
    const int row = at->row;
    const int column = at->column;
    Cell& selected = game_.FF[game_.index(row, column)];
    if (!selected.L) return;
    clearSelectionMarks();
    selected.SPSet(true);
    game_.vSplR = row;
    game_.vSplC = column;
    const rules::Position position = positionOf(game_);
    for (int direction = 0; direction < static_cast<int>(rules::kDirections.size()); ++direction)
        CB(position, game_.index(row, column), direction);
}

void Engine::DropSelection() {
    if (game_.vCM != cmStepSelect || game_.vSplR < 0 || game_.vSplC < 0) return;
    clearSelectionMarks();
    game_.vSplR = -1;
    game_.vSplC = -1;
}

void Engine::clearSelectionMarks() {
    for (Cell& cell : game_.FF) {
        if (cell.SP) cell.SPSet(false);
        if (cell.BB) cell.BBSet(false);
    }
}

bool Engine::CB(const rules::Position& position, int from, int direction) {
    const int t = rules::landing(position, from, direction);
    if (t < 0) return false;
    game_.FF[t].BBSet(true);
    return true;
}

void Engine::Step(std::string_view AN) {
    if (game_.vCM != cmStepSelect) return;
    const auto at = parseCellName(AN, game_.cH, game_.cW);
    if (!at) return;
    const int t = game_.index(at->row, at->column);
    // Only a landing target of the selected ball can be stepped on; the hot-spots offer no other,
    // and any other empty cell would make a span that is no jump.
    if (!game_.FF[t].BB || game_.vSplR < 0 || game_.vSplC < 0) return;
    const int selectedIndex = game_.index(game_.vSplR, game_.vSplC);
    const int colour = game_.FF[selectedIndex].COL;
    if (game_.FF[t].COL > 0) return;
    if (game_.vSound && moveSound_) moveSound_->start();

    remember(rules::Step{
        false, rules::Move{static_cast<std::uint8_t>(selectedIndex), static_cast<std::uint8_t>(t)}});
    Journal& journal = game_.BACK;
    journal.Clear();
    // The chain state is journalled before a move of another ball resets it, so that taking that move
    // back lets the interrupted chain go on at its value.
    journal.LInd = game_.vLInd;
    journal.SSS = game_.vSSS;

    rules::Position position = positionOf(game_);
    const rules::Outcome outcome = rules::play(
        position, rules::Move{static_cast<std::uint8_t>(selectedIndex), static_cast<std::uint8_t>(t)});
    game_.vSSS = position.chain;
    game_.vLInd = position.lastLanding;

    double& score = game_.vPlayerS == 1 ? game_.vScore1 : game_.vScore2;
    score += outcome.points;
    ShowScore(stageClip(game_.vPlayerS == 1 ? "SC1.SC" : "SC2.SC"), score);
    const double points = outcome.points;

    game_.LL.clear();
    game_.LC.clear();
    for (int k = 0; k < outcome.touchedCount; ++k) {
        const int i = outcome.touched[k];
        const bool landing = k == outcome.touchedCount - 1;
        game_.LL.push_back(i);
        game_.LC.push_back(landing ? colour : -game_.FF[i].COL);
        game_.FF[i].COL = position.colour[i];
    }

    game_.vAnim = 10;
    const std::size_t touched = game_.LL.size();
    for (std::size_t k = 0; k < touched; ++k) {
        const int i = game_.LL[k];
        const int c = game_.LC[k];
        if (c < 0) {
            game_.FF[i].Hide(-c);
            journal.Add(true, i, -c);
        } else {
            game_.FF[i].Show(c);
            journal.Add(false, i, c);
        }
    }
    journal.AddScore(points);

    if (outcome.newBall) {
        for (int i = 0; i < game_.cellCount(); ++i)
            if (game_.FF[i].COL == 0) game_.LL.push_back(i);
        const int empties = static_cast<int>(game_.LL.size() - touched);
        // The remembered cell of a repeated move is used only while it is still empty: an earlier
        // new ball may stand there already.
        int cell = journal.CheckInd();
        if (cell < 0 || cell >= game_.cellCount() || game_.FF[cell].COL != 0)
            cell = game_.LL[touched + random_.below(empties)];
        journal.IND = cell;
        const int newColour = game_.COL.Get();
        game_.FF[cell].Show(newColour);
        journal.Add(false, cell, newColour);
    }

    if (player::Clip* panel2 = stageClip("SC2")) panel2->setVisible(!journal.SS.empty());
    if (game_.vPlayer > 1) passTurn();
    game_.vCM = cmLightSet;
}

} // namespace engine
