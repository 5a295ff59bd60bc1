// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/hint_search.hpp"

namespace flow {

void HintSearch::start(const solver::Request& request) {
    // Joins any earlier worker first, because assigning to a still-joinable std::thread would
    // terminate the program.
    callOff();
    cancel_.store(false);
    done_.store(false);
    worker_ = std::thread([this, request, budget = budget_] {
        answer_ = solver_.solve(request, budget, &cancel_);
        // The release store pairs with the acquire load in take, so answer_ is complete once done_
        // reads true.
        done_.store(true, std::memory_order_release);
    });
}

void HintSearch::configure(const solver::Settings& settings, std::chrono::microseconds budget) {
    callOff();
    // The worker uses solver_, so it is stopped before the solver is replaced.
    solver_ = solver::Solver(settings);
    budget_ = budget;
}

std::optional<solver::Hint> HintSearch::take() {
    if (!worker_.joinable() || !done_.load(std::memory_order_acquire)) return std::nullopt;
    // After this join the thread is no longer joinable, so a second take returns nothing.
    worker_.join();
    return answer_;
}

void HintSearch::callOff() {
    if (!worker_.joinable()) return;
    // The search asks for the flag often, so the join is short.
    cancel_.store(true);
    worker_.join();
}

} // namespace flow
