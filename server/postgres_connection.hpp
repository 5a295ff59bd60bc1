// SPDX-License-Identifier: GPL-3.0-or-later
// A connection to PostgreSQL through libpq, every statement prepared once and run with bound parameters.
#pragma once

#include "server/connection.hpp"

#include <string>

namespace scores {

// `address` is a libpq connection address ("postgresql://user@host/db", "postgresql:///db?host=/run/...").
std::unique_ptr<Connection> openPostgres(const std::string& address);

} // namespace scores
