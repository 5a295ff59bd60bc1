// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/postgres_connection.hpp"

#include <libpq-fe.h>

#include <cstdlib>
#include <map>

namespace scores {

namespace {

// Holds one libpq session. Each distinct SQL text is prepared on its first run and reused by name
// on later runs in the same session.
class PostgresConnection : public Connection {
public:
    explicit PostgresConnection(const std::string& address) : db_(PQconnectdb(address.c_str())) {
        // The constructor throws, so the destructor will not run. The handle is therefore finished
        // here before throwing, including a handle that exists but failed to connect.
        if (!db_ || PQstatus(db_) != CONNECTION_OK) {
            std::string message = db_ ? PQerrorMessage(db_) : "out of memory";
            PQfinish(db_);
            throw StorageError("cannot connect to PostgreSQL: " + trimmed(message));
        }
        // Notices (such as "relation already exists, skipping") are not for the service's log.
        PQsetNoticeProcessor(
            db_, [](void*, const char*) {}, nullptr);
    }
    ~PostgresConnection() override { PQfinish(db_); }

    bool groupsCommits() const override { return true; }
    bool countsNeedVacuum() const override { return true; }

    // After a reset the server session is new and its prepared statements are gone, so the name
    // map is cleared to make prepared() prepare them again.
    Result run(const std::string& sql, const std::vector<Parameter>& parameters) override {
        // A connection broken by a restart of the server is opened again once before giving up.
        if (PQstatus(db_) != CONNECTION_OK) {
            PQreset(db_);
            statements_.clear();
            if (PQstatus(db_) != CONNECTION_OK)
                throw StorageError("PostgreSQL: " + trimmed(PQerrorMessage(db_)));
        }
        // The parameter count passed to PQprepare comes from this first call; later runs of the
        // same SQL reuse that statement.
        const std::string& name = prepared(sql, static_cast<int>(parameters.size()));
        std::vector<const char*> values;
        values.reserve(parameters.size());
        for (const Parameter& p : parameters)
            values.push_back(p ? p->c_str() : nullptr);
        PGresult* res = PQexecPrepared(db_, name.c_str(), static_cast<int>(values.size()), values.data(),
                                       nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(res);
        // Both a completed command and returned rows count as success; any other status throws. If
        // the error came from a dropped connection, the names are forgotten so the next run's
        // reset prepares again.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            std::string message = PQresultErrorMessage(res);
            PQclear(res);
            if (PQstatus(db_) != CONNECTION_OK) statements_.clear();
            throw StorageError("PostgreSQL: " + trimmed(message));
        }
        Result result;
        const int rows = PQntuples(res), columns = PQnfields(res);
        result.rows.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            Row row;
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(res, r, c))
                    row.emplace_back();
                else
                    row.emplace_back(
                        std::string(PQgetvalue(res, r, c), static_cast<std::size_t>(PQgetlength(res, r, c))));
            }
            result.rows.push_back(std::move(row));
        }
        const char* tuples = PQcmdTuples(res);
        // PQcmdTuples gives an empty string for commands that report no row count, and `changed`
        // is then 0.
        result.changed = tuples && *tuples ? std::atoll(tuples) : 0;
        PQclear(res);
        return result;
    }

private:
    // libpq messages end in a newline; trimming keeps each log entry on one line.
    static std::string trimmed(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }

    // Names are "s" plus the map's size (s0, s1, ...), unique within the session because entries
    // are only ever removed all at once. When preparing fails, nothing is stored, so the next call
    // tries again. The returned reference stays valid because std::map does not move its elements.
    const std::string& prepared(const std::string& sql, int parameterCount) {
        auto found = statements_.find(sql);
        if (found != statements_.end()) return found->second;
        std::string name = "s" + std::to_string(statements_.size());
        PGresult* res = PQprepare(db_, name.c_str(), sql.c_str(), parameterCount, nullptr);
        const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        std::string message = ok ? "" : PQresultErrorMessage(res);
        PQclear(res);
        if (!ok) throw StorageError("PostgreSQL: " + trimmed(message));
        return statements_.emplace(sql, std::move(name)).first->second;
    }

    PGconn* db_;
    // Maps SQL text to the name it was prepared under in the current session.
    std::map<std::string, std::string> statements_;
};

} // namespace

std::unique_ptr<Connection> openPostgres(const std::string& address) {
    return std::make_unique<PostgresConnection>(address);
}

} // namespace scores
