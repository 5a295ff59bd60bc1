// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/frame_pacer.hpp"

namespace tarvel::host {

void FramePacer::framed(Time now) {
    next_ += kFrame;
    if (now - next_ > kFrame * kMostFramesBehind) next_ = now + kFrame;
}

std::optional<std::chrono::milliseconds> FramePacer::wait(Time now) const {
    if (asleep_) return std::nullopt;
    if (now >= next_) return std::chrono::milliseconds(0);
    return std::chrono::ceil<std::chrono::milliseconds>(next_ - now);
}

std::uint64_t FramePacer::wake(Time now) {
    if (!asleep_) return 0;
    asleep_ = false;
    if (now < next_) return 0;
    // The frames due at next_, next_ + 1 frame, ... up to now would have run and found nothing to do; the
    // first frame after the event is the first on the grid after now.
    const auto missed = static_cast<std::uint64_t>((now - next_) / kFrame) + 1;
    next_ += kFrame * static_cast<std::int64_t>(missed);
    return missed;
}

} // namespace tarvel::host
