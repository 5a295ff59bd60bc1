// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/record_replay.hpp"

namespace scores {

Replay replayRecord(std::string_view, int, long long) {
    Replay out;
    out.reason = "this build of the service cannot read game records yet";
    return out;
}

} // namespace scores
