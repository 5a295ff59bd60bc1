// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/hints.hpp"

#include "movie/engine/cell_view.hpp"
#include "movie/engine/engine.hpp"
#include "movie/flow/flow.hpp"
#include "movie/names.hpp"

namespace flow {

namespace {

// The cell of the selected ball, -1 when none is selected.
int selection(const engine::Game& game) {
    return game.selectedRow < 0 || game.selectedColumn < 0
               ? -1
               : game.index(game.selectedRow, game.selectedColumn);
}

} // namespace

engine::Game& Hints::game() const {
    return flow_.game();
}

player::Clip* Hints::board() const {
    return flow_.root()->childClip(game().boardName);
}

player::Clip* Hints::shownRing() const {
    player::Clip* board = this->board();
    return board ? board->childClip(kHintRingName) : nullptr;
}

bool Hints::sameAsAsked() const {
    const engine::Game& g = game();
    return g.turn == askedTurn_ && (g.turn == 1 ? g.score1 : g.score2) == askedScore_ && g.board == asked_;
}

void Hints::ask() {
    const int mode = game().mode;
    // Only a game in play is hinted: not under an overlay, not once it is over.
    if (mode != engine::cmStepSelect && mode != engine::cmLightSet && mode != engine::cmStart) return;
    if (state_ == State::Searching && sameAsAsked()) return; // the answer is on its way
    search_.callOff();
    dropRing();
    // A board that settles has its balls and marks of before the move; the search waits for the new ones.
    if (mode == engine::cmStepSelect)
        startSearch();
    else
        state_ = State::Waiting;
}

void Hints::startSearch() {
    const engine::Game& g = game();
    asked_ = g.board;
    askedTurn_ = g.turn;
    askedScore_ = g.turn == 1 ? g.score1 : g.score2;
    from_ = selection(g);
    search_.start({asked_, g.players, rules::approximately(askedScore_)});
    state_ = State::Searching;
}

void Hints::step() {
    const int mode = game().mode;
    switch (state_) {
    case State::Idle:
        return;
    case State::Waiting:
        if (mode == engine::cmStepSelect)
            startSearch();
        else if (mode != engine::cmLightSet && mode != engine::cmStart)
            state_ = State::Idle; // an overlay opened or the game ended before the board settled
        return;
    case State::Searching:
        // A player who moved, chose a ball or left the board meanwhile has not waited for the hint.
        if (mode != engine::cmStepSelect || selection(game()) != from_ || !sameAsAsked()) {
            search_.callOff();
            state_ = State::Idle;
            return;
        }
        if (std::optional<solver::Hint> hint = search_.take()) {
            state_ = State::Idle;
            if (hint->move) show(*hint->move);
        }
        return;
    case State::Shown:
        // The ring stays under an overlay as long as the hinted selection and position do.
        if (selection(game()) != from_ || !sameAsAsked()) {
            dropRing();
            state_ = State::Idle;
        }
        return;
    }
}

void Hints::show(rules::Move move) {
    engine::Game& g = game();
    const int row = move.from / g.board.columns, column = move.from % g.board.columns;
    // Through the very routine a click on the ball calls, so the ball pulses and its landing cells show.
    flow_.root()->call(movie::names::SplashSet, {player::Value(engine::cellName(row, column))});
    player::Clip* board = this->board();
    if (selection(g) != move.from || !board) return;
    player::DisplayObject* target =
        board->child(engine::cellName(move.to / g.board.columns, move.to % g.board.columns));
    player::Clip* ring = board->childClip(kHintRingName);
    if (!ring) ring = board->attachMovie(movie::names::HintRing, kHintRingName, kHintRingDepth);
    if (!ring || !target) return;
    ring->setPosition(target->x(), target->y());
    ring->setVisible(true);
    from_ = move.from;
    state_ = State::Shown;
}

void Hints::dropRing() {
    if (player::Clip* ring = shownRing()) ring->removeMovieClip();
}

} // namespace flow
