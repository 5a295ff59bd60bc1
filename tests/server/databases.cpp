// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/server/databases.hpp"

#include "server/postgres_connection.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>

namespace scores::testing {

namespace {

// One cluster serves the whole test program. cluster() makes it on first use, so runs that only
// ask for SQLite never start one.
std::unique_ptr<PostgresCluster> theCluster;

// Stops the cluster when the program's tests are done.
class ClusterEnvironment : public ::testing::Environment {
public:
    // Resetting in TearDown stops the cluster once all tests are done.
    void TearDown() override { theCluster.reset(); }
};
// The environment is registered during static initialisation, before any test runs; gtest takes
// ownership of it.
[[maybe_unused]] const auto* registered = ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);

// The counter is shared by every Databases object, so each database name is used once in the
// program.
std::atomic<int> databasesMade{0};

} // namespace

PostgresCluster& Databases::cluster() {
    if (!theCluster) theCluster = std::make_unique<PostgresCluster>();
    return *theCluster;
}

Databases::Databases() {
    std::random_device random;
    for (;;) {
        folder_ = std::filesystem::temp_directory_path() / ("tarvel-scores-" + std::to_string(random()));
        // create_directory returns false when the folder already exists, so a new random name is
        // drawn until a folder of its own is made.
        if (std::filesystem::create_directory(folder_)) break;
    }
}

Databases::~Databases() {
    std::error_code ignored;
    // Owner rights are added back before removal, so a test that took rights away from the folder
    // does not keep it from being removed. The error_code overloads keep the destructor from
    // throwing.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
}

std::string Databases::fresh(const std::string& engine) {
    // Names run scores1, scores2 and so on.
    const std::string name = "scores" + std::to_string(++databasesMade);
    if (engine == kSqlite) return "sqlite:" + (folder_ / (name + ".db")).string();
    // An empty string means PostgreSQL is not available, and nothing is made.
    if (!PostgresCluster::available()) return "";
    // The new database is created through the cluster's default address, and the returned address
    // names it.
    openPostgres(cluster().address())->run("CREATE DATABASE " + name, {});
    return cluster().address(name);
}

} // namespace scores::testing
