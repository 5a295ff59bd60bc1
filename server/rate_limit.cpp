// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/rate_limit.hpp"

#include <algorithm>

namespace scores {

namespace {
// More addresses than this are kept only while their buckets are still filling: a flood of addresses
// cannot make the table grow without bound.
constexpr std::size_t kMostAddresses = 100'000;
} // namespace

RateLimit::RateLimit(int perMinute, int burst) : perMinute_(perMinute), burst_(std::max(1, burst)) {}

bool RateLimit::allow(const std::string& address, Clock::time_point now) {
    if (perMinute_ == 0) return true;
    const double perSecond = perMinute_ / 60.0;
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kMostAddresses || now - lastSweep_ > std::chrono::minutes(10)) {
        // A full bucket says nothing that a missing one does not.
        std::erase_if(buckets_, [&](const auto& item) {
            return item.second.tokens +
                       std::chrono::duration<double>(now - item.second.at).count() * perSecond >=
                   burst_;
        });
        lastSweep_ = now;
    }
    auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
    Bucket& bucket = it->second;
    bucket.tokens =
        std::min(burst_, bucket.tokens + std::chrono::duration<double>(now - bucket.at).count() * perSecond);
    bucket.at = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

} // namespace scores
