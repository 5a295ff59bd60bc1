// SPDX-License-Identifier: GPL-3.0-or-later
// The world tables' storage, the same cases on a real SQLite file and a real PostgreSQL 15: the schema made
// and brought up to date at start, each record kept once by the database, best first per table and per day,
// names kept exactly as given, and pages read from a streaming replica.
#include "server/connection.hpp"
#include "server/postgres_connection.hpp"
#include "server/store.hpp"
#include "tests/server/databases.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using scores::Entry;
using scores::Store;
using scores::testing::Databases;

Entry entry(const std::string& hash, int table, const rules::Score& score, const std::string& name,
            const std::string& published = "2026-12-17 10:00:00",
            std::optional<std::string> day = std::nullopt) {
    Entry e;
    e.recordHash = hash;
    e.table = table;
    e.score = score;
    e.name = name;
    e.published = published;
    e.day = std::move(day);
    e.record = "record of " + hash;
    return e;
}

using List = std::vector<std::pair<std::string, rules::Score>>;

List standings(Store& store, int table, const std::optional<std::string>& day = std::nullopt) {
    List out;
    for (const scores::Standing& s : store.best(table, day, 10))
        out.emplace_back(s.name, s.score);
    return out;
}

class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        database_ = databases_.fresh(GetParam());
        if (database_.empty())
            GTEST_SKIP() << "PostgreSQL 15 is not installed (scripts/install-deps installs it)";
    }
    std::unique_ptr<Store> open() {
        return std::make_unique<Store>(scores::connectionsTo(database_), scores::ConnectionFactory(), 4);
    }

    Databases databases_;
    std::string database_;
};

TEST_P(StoreTest, MakesTheSchemaOnceAndOpensItAgain) {
    { auto store = open(); }
    auto store = open();
    auto db = scores::connectionsTo(database_)();
    const scores::Result versions = db->run("SELECT version FROM schema_version ORDER BY version", {});
    ASSERT_EQ(versions.rows.size(), static_cast<std::size_t>(Store::schemaVersion()));
    EXPECT_EQ(versions.rows.back()[0], std::to_string(Store::schemaVersion()));
}

TEST_P(StoreTest, RefusesADatabaseOfANewerSchema) {
    { auto store = open(); }
    scores::connectionsTo(database_)()->run("INSERT INTO schema_version (version) VALUES ($1)", {"99"});
    EXPECT_THROW(open(), scores::StorageError);
}

TEST_P(StoreTest, KeepsEachRecordOnce) {
    auto store = open();
    EXPECT_TRUE(store->add(entry("aa", 1, 500, "Ann")));
    // The same record again, even under another name or claimed at another time, is not a second entry.
    EXPECT_FALSE(store->add(entry("aa", 1, 500, "Bob", "2026-12-18 10:00:00")));
    EXPECT_EQ(standings(*store, 1), (List{{"Ann", 500}}));
}

TEST_P(StoreTest, ListsBestFirstPerTableAndDay) {
    auto store = open();
    store->add(entry("a", 4, 300, "low"));
    store->add(entry("b", 4, 900, "high"));
    store->add(entry("c", 4, 600, "later tie", "2026-12-17 12:00:00"));
    store->add(entry("d", 4, 600, "earlier tie", "2026-12-17 11:00:00"));
    store->add(entry("e", 5, 1000, "other table"));
    store->add(entry("f", 4, 700, "daily", "2026-12-17 10:00:00", "2026-12-17"));
    store->add(entry("g", 4, 800, "yesterday's daily", "2026-12-16 10:00:00", "2026-12-16"));
    EXPECT_EQ(standings(*store, 4), (List{{"high", 900},
                                          {"yesterday's daily", 800},
                                          {"daily", 700},
                                          {"earlier tie", 600},
                                          {"later tie", 600},
                                          {"low", 300}}));
    EXPECT_EQ(standings(*store, 4, "2026-12-17"), (List{{"daily", 700}}));
    EXPECT_EQ(standings(*store, 5), (List{{"other table", 1000}}));
    EXPECT_TRUE(standings(*store, 9).empty());
    EXPECT_EQ(store->best(4, std::nullopt, 2).size(), 2u);

    EXPECT_EQ(store->placeOf(4, std::nullopt, 900), 1);
    EXPECT_EQ(store->placeOf(4, std::nullopt, 600), 4);
    EXPECT_EQ(store->placeOf(4, "2026-12-17", 700), 1);
    EXPECT_EQ(store->placeOf(4, "2026-12-17", 1), 2);

    // Kept with its places in one go, as a publish keeps it; and once only.
    const Store::Kept kept = store->keep(entry("h", 4, 650, "kept", "2026-12-17 13:00:00", "2026-12-17"));
    EXPECT_TRUE(kept.added);
    EXPECT_EQ(kept.worldPlace, 4);
    EXPECT_EQ(kept.dayPlace, 2);
    // The same record again is not added, and its places are counted all the same.
    const Store::Kept again = store->keep(entry("h", 4, 650, "kept", "2026-12-17 14:00:00", "2026-12-17"));
    EXPECT_FALSE(again.added);
    EXPECT_EQ(again.worldPlace, 4);
    EXPECT_EQ(again.dayPlace, 2);
    // Only better scores count: neither the entry itself nor an equal one.
    EXPECT_EQ(store->keep(entry("i", 4, 950, "world only")).worldPlace, 1);
    EXPECT_EQ(store->keep(entry("j", 4, 600, "third tie")).worldPlace, 6);
    EXPECT_EQ(store->keep(entry("k", 4, 10, "last")).worldPlace, 10);
}

TEST_P(StoreTest, KeepsNamesExactly) {
    auto store = open();
    const std::vector<std::string> names = {"<b>&amp;\"'", "'); DROP TABLE scores; --", "Zoë Ærø ß ÿ",
                                            "$1 ? :a @b", "a\\b%_"};
    for (std::size_t n = 0; n < names.size(); ++n)
        store->add(entry("h" + std::to_string(n), 2, 100 + static_cast<long long>(n), names[n]));
    std::vector<std::string> read;
    for (const scores::Standing& s : store->best(2, std::nullopt, 10))
        read.insert(read.begin(), s.name);
    EXPECT_EQ(read, names);
}

TEST_P(StoreTest, ServesManyWritersAtOnce) {
    auto store = open();
    std::vector<std::thread> writers;
    for (int w = 0; w < 8; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < 25; ++i)
                store->add(entry(std::to_string(i), 3, i, "w" + std::to_string(w)));
        });
    for (std::thread& t : writers)
        t.join();
    // Eight writers sent the same 25 records (scores 0 to 24): each is kept once.
    EXPECT_EQ(store->best(3, std::nullopt, 100).size(), 25u);
    EXPECT_EQ(store->placeOf(3, std::nullopt, 0), 25);
}

// Scores as long as a board can make order by their value, not their text: a CHECKERS chain passes 2^64 at
// its forty-first ball, and the largest score has 58 digits.
TEST_P(StoreTest, OrdersScoresOfEveryLengthPastSixtyFourBits) {
    auto store = open();
    const rules::Score twoTo64 = rules::Score(1) << 64;
    store->add(entry("a", 7, 9, "nine"));
    store->add(entry("b", 7, 10, "ten"));
    store->add(entry("c", 7, twoTo64 - 1, "2^64 - 1"));
    store->add(entry("d", 7, twoTo64, "2^64"));
    store->add(entry("e", 7, rules::Score("100000000000000000000"), "10^20"));
    store->add(entry("f", 7, rules::largestScore(), "largest", "2026-12-17 10:00:00", "2026-12-17"));
    store->add(entry("g", 7, rules::Score("12345678901234567890"), "past 10^19", "2026-12-17 11:00:00",
                     "2026-12-17"));
    EXPECT_EQ(standings(*store, 7), (List{{"largest", rules::largestScore()},
                                          {"10^20", rules::Score("100000000000000000000")},
                                          {"2^64", twoTo64},
                                          {"2^64 - 1", twoTo64 - 1},
                                          {"past 10^19", rules::Score("12345678901234567890")},
                                          {"ten", 10},
                                          {"nine", 9}}));
    EXPECT_EQ(
        standings(*store, 7, "2026-12-17"),
        (List{{"largest", rules::largestScore()}, {"past 10^19", rules::Score("12345678901234567890")}}));
    EXPECT_EQ(store->placeOf(7, std::nullopt, rules::largestScore()), 1);
    EXPECT_EQ(store->placeOf(7, std::nullopt, twoTo64), 3);
    EXPECT_EQ(store->placeOf(7, std::nullopt, twoTo64 + 1), 3);
    EXPECT_EQ(store->placeOf(7, std::nullopt, 11), 6);
    EXPECT_EQ(store->placeOf(7, std::nullopt, 9), 7);
    EXPECT_EQ(store->placeOf(7, "2026-12-17", twoTo64), 2);
}

// A database a service of the first schema made, scores and all, is brought up to date at start: every row
// is kept and still orders by its score, beside the long scores published after.
TEST_P(StoreTest, BringsADatabaseOfTheFirstSchemaUpToDateKeepingItsRows) {
    {
        auto db = scores::connectionsTo(database_)();
        for (const char* statement :
             {"CREATE TABLE schema_version (version INTEGER NOT NULL PRIMARY KEY)",
              "INSERT INTO schema_version (version) VALUES (1)",
              "CREATE TABLE scores (record_hash TEXT NOT NULL PRIMARY KEY, table_number INTEGER NOT NULL "
              "CHECK "
              "(table_number BETWEEN 1 AND 9), day TEXT, score BIGINT NOT NULL CHECK (score >= 0), name TEXT "
              "NOT "
              "NULL, published TEXT NOT NULL, record TEXT NOT NULL)",
              "CREATE INDEX scores_best ON scores (table_number, score DESC, published)",
              "CREATE INDEX scores_daily_best ON scores (day, table_number, score DESC, published) WHERE day "
              "IS "
              "NOT NULL"})
            db->run(statement);
        const std::vector<std::vector<std::optional<std::string>>> rows = {
            {"a", "2", std::nullopt, "9", "nine"},
            {"b", "2", std::nullopt, "10", "ten"},
            {"c", "2", "2026-12-16", "9223372036854775807", "2^63 - 1"},
            {"d", "2", std::nullopt, "0", "none"}};
        for (const auto& row : rows)
            db->run("INSERT INTO scores (record_hash, table_number, day, score, name, published, record)"
                    " VALUES ($1, $2, $3, CAST($4 AS BIGINT), $5, '2026-12-16 10:00:00', 'r')",
                    {row[0], row[1], row[2], row[3], row[4]});
    }
    auto store = open();
    store->add(entry("e", 2, rules::Score(1) << 100, "2^100"));
    EXPECT_EQ(standings(*store, 2), (List{{"2^100", rules::Score(1) << 100},
                                          {"2^63 - 1", rules::Score("9223372036854775807")},
                                          {"ten", 10},
                                          {"nine", 9},
                                          {"none", 0}}));
    EXPECT_EQ(standings(*store, 2, "2026-12-16"), (List{{"2^63 - 1", rules::Score("9223372036854775807")}}));
    EXPECT_EQ(store->placeOf(2, std::nullopt, 11), 3);
    EXPECT_FALSE(store->add(entry("c", 2, 1, "again"))) << "the kept rows keep their keys";
    auto db = scores::connectionsTo(database_)();
    EXPECT_EQ(db->run("SELECT MAX(version) FROM schema_version", {}).rows.at(0).at(0),
              std::to_string(Store::schemaVersion()));
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreTest,
                         ::testing::Values(std::string(scores::testing::kSqlite),
                                           std::string(scores::testing::kPostgres)),
                         [](const auto& info) { return info.param; });

// A publish's place counts the better scores; on PostgreSQL that count reads the index alone only on pages
// VACUUM has marked all-visible, so the store vacuums as entries come in rather than leave new rows to be
// visited one by one until autovacuum passes.
TEST(PostgresStore, MarksNewRowsAllVisibleAsEntriesComeIn) {
    Databases databases;
    const std::string database = databases.fresh(scores::testing::kPostgres);
    if (database.empty()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    auto db = scores::connectionsTo(database)();
    const auto allVisiblePages = [&] {
        return std::stoll(db->run("SELECT relallvisible FROM pg_class WHERE relname = 'scores'", {})
                              .rows.at(0)
                              .at(0)
                              .value_or("0"));
    };
    Store store(scores::connectionsTo(database), scores::ConnectionFactory(), 2);
    for (int n = 0; n < Store::kVacuumAfter; ++n)
        ASSERT_TRUE(store.add(entry("v" + std::to_string(n), 1 + n % 9, n, "Vacuumed")));
    // The store's own thread runs it: wait for its outcome, looking now and then so as not to keep the
    // database from it. The bound only stops a store that never vacuums.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (allVisiblePages() == 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the new rows were never marked all-visible";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// With --db-read the pages come from a streaming replica: what the primary keeps shows there.
TEST(ReplicaStore, ShowsOnTheReplicaWhatThePrimaryKept) {
    Databases databases;
    const std::string database = databases.fresh(scores::testing::kPostgres);
    if (database.empty()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    scores::testing::PostgresCluster replica(Databases::cluster(), 5433);
    const std::string prefix = "postgresql:///";
    const std::string name = database.substr(prefix.size(), database.find('?') - prefix.size());
    Store store(scores::connectionsTo(database), scores::connectionsTo(replica.address(name)), 2);
    ASSERT_TRUE(store.add(entry("r1", 7, 1234, "Replicated")));
    // Replication takes its own time: wait for the row (and before it the schema), not for a clock.
    std::vector<scores::Standing> seen;
    for (;;) {
        try {
            if (!(seen = store.best(7, std::nullopt, 10)).empty()) break;
        } catch (const scores::StorageError&) {
        }
        std::this_thread::yield();
    }
    EXPECT_EQ(seen[0].name, "Replicated");
    // A replica takes no writes: the pages' connection really is the replica's.
    EXPECT_THROW(
        scores::connectionsTo(replica.address(name))()->run("INSERT INTO scores (record_hash, table_number,"
                                                            " score, name, published, record) VALUES"
                                                            " ('x', 1, 1, 'x', 'x', 'x')",
                                                            {}),
        scores::StorageError);
}

} // namespace
