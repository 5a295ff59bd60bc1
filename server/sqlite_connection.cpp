// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/sqlite_connection.hpp"

#include <sqlite3.h>

#include <map>

namespace scores {

namespace {

class SqliteConnection : public Connection {
public:
    explicit SqliteConnection(const std::string& path) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StorageError("cannot open the SQLite file: " + message);
        }
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_extended_result_codes(db_, 1);
        // A read-only file cannot change its journal mode; it keeps the one it was made with.
        if (!sqlite3_db_readonly(db_, "main")) {
            run("PRAGMA journal_mode=WAL", {});
            // A publish answered as accepted must survive a power cut: FULL syncs the log at every commit
            // (NORMAL would only sync at checkpoints, and lose the last publishes with the power). The store
            // commits many publishes at once, so the sync is shared.
            run("PRAGMA synchronous=FULL", {});
        }
    }

    // Takes the write lock at once: a transaction that began reading could find, when it comes to write,
    // that another connection wrote in between, and fail without waiting.
    void beginWriting() override { run("BEGIN IMMEDIATE", {}); }
    ~SqliteConnection() override {
        for (auto& [sql, statement] : statements_)
            sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    Result run(const std::string& sql, const std::vector<Parameter>& parameters) override {
        sqlite3_stmt* statement = prepared(sql);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const std::string name = "$" + std::to_string(i + 1);
            const int index = sqlite3_bind_parameter_index(statement, name.c_str());
            if (index == 0) continue;
            const int rc = parameters[i]
                               ? sqlite3_bind_text(statement, index, parameters[i]->data(),
                                                   static_cast<int>(parameters[i]->size()), SQLITE_TRANSIENT)
                               : sqlite3_bind_null(statement, index);
            if (rc != SQLITE_OK) fail("bind");
        }
        Result result;
        for (;;) {
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                sqlite3_reset(statement);
                fail("step");
            }
            Row row;
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                    row.emplace_back();
                } else {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    row.emplace_back(
                        std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
                }
            }
            result.rows.push_back(std::move(row));
        }
        result.changed = sqlite3_changes(db_);
        sqlite3_reset(statement);
        return result;
    }

private:
    sqlite3_stmt* prepared(const std::string& sql) {
        auto found = statements_.find(sql);
        if (found != statements_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
            SQLITE_OK)
            fail("prepare");
        statements_.emplace(sql, statement);
        return statement;
    }

    [[noreturn]] void fail(const char* step) {
        throw StorageError(std::string("SQLite ") + step + ": " + sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

} // namespace

std::unique_ptr<Connection> openSqlite(const std::string& path) {
    return std::make_unique<SqliteConnection>(path);
}

} // namespace scores
