// SPDX-License-Identifier: GPL-3.0-or-later
// A real PostgreSQL 15 of the test's own: initdb and pg_ctl into a temporary folder (as the user
// "postgres" when the test runs as root, since initdb refuses root), listening on a Unix socket in that
// folder only, stopped and removed at the end. A second cluster can follow it as a streaming replica.
#pragma once

#include <filesystem>
#include <string>

namespace scores::testing {

class PostgresCluster {
public:
    // Whether Debian's PostgreSQL 15 programs are installed.
    static bool available();

    // A new primary.
    PostgresCluster();
    // A streaming replica of `primary` (pg_basebackup -R), started.
    explicit PostgresCluster(const PostgresCluster& primary, int port);
    ~PostgresCluster();
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // A libpq address of the database `database` on this cluster.
    std::string address(const std::string& database = "postgres") const;

private:
    void start();

    std::filesystem::path folder_;
    int port_ = 5432;
};

} // namespace scores::testing
