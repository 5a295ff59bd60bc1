// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/server/postgres_cluster.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace scores::testing {

namespace {

// available() looks for initdb and pg_ctl under this fixed folder, so tests skip on machines
// without these version-15 programs.
const std::filesystem::path kPrograms = "/usr/lib/postgresql/15/bin";

// Runs `command` as the user who owns the clusters: "postgres" for root, else the test's own user.
void run(const std::string& command) {
    // As root, the command runs as the user postgres through runuser. Output is discarded, so the
    // exit status is the only sign of failure; a non-zero status throws with the command text.
    const std::string line = (geteuid() == 0 ? "runuser -u postgres -- " : "") + command + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

std::filesystem::path newFolder() {
    std::random_device random;
    // Names are random under the temporary folder. create_directory returns false when the name
    // already exists, so a clash just tries another name, up to 100 times.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("tarvel-pg-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            // The server processes run as postgres when the test is root, so that user must own
            // the folder to write the data, the log and the socket into it.
            if (geteuid() == 0) {
                const passwd* user = getpwnam("postgres");
                if (!user || chown(candidate.c_str(), user->pw_uid, user->pw_gid) != 0)
                    throw std::runtime_error("cannot give a folder to the user postgres");
            }
            return candidate;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

} // namespace

// Under root, the user postgres must also exist, because run and newFolder switch to it.
bool PostgresCluster::available() {
    return std::filesystem::exists(kPrograms / "initdb") && std::filesystem::exists(kPrograms / "pg_ctl") &&
           (geteuid() != 0 || getpwnam("postgres") != nullptr);
}

// The cluster has trust authentication for the superuser postgres, UTF8 encoding and the C locale.
// --no-sync skips flushing the freshly made files, and the data goes in folder/data beside the log
// and the socket.
PostgresCluster::PostgresCluster(Syncing syncing) : folder_(newFolder()), syncing_(syncing) {
    run((kPrograms / "initdb").string() + " --no-sync -A trust -U postgres -E UTF8 --locale=C -D " +
        (folder_ / "data").string());
    start();
}

// pg_basebackup copies the primary through the primary's socket folder and port. -R writes the
// standby settings, so the copy starts as a streaming replica. -X stream brings the log along, and
// -c fast asks for an immediate checkpoint. The replica keeps the primary's Syncing.
PostgresCluster::PostgresCluster(const PostgresCluster& primary, int port)
    : folder_(newFolder()), port_(port), syncing_(primary.syncing_) {
    run((kPrograms / "pg_basebackup").string() + " -R -X stream -c fast -D " + (folder_ / "data").string() +
        " -d '" + "host=" + primary.folder_.string() + " port=" + std::to_string(primary.port_) +
        " user=postgres'");
    start();
}

// -w makes pg_ctl wait until the server accepts connections, so callers can connect as soon as
// start returns.
void PostgresCluster::start() {
    // No TCP at all: the socket in the folder is the only way in.
    run((kPrograms / "pg_ctl").string() + " -w -D " + (folder_ / "data").string() + " -l " +
        (folder_ / "log").string() +
        " -o \"-c listen_addresses='' -c unix_socket_directories=" + folder_.string() +
        " -c port=" + std::to_string(port_) + (syncing_ == Syncing::off ? " -c fsync=off" : "") + "\" start");
}

// The fast stop disconnects sessions instead of waiting for them. A failed stop is swallowed
// because a destructor must not throw, and the folder is still removed through the error_code
// overload, which does not throw either.
PostgresCluster::~PostgresCluster() {
    try {
        run((kPrograms / "pg_ctl").string() + " -w -m fast -D " + (folder_ / "data").string() + " stop");
    } catch (const std::exception&) {
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string PostgresCluster::address(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + folder_.string() + "&port=" + std::to_string(port_) +
           "&user=postgres";
}

} // namespace scores::testing
