// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/store.hpp"

#include "server/postgres_connection.hpp"
#include "server/sqlite_connection.hpp"

#include "rules/parameters.hpp"

#include <algorithm>
#include <array>

namespace scores {

namespace {

// Each step takes the schema from the version before it to its own; a database is brought up to date by
// the steps it has not had, in order, each in its own transaction. Steps are only ever added.
const std::array<std::vector<std::string>, 2> kMigrations{{
    {
        "CREATE TABLE scores ("
        " record_hash TEXT NOT NULL PRIMARY KEY,"
        " table_number INTEGER NOT NULL CHECK (table_number BETWEEN 1 AND 9),"
        " day TEXT,"
        " score BIGINT NOT NULL CHECK (score >= 0),"
        " name TEXT NOT NULL,"
        " published TEXT NOT NULL,"
        " record TEXT NOT NULL)",
        // Best first per table, and per day and table for the daily deals.
        "CREATE INDEX scores_best ON scores (table_number, score DESC, published)",
        "CREATE INDEX scores_daily_best ON scores (day, table_number, score DESC, published) WHERE day IS "
        "NOT NULL",
    },
    // Scores beyond 64 bits (a CHECKERS chain passes 2^64 at its forty-first ball): the score is kept as its
    // decimal digits, and beside it the same digits zero-padded to the longest score's 58, a key whose text
    // order is the scores' order in both databases, which the indexes and every comparison use. The table is
    // made anew, since SQLite cannot change a column's type; every kept row comes over with its key.
    {
        "CREATE TABLE scores_exact ("
        " record_hash TEXT NOT NULL PRIMARY KEY,"
        " table_number INTEGER NOT NULL CHECK (table_number BETWEEN 1 AND 9),"
        " day TEXT,"
        " score TEXT NOT NULL,"
        " score_key TEXT NOT NULL CHECK (length(score_key) = 58),"
        " name TEXT NOT NULL,"
        " published TEXT NOT NULL,"
        " record TEXT NOT NULL)",
        "INSERT INTO scores_exact (record_hash, table_number, day, score, score_key, name, published, record)"
        " SELECT record_hash, table_number, day, CAST(score AS TEXT),"
        " substr('" +
            std::string(rules::kLongestScoreText, '0') +
            "' || CAST(score AS TEXT),"
            " length(CAST(score AS TEXT)) + 1), name, published, record FROM scores",
        "DROP TABLE scores",
        "ALTER TABLE scores_exact RENAME TO scores",
        "CREATE INDEX scores_best ON scores (table_number, score_key DESC, published)",
        "CREATE INDEX scores_daily_best ON scores (day, table_number, score_key DESC, published) WHERE day "
        "IS "
        "NOT NULL",
    },
}};
// The steps' CHECKs name the tables 1 to 9, and a step is never changed once made: more tables would
// take a step of their own.
static_assert(rules::kScoreTables == 9, "the schema's table numbers run from 1 to 9");

std::string text(long long n) {
    return std::to_string(n);
}

// The score's digits zero-padded to the longest score's length: the column the queries order and compare on.
std::string key(const rules::Score& score) {
    const std::string digits = rules::scoreText(score);
    return std::string(rules::kLongestScoreText - std::min(digits.size(), rules::kLongestScoreText), '0') +
           digits;
}

} // namespace

ConnectionPool::ConnectionPool(ConnectionFactory open, int size) : open_(std::move(open)), size_(size) {
    // One connection at once, so that a database that cannot be reached stops the start with its reason.
    idle_.push_back(open_());
}

ConnectionPool::Lease ConnectionPool::take() {
    std::unique_lock lock(mutex_);
    std::unique_ptr<Connection> connection;
    if (waiting_.empty() && (!idle_.empty() || out_ < size_)) {
        if (!idle_.empty()) {
            connection = std::move(idle_.back());
            idle_.pop_back();
        }
        ++out_;
    } else {
        Waiter me;
        waiting_.push_back(&me);
        me.served.wait(lock, [&] { return me.done; });
        connection = std::move(me.connection);
    }
    lock.unlock();
    if (!connection) {
        try {
            connection = open_();
        } catch (...) {
            std::lock_guard again(mutex_);
            giveBack(nullptr);
            throw;
        }
    }
    return Lease(*this, std::move(connection));
}

void ConnectionPool::giveBack(std::unique_ptr<Connection> connection) {
    if (waiting_.empty()) {
        --out_;
        if (connection) idle_.push_back(std::move(connection));
        return;
    }
    Waiter* next = waiting_.front();
    waiting_.pop_front();
    next->connection = std::move(connection);
    next->done = true;
    next->served.notify_one();
}

ConnectionPool::Lease::Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
    : pool_(pool), connection_(std::move(connection)) {}

ConnectionPool::Lease::~Lease() {
    std::lock_guard lock(pool_.mutex_);
    pool_.giveBack(std::move(connection_));
}

Store::Store(ConnectionFactory writes, ConnectionFactory reads, int connections)
    : writes_(writes, connections) {
    if (reads) reads_.emplace(std::move(reads), connections);
    migrate();
    bool needsVacuum = false;
    {
        auto db = writes_.take();
        databaseGroupsCommits_ = db->groupsCommits();
        needsVacuum = db->countsNeedVacuum();
    }
    if (needsVacuum) vacuuming_ = std::thread([this, open = std::move(writes)] { vacuumWhenDue(open); });
}

Store::~Store() {
    if (!vacuuming_.joinable()) return;
    {
        std::lock_guard lock(vacuumMutex_);
        stopping_ = true;
    }
    vacuumDue_.notify_one();
    vacuuming_.join();
}

void Store::added(int count) {
    if (count == 0) return;
    generation_ += static_cast<std::uint64_t>(count);
    if (!vacuuming_.joinable()) return;
    bool due = false;
    {
        std::lock_guard lock(vacuumMutex_);
        addedSinceVacuum_ += count;
        due = addedSinceVacuum_ >= kVacuumAfter;
    }
    if (due) vacuumDue_.notify_one();
}

void Store::vacuumWhenDue(ConnectionFactory open) {
    std::unique_ptr<Connection> db;
    std::unique_lock lock(vacuumMutex_);
    while (true) {
        vacuumDue_.wait(lock, [&] { return stopping_ || addedSinceVacuum_ >= kVacuumAfter; });
        if (stopping_) return;
        addedSinceVacuum_ = 0;
        lock.unlock();
        try {
            if (!db) db = open();
            db->run("VACUUM scores");
        } catch (const StorageError&) {
            // The publishes meet the same database and report its trouble; this only tries again later, on a
            // fresh connection.
            db.reset();
        }
        lock.lock();
    }
}

int Store::schemaVersion() {
    return static_cast<int>(kMigrations.size());
}

void Store::migrate() {
    auto db = writes_.take();
    db->run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL PRIMARY KEY)");
    for (std::size_t step = 0; step < kMigrations.size(); ++step) {
        const std::string version = text(static_cast<long long>(step + 1));
        db->beginWriting();
        try {
            // Two services starting at once: the second finds the step taken by the first, or waits for it
            // on the version's key.
            const bool done =
                !db->run("SELECT version FROM schema_version WHERE version = $1", {version}).rows.empty();
            if (!done) {
                for (const std::string& statement : kMigrations[step])
                    db->run(statement);
                db->run("INSERT INTO schema_version (version) VALUES ($1)", {version});
            }
            db->run("COMMIT");
        } catch (...) {
            try {
                db->run("ROLLBACK");
            } catch (const StorageError&) {
            }
            throw;
        }
    }
    auto newest = db->run("SELECT MAX(version) FROM schema_version");
    if (!newest.rows.empty() && newest.rows[0][0] && std::stoll(*newest.rows[0][0]) > schemaVersion())
        throw StorageError("the database was made by a newer tarvel-scores (schema version " +
                           *newest.rows[0][0] + ")");
}

Store::Inserted Store::insert(Connection& db, const Entry& entry) {
    // The count does not see the new row, or sees it without counting it: only better scores count.
    const Result result = db.run(
        "INSERT INTO scores (record_hash, table_number, day, score, score_key, name, published, record)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (record_hash) DO NOTHING"
        " RETURNING (SELECT COUNT(*) FROM scores WHERE table_number = $2 AND score_key > $5)",
        {entry.recordHash, text(entry.table), entry.day, rules::scoreText(entry.score), key(entry.score),
         entry.name, entry.published, entry.record});
    if (result.rows.empty()) return {};
    return {true, 1 + std::stoll(result.rows.at(0).at(0).value_or("0"))};
}

bool Store::add(const Entry& entry) {
    if (databaseGroupsCommits_) {
        auto db = writes_.take();
        try {
            const bool kept = insert(*db, entry).added;
            added(kept ? 1 : 0);
            return kept;
        } catch (const StorageError&) {
            db.discard();
            throw;
        }
    }
    return addInGroup(entry).added;
}

Store::Kept Store::keep(const Entry& entry) {
    std::optional<Inserted> inserted;
    if (!databaseGroupsCommits_) inserted = addInGroup(entry);
    // A new entry's world place came with its insert: only a daily one needs a connection again.
    if (inserted && inserted->added && !entry.day) return {true, inserted->worldPlace, 0};
    auto db = writes_.take();
    try {
        if (!inserted) {
            inserted = insert(*db, entry);
            added(inserted->added ? 1 : 0);
        }
        Kept out{inserted->added, inserted->worldPlace, 0};
        // A record kept before is not inserted again, so nothing counted its place.
        if (!out.added) out.worldPlace = placeOn(*db, entry.table, std::nullopt, entry.score);
        if (entry.day) out.dayPlace = placeOn(*db, entry.table, entry.day, entry.score);
        return out;
    } catch (const StorageError&) {
        db.discard();
        throw;
    }
}

Store::Inserted Store::addInGroup(const Entry& entry) {
    Waiting mine{&entry, {}, false, nullptr};
    std::unique_lock lock(groupMutex_);
    waiting_.push_back(&mine);
    // No thread of its own: whoever finds no commit on its way writes the group that has gathered, its own
    // entry among it, while the others wait for theirs.
    while (!mine.done) {
        if (committing_) {
            groupDone_.wait(lock);
            continue;
        }
        committing_ = true;
        std::vector<Waiting*> group;
        group.swap(waiting_);
        lock.unlock();
        commit(group);
        lock.lock();
        for (Waiting* w : group)
            w->done = true;
        committing_ = false;
        groupDone_.notify_all();
    }
    if (mine.error) std::rethrow_exception(mine.error);
    return mine.inserted;
}

void Store::commit(const std::vector<Waiting*>& group) {
    try {
        auto db = writes_.take();
        try {
            db->beginWriting();
            for (Waiting* w : group)
                w->inserted = insert(*db, *w->entry);
            db->run("COMMIT");
        } catch (const StorageError&) {
            try {
                db->run("ROLLBACK");
            } catch (const StorageError&) {
            }
            db.discard();
            throw;
        }
        int count = 0;
        for (Waiting* w : group)
            count += w->inserted.added ? 1 : 0;
        added(count);
    } catch (...) {
        // Nothing of the group was kept: each of its publishes is told so.
        for (Waiting* w : group) {
            w->inserted = {};
            w->error = std::current_exception();
        }
    }
}

long long Store::placeOn(Connection& db, int table, const std::optional<std::string>& day,
                         const rules::Score& score) {
    const Result result =
        day ? db.run("SELECT COUNT(*) FROM scores WHERE day = $1 AND table_number = $2 AND score_key > $3",
                     {*day, text(table), key(score)})
            : db.run("SELECT COUNT(*) FROM scores WHERE table_number = $1 AND score_key > $2",
                     {text(table), key(score)});
    return 1 + std::stoll(result.rows.at(0).at(0).value_or("0"));
}

long long Store::placeOf(int table, const std::optional<std::string>& day, const rules::Score& score) {
    // Read from the writes' database: the place must count the publish just made, which a replica may
    // not have yet.
    auto db = writes_.take();
    try {
        return placeOn(*db, table, day, score);
    } catch (const StorageError&) {
        db.discard();
        throw;
    }
}

std::vector<Standing> Store::best(int table, const std::optional<std::string>& day, int limit) {
    auto db = reads_ ? reads_->take() : writes_.take();
    try {
        const Result result =
            day ? db->run("SELECT name, score, published FROM scores WHERE day = $1 AND table_number = $2"
                          " ORDER BY score_key DESC, published LIMIT $3",
                          {*day, text(table), text(limit)})
                : db->run("SELECT name, score, published FROM scores WHERE table_number = $1"
                          " ORDER BY score_key DESC, published LIMIT $2",
                          {text(table), text(limit)});
        std::vector<Standing> out;
        for (const Row& row : result.rows)
            out.push_back({row.at(0).value_or(""), rules::readScore(row.at(1).value_or("0")).value_or(0),
                           row.at(2).value_or("")});
        return out;
    } catch (const StorageError&) {
        db.discard();
        throw;
    }
}

int connectionsFor(int threads) {
    return std::min(threads, 16);
}

ConnectionFactory connectionsTo(const std::string& database) {
    if (database.rfind("sqlite:", 0) == 0) {
        std::string path = database.substr(7);
        return [path] { return openSqlite(path); };
    }
    return [database] { return openPostgres(database); };
}

} // namespace scores
