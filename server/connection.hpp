// SPDX-License-Identifier: GPL-3.0-or-later
// One connection to a database, as the score store needs it: a statement with bound text parameters in,
// rows of text out. SQLite and PostgreSQL each give one; the store's SQL is the same for both.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace scores {

// The database could not do what was asked (gone, full, read-only, broken): the request cannot be served.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Parameter = std::optional<std::string>; // none: NULL
using Row = std::vector<std::optional<std::string>>;

struct Result {
    std::vector<Row> rows;
    long long changed = 0; // rows an INSERT, UPDATE or DELETE touched
};

class Connection {
public:
    virtual ~Connection() = default;
    // One statement; parameters are written $1, $2, ... in the order they first appear.
    virtual Result run(const std::string& sql, const std::vector<Parameter>& parameters = {}) = 0;
    // Begins a transaction that will write.
    virtual void beginWriting() { run("BEGIN"); }
    // Whether the database itself lets one sync of its log serve the commits of many connections at once
    // (PostgreSQL does). Where it does not, the store gathers concurrent writes into one transaction.
    virtual bool groupsCommits() const { return false; }
    // Whether counting rows through an index visits the rows themselves until VACUUM has marked their pages
    // all-visible (PostgreSQL, whose rows carry their own visibility; SQLite counts from the index alone).
    virtual bool countsNeedVacuum() const { return false; }
};

// Opens connections to one database.
using ConnectionFactory = std::function<std::unique_ptr<Connection>()>;

} // namespace scores
