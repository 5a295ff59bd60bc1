// SPDX-License-Identifier: GPL-3.0-or-later
// A connection to an SQLite file: write-ahead log, so readers go on while one publish writes, synced at every
// commit, and a busy timeout, so that writers of other programs queue instead of failing.
#pragma once

#include "server/connection.hpp"

#include <string>

namespace scores {

// `path` is a file name, or an SQLite URI ("file:...?mode=ro").
std::unique_ptr<Connection> openSqlite(const std::string& path);

} // namespace scores
