// SPDX-License-Identifier: GPL-3.0-or-later
// The hint's search on a thread of its own, so that the clock's frames go on while it thinks: one
// search at a time, started from the main thread and picked up by it on a later tick. The solver lives
// here and remembers its last line, so a player who follows the hints is answered faster.
#pragma once

#include "solver/solver.hpp"

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace flow {

class HintSearch {
public:
    explicit HintSearch(std::chrono::microseconds budget) : budget_(budget) {}
    ~HintSearch() { callOff(); }
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;

    // Starts a search of `request`, calling off one still running (its answer is never handed out).
    void start(const solver::Request& request);
    // The answer of the search started last, once it is ready; nothing before, and nothing after it
    // has been taken once.
    std::optional<solver::Hint> take();
    // A search has been started and its answer not taken.
    bool busy() const { return worker_.joinable(); }
    // Stops the running search and forgets it.
    void callOff();

    // Another search and budget from the next start on (the game uses the solver's own settings).
    void configure(const solver::Settings& settings, std::chrono::microseconds budget);

private:
    std::chrono::microseconds budget_;
    // Only the worker touches the solver while it runs; the main thread only after joining it.
    solver::Solver solver_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    // Written by the worker before it raises `done_`.
    solver::Hint answer_;
};

} // namespace flow
