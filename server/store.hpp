// SPDX-License-Identifier: GPL-3.0-or-later
// The world tables in a database: the schema and its migrations, and the few queries the service makes,
// written once for SQLite and PostgreSQL alike. Connections come from a small pool per database, so that
// several requests use the database at once; with a second (read) database the pages are read from it.
#pragma once

#include "rules/score.hpp"
#include "server/connection.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace scores {

// One published game that the replay verified.
struct Entry {
    std::string recordHash; // hex SHA-256 of the record's seed and moves: the database keeps each once
    int table = 0;          // the table number plus one, 1 to 9
    std::optional<std::string> day; // "YYYY-MM-DD" for a daily deal
    rules::Score score = 0;
    std::string name;      // UTF-8
    std::string published; // "YYYY-MM-DD HH:MM:SS", UTC
    std::string record;
};

struct Standing {
    std::string name;
    rules::Score score = 0;
    std::string published;
};

// A fixed number of connections to one database, lent out one request at a time. When all are out, they are
// lent in the order they were asked for: a request that asks again for its next query waits its turn, and no
// request waits behind others that came after it.
class ConnectionPool {
public:
    ConnectionPool(ConnectionFactory open, int size);

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }
        // The connection failed in a way that may have left it unusable: a fresh one takes its place.
        void discard() { connection_.reset(); }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> connection_;
    };
    Lease take();

private:
    friend class Lease;
    // One who waits for a connection: handed one (or, when none is left to hand, the right to open one).
    struct Waiter {
        std::condition_variable served;
        bool done = false;
        std::unique_ptr<Connection> connection;
    };
    // Passes a connection (or, for none, its place) to the first who waits; back to the idle ones when
    // nobody does. Called with the mutex held.
    void giveBack(std::unique_ptr<Connection> connection);

    ConnectionFactory open_;
    std::mutex mutex_;
    std::deque<Waiter*> waiting_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int out_ = 0; // lent out, or handed to a waiter
    int size_;
};

// A publish is answered only once its entry is on the disk, and a sync of the disk takes milliseconds. So
// that a busy service syncs once for many publishes rather than once for each, commits are shared: PostgreSQL
// does it for the connections that commit at once; on SQLite the store writes in groups, whatever arrives
// while one commit is on its way going into the next one.
class Store {
public:
    // Brings the database's schema up to date (creating it on first use). `reads` is for the pages; when
    // empty the writes' database serves them too.
    Store(ConnectionFactory writes, ConnectionFactory reads, int connections);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Adds the entry and returns once it is on the disk; false when a record with its hash is already kept
    // (the entry is then not added).
    bool add(const Entry& entry);
    // What keeping a published entry came to.
    struct Kept {
        bool added = false;       // as add() says
        long long worldPlace = 0; // as placeOf() says, in the world table
        long long dayPlace = 0;   // and in the day's table, for a daily deal
    };
    // add() and the entry's places, returned once it is on the disk. A new entry's world place is counted by
    // the statement that inserts it; a record kept before, and a daily deal's place in its day, are counted
    // on one connection afterwards: a publish on a busy service waits at most once for a connection.
    Kept keep(const Entry& entry);
    // Moves on whenever an entry is added through this store: what was read from the tables while it stood
    // still is still current (as far as this store's own publishes go).
    std::uint64_t generation() const { return generation_.load(); }
    // The place `score` takes in the table (and the day's table when `day` is given): one more than the
    // number of better scores.
    long long placeOf(int table, const std::optional<std::string>& day, const rules::Score& score);
    // The best `limit` standings, best first; on a tie the earlier publish first.
    std::vector<Standing> best(int table, const std::optional<std::string>& day, int limit);

    // The schema version this program makes.
    static int schemaVersion();
    // On a database whose counts need VACUUM, the number of entries added after which the store runs it.
    static constexpr int kVacuumAfter = 250;

private:
    // What inserting an entry came to: whether it was added and, when it was, its place in the world table,
    // counted by the same statement (one round trip to the database rather than two).
    struct Inserted {
        bool added = false;
        long long worldPlace = 0;
    };
    struct Waiting {
        const Entry* entry;
        Inserted inserted;
        bool done = false;
        std::exception_ptr error;
    };

    void migrate();
    // Counts `added` entries: the generation moves on, and enough of them wake the vacuuming thread.
    void added(int count);
    // The vacuuming thread: VACUUM on a connection of its own after every kVacuumAfter entries added.
    void vacuumWhenDue(ConnectionFactory open);
    // Writes `group` in one transaction; every entry's outcome (or the error) is left in its Waiting.
    void commit(const std::vector<Waiting*>& group);
    Inserted addInGroup(const Entry& entry);
    static Inserted insert(Connection& db, const Entry& entry);
    static long long placeOn(Connection& db, int table, const std::optional<std::string>& day,
                             const rules::Score& score);

    ConnectionPool writes_;
    std::optional<ConnectionPool> reads_;
    bool databaseGroupsCommits_ = false;
    std::mutex groupMutex_;
    std::condition_variable groupDone_;
    std::vector<Waiting*> waiting_; // entries for the next commit
    bool committing_ = false;       // one of the callers is writing a group
    std::atomic<std::uint64_t> generation_{0};

    // A publish's place counts the better scores of its table. PostgreSQL reads such a count from the index
    // alone only on pages VACUUM has marked all-visible; rows newer than that are each visited in the table
    // (a count then cost ten times as much in the load benchmark), and autovacuum passes a minute or more
    // apart. So the store runs VACUUM itself, beside the publishes (it blocks no writer).
    std::mutex vacuumMutex_;
    std::condition_variable vacuumDue_;
    int addedSinceVacuum_ = 0;
    bool stopping_ = false;
    std::thread vacuuming_;
};

// The connections a store opens to each database for a service of `threads` workers: one per worker, up to
// a number that a database serves well at once (each PostgreSQL connection is a process of its own), since
// a worker holds one only for its request's few queries.
int connectionsFor(int threads);

// Opens "sqlite:PATH" or a PostgreSQL address.
ConnectionFactory connectionsTo(const std::string& database);

} // namespace scores
