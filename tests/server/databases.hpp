// SPDX-License-Identifier: GPL-3.0-or-later
// Fresh, empty databases for the storage and service tests, on both engines the service runs on: an SQLite
// file in a temporary folder, and a database of its own on one PostgreSQL cluster that the test program
// starts at its first use and stops when it ends.
#pragma once

#include "tests/server/postgres_cluster.hpp"

#include <filesystem>
#include <string>

namespace scores::testing {

inline constexpr const char* kSqlite = "sqlite";
inline constexpr const char* kPostgres = "postgresql";

class Databases {
public:
    Databases();
    ~Databases();
    // A new empty database of `engine` ("sqlite" or "postgresql"), as --db takes it; empty when that engine
    // cannot run here (PostgreSQL not installed).
    std::string fresh(const std::string& engine);
    const std::filesystem::path& folder() const { return folder_; }

    // The program's one cluster, started on first use.
    static PostgresCluster& cluster();

private:
    std::filesystem::path folder_;
};

} // namespace scores::testing
