// SPDX-License-Identifier: GPL-3.0-or-later
// The beat of the movie's clock: 25 frames a second on a fixed grid of times, stopped while the movie waits
// for input and started again at the first event on the same grid, so the frames after a pause fall
// exactly where they would have fallen without it. The time is handed in, so tests count frames without
// waiting for them.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tarvel::host {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;
    static constexpr auto kFrame = std::chrono::microseconds(40'000);

    explicit FramePacer(Time start) : next_(start) {}

    // Whether a frame is due at `now`.
    bool due(Time now) const { return !asleep_ && now >= next_; }
    // A frame was made at `now`: the next one falls a frame later on the grid. After a stall (a message box,
    // a suspended process) the clock goes on from now instead of racing through the frames it missed.
    void framed(Time now);
    // The movie waits for input: the clock stops after the frame just made.
    void sleep() { asleep_ = true; }
    bool asleep() const { return asleep_; }
    // How long to wait for an event at `now`; none: until one comes.
    std::optional<std::chrono::milliseconds> wait(Time now) const;
    // An event came at `now`: a sleeping clock runs again on its old grid. Returns how many frames fell
    // while it slept, which the movie counts as frames that found nothing to do.
    std::uint64_t wake(Time now);

private:
    static constexpr int kMostFramesBehind = 5;
    Time next_;
    bool asleep_ = false;
};

} // namespace tarvel::host
