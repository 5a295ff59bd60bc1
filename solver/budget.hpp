// SPDX-License-Identifier: GPL-3.0-or-later
// When a search must stop: a time ceiling read from a clock of the caller's choice, and a flag that
// another thread may raise to call the search off. Searches ask often and cheaply.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace solver {

enum class Clock {
    // Time as the player waits for it.
    Wall,
    // Processor time of the searching thread: figures that do not depend on how busy the machine is.
    Thread,
};

class Budget {
public:
    Budget(std::chrono::microseconds limit, Clock clock, const std::atomic<bool>* cancel = nullptr)
        : limit_(limit.count()), clock_(clock), cancel_(cancel), start_(now()) {}

    bool over() const {
        if (cancel_ && cancel_->load(std::memory_order_relaxed)) return true;
        return now() - start_ >= limit_;
    }
    bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }
    std::int64_t elapsedMicroseconds() const { return now() - start_; }

private:
    std::int64_t now() const {
#ifdef CLOCK_THREAD_CPUTIME_ID
        if (clock_ == Clock::Thread) {
            timespec ts{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
            return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
        }
#endif
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    std::int64_t limit_;
    Clock clock_;
    const std::atomic<bool>* cancel_;
    std::int64_t start_;
};

} // namespace solver
