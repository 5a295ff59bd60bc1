// SPDX-License-Identifier: GPL-3.0-or-later
// The game records' reader and replay routine, as the service asks them.
#pragma once

#include "server/replay_check.hpp"

namespace scores {

Replay replayRecord(std::string_view record, int table, const rules::Score& score);

} // namespace scores
