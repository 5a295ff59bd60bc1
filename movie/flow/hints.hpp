// SPDX-License-Identifier: GPL-3.0-or-later
// The hint: asked by the panel's hint button or the H key, it searches the position on the board for
// the player whose turn it is, then selects the hinted ball as a click would and rings the hinted
// landing cell until the player moves, selects another ball or the board changes. A hint asked while
// the board settles waits for it to settle; the search runs off the main thread (HintSearch) and its
// answer is picked up by the main loop's next step after it is ready.
#pragma once

#include "rules/score.hpp"

#include "movie/engine/game.hpp"
#include "movie/flow/hint_search.hpp"
#include "movie/names.hpp"

#include "rules/position.hpp"

#include "player/clip.hpp"

#include <chrono>

namespace flow {

class Flow;

// The hint ring's instance name on the board and its depth there: above the cells, below the cursor.
inline constexpr const char* kHintRingName = movie::names::HintRingName;
inline constexpr int kHintRingDepth = 999;
// How long the hint thinks at most: the player waits no longer than this.
inline constexpr std::chrono::milliseconds kHintBudget{200};
// The hint's key, as the player hands letters on: a capital.
inline constexpr int kKeyHint = 'H';
inline constexpr int kKeyDaily = 'D';

class Hints {
public:
    explicit Hints(Flow& flow) : flow_(flow), search_(kHintBudget) {}

    // The button's and the key's routine: asks for a hint on the board in play (not under an overlay).
    void ask();
    // One step of the main loop: starts the search once the board has settled, shows its answer once
    // ready, and takes the ring away once the position it was given for has gone.
    void step();
    // A hint has been asked for and not yet shown: the clock must go on so that a step picks it up.
    bool pending() const { return state_ == State::Waiting || state_ == State::Searching; }
    // The ring on show, or null.
    player::Clip* shownRing() const;

    // Another search and budget for the hints asked from now on.
    void configure(const solver::Settings& settings, std::chrono::microseconds budget) {
        search_.configure(settings, budget);
        if (pending()) state_ = State::Idle;
    }

private:
    enum class State { Idle, Waiting, Searching, Shown };
    engine::Game& game() const;
    player::Clip* board() const;
    // The position and score the hint is given for.
    bool sameAsAsked() const;
    void startSearch();
    void show(rules::Move move);
    void dropRing();

    Flow& flow_;
    HintSearch search_;
    State state_ = State::Idle;
    rules::Position asked_;
    rules::Score askedScore_ = 0;
    int askedTurn_ = 0;
    int from_ = -1;
};

} // namespace flow
