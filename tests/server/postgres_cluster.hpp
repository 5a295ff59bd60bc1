// SPDX-License-Identifier: GPL-3.0-or-later
// A real PostgreSQL 15 of the test's own: initdb and pg_ctl into a temporary folder (as the user
// "postgres" when the test runs as root, since initdb refuses root), listening on a Unix socket in that
// folder only, stopped and removed at the end. A second cluster can follow it as a streaming replica.
// The service's tests and its load benchmark both start theirs here.
#pragma once

#include <filesystem>
#include <string>

namespace scores::testing {

class PostgresCluster {
public:
    // Whether Debian's PostgreSQL 15 programs are installed.
    static bool available();

    // Whether a commit waits for its write-ahead log to reach the disk. The tests need no crash safety and
    // leave it out; a measurement of what an installed service can do keeps it, as PostgreSQL's default does.
    enum class Syncing { off, asInstalled };

    // A new primary.
    explicit PostgresCluster(Syncing syncing = Syncing::off);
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
    Syncing syncing_ = Syncing::off;
};

} // namespace scores::testing
