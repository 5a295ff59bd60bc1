// SPDX-License-Identifier: GPL-3.0-or-later
// The score service under load, in one run, on both of its databases: a service answering on 127.0.0.1 on a
// fresh SQLite file, then on a PostgreSQL 15 cluster this program starts (as the service's tests do), each
// kept as an installed service keeps it: a score is on the disk before its publish is answered. Clients on 1,
// 16 and 64 connections publish real records (games played to their end by the rules): most are new, one
// in ten is a game published again and one in ten claims a point more than its game made. Then they read
// the tables page. Prints publishes per second with p50/p99 latency and, beside them as the floor, the
// replay's own cost per record and the time the disk takes to sync a write (which every accepted publish
// waits for, shared with the publishes committed with it), and the machine's load, since other programs on
// it slow everything here.
//
//   build/bench/score_service_load [SCALE [sqlite|postgresql]]
//
// SCALE (default 1) multiplies the number of requests each step makes; the second argument measures one
// database only.
#include "rules/match.hpp"
#include "rules/record.hpp"
#include "rules/replay.hpp"
#include "rules/score_message.hpp"
#include "server/postgres_connection.hpp"
#include "server/record_replay.hpp"
#include "server/service.hpp"
#include "server/store.hpp"
#include "tests/server/postgres_cluster.hpp"

#include <fcntl.h>
#include <httplib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One game played to its end, and the two publishes it can make: its true score, and a point more.
struct Game {
    std::string record;
    int table = 0;
    long long score = 0;
    std::string proving, disproving; // the publish addresses
};

std::string publishAddress(long long score, int table, const std::string& record) {
    std::u32string text;
    for (char c : std::to_string(score) + "\t" + std::to_string(table) + "\tBench\tkro\texe")
        text += static_cast<char32_t>(c);
    return std::string(rules::score::kPublishPath) + "?e=" + rules::score::encode(text) + "&r=" + record;
}

std::vector<Game> recordedGames(std::size_t count) {
    std::vector<Game> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int variant = 1 + static_cast<int>(i % 3), level = 1 + static_cast<int>((i / 3) % 3);
        rules::Record record;
        record.seed = 1000 + static_cast<std::uint64_t>(i);
        record.variant = variant;
        record.level = level;
        rules::Match match(record.seed, variant, level, 1);
        while (!match.over()) {
            rules::MoveList moves;
            rules::legalMoves(match.position(), moves);
            const rules::Move move = moves.moves[i % static_cast<std::size_t>(moves.size)];
            match.move(move);
            record.steps.push_back({false, move});
        }
        record.score1 = match.score(1);
        Game game;
        game.record = rules::recordText(record);
        game.table = rules::tableNumber(variant, level);
        game.score = static_cast<long long>(match.score(1));
        game.proving = publishAddress(game.score, game.table, game.record);
        game.disproving = publishAddress(game.score + 1, game.table, game.record);
        out.push_back(std::move(game));
    }
    return out;
}

// The n-th publish of a run: one in ten is the game of three publishes before again, one in ten claims a
// point its game did not make, the rest are games not published before.
const std::string& nthPublish(const std::vector<Game>& games, std::size_t n) {
    if (n % 10 == 9) return games[n].disproving;
    if (n % 10 == 4) return games[n - 3].proving;
    return games[n].proving;
}

double loadAverage() {
    std::ifstream in("/proc/loadavg");
    double minute = 0;
    in >> minute;
    return minute;
}

double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

// A write of 4 KiB synced to the disk, 100 times, in `folder`: the wait every commit makes.
void diskSyncs(const char* when, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "tarvel-scores-bench.sync";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    std::vector<double> took;
    std::vector<char> block(4096, 'x');
    for (int i = 0; i < 100; ++i) {
        const auto start = Clock::now();
        if (::pwrite(fd, block.data(), block.size(), static_cast<off_t>(i) * 4096) != 4096 ||
            ::fdatasync(fd) != 0)
            break;
        took.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    ::close(fd);
    std::filesystem::remove(file);
    std::printf("disk sync %s: p50 %.2f ms, p99 %.2f ms (4 KiB written and synced, %zu times)\n", when,
                percentile(took, 0.5), percentile(took, 0.99), took.size());
}

struct Tally {
    std::vector<double> latencies; // ms
    int accepted = 0, again = 0, refused = 0, failed = 0;
};

// `requests` requests from `connections` clients at once; `target(n)` is the n-th request's address.
template <class Target>
void step(const char* what, int port, int connections, std::size_t first, std::size_t requests,
          const Target& target) {
    std::atomic<std::size_t> next{first};
    std::vector<Tally> tallies(static_cast<std::size_t>(connections));
    std::vector<std::thread> clients;
    const double cpuBefore = processSeconds();
    const auto start = Clock::now();
    for (int c = 0; c < connections; ++c)
        clients.emplace_back([&, c] {
            Tally& tally = tallies[static_cast<std::size_t>(c)];
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (std::size_t n = next++; n < first + requests; n = next++) {
                const auto sent = Clock::now();
                auto result = client.Get(target(n));
                tally.latencies.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                if (!result || (result->status != 200 && result->status != 422))
                    ++tally.failed;
                else if (result->status == 422)
                    ++tally.refused;
                else if (result->body.find("were already") != std::string::npos)
                    ++tally.again;
                else
                    ++tally.accepted;
            }
        });
    for (std::thread& t : clients)
        t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    Tally all;
    for (Tally& t : tallies) {
        all.latencies.insert(all.latencies.end(), t.latencies.begin(), t.latencies.end());
        all.accepted += t.accepted;
        all.again += t.again;
        all.refused += t.refused;
        all.failed += t.failed;
    }
    std::printf("  %-11s %2d connections: %6.0f per second, p50 %6.2f ms, p99 %6.2f ms", what, connections,
                static_cast<double>(requests) / seconds, percentile(all.latencies, 0.5),
                percentile(all.latencies, 0.99));
    if (all.again + all.refused > 0)
        std::printf("  (new %d, again %d, refused %d)", all.accepted, all.again, all.refused);
    if (all.failed > 0) std::printf("  FAILED %d", all.failed);
    std::printf("  [this program %.2f cores, load %.1f]\n", (processSeconds() - cpuBefore) / seconds,
                loadAverage());
    std::fflush(stdout);
}

// Publishes from 1, 16 and 64 connections, then the tables page from 1 and 16, on one database.
void measure(const char* engine, const std::string& database, const std::vector<Game>& games, double scale) {
    std::printf("%s\n", engine);
    scores::ServiceSettings settings; // the program's own defaults, with the rate limit lifted
    settings.publishesPerMinute = 0;
    scores::Store store(scores::connectionsTo(database), scores::ConnectionFactory(),
                        scores::connectionsFor(settings.threads));
    scores::Service service(store, scores::replayRecord, settings, [](const std::string&) {});
    const int port = service.bind("127.0.0.1", 0);
    std::thread server([&] { service.run(); });
    std::size_t published = 0;
    struct Step {
        int connections;
        double requests;
    };
    for (const Step& s : {Step{1, 300}, Step{16, 4000}, Step{64, 4000}}) {
        const auto count = static_cast<std::size_t>(s.requests * scale);
        step("publishes", port, s.connections, published, count,
             [&](std::size_t n) -> const std::string& { return nthPublish(games, n); });
        published += count;
    }
    const std::string page = "/";
    for (const Step& s : {Step{1, 1000}, Step{16, 6000}})
        step("tables page", port, s.connections, 0, static_cast<std::size_t>(s.requests * scale),
             [&](std::size_t) -> const std::string& { return page; });
    service.stop();
    server.join();
}

} // namespace

int main(int argc, char** argv) {
    const double scale = argc > 1 ? std::stod(argv[1]) : 1.0;
    const std::string only = argc > 2 ? argv[2] : "";
    std::printf("load before: %.1f (1-minute average; this machine has %u cores)\n", loadAverage(),
                std::thread::hardware_concurrency());
    const std::vector<Game> games = recordedGames(static_cast<std::size_t>(8300 * scale) + 10);

    // The floor: reading and replaying the records alone, on one core, as each publish does.
    const std::size_t sample = std::min<std::size_t>(games.size(), 3000);
    const auto start = Clock::now();
    std::size_t verified = 0;
    for (std::size_t i = 0; i < sample; ++i)
        verified += scores::replayRecord(games[i].record, games[i].table, games[i].score).verified ? 1 : 0;
    const double perRecord =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(sample);
    std::printf("replay alone: %.1f us per record (%.0f per second on one core), %zu of %zu verified\n",
                perRecord, 1e6 / perRecord, verified, sample);
    if (verified != sample) return 1;
    diskSyncs("before", std::filesystem::temp_directory_path());

    if (only != "postgresql") {
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "tarvel-scores-bench.db";
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file.string() + suffix);
        measure("SQLite (WAL, synchronous=FULL):", "sqlite:" + file.string(), games, scale);
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file.string() + suffix);
    }
    if (only == "sqlite") {
        diskSyncs("after", std::filesystem::temp_directory_path());
        return 0;
    }
    if (!scores::testing::PostgresCluster::available()) {
        std::printf("PostgreSQL: not measured (Debian's postgresql-15 is not installed)\n");
        return 0;
    }
    using Cluster = scores::testing::PostgresCluster;
    Cluster cluster(Cluster::Syncing::asInstalled);
    scores::openPostgres(cluster.address())->run("CREATE DATABASE bench", {});
    measure("PostgreSQL 15 (fsync on, synchronous_commit=on):", cluster.address("bench"), games, scale);
    diskSyncs("after", std::filesystem::temp_directory_path());
    std::printf("load after: %.1f\n", loadAverage());
    return 0;
}
