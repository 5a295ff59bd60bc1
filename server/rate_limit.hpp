// SPDX-License-Identifier: GPL-3.0-or-later
// How many publishes one address may make: a bucket per address that fills at a steady rate up to a
// burst, so a player who publishes a few tables at once is never refused, while a script is slowed down.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scores {

class RateLimit {
public:
    using Clock = std::chrono::steady_clock;
    // `perMinute` 0: no limit.
    RateLimit(int perMinute, int burst);

    // Takes one publish from `address`'s bucket; false when it is empty.
    bool allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    int perMinute_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};

} // namespace scores
