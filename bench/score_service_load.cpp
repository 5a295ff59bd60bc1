// SPDX-License-Identifier: GPL-3.0-or-later
// The score service under load, in one run: a service on a fresh SQLite file answering on 127.0.0.1, and
// clients on 1, 16 and 64 connections publishing real records (games played to their end by the rules,
// a share of them published twice and a share with a claimed score the record does not prove), then reading
// the tables page. Prints publishes per second with p50/p99 latency, and beside them the replay's own cost
// per record, the floor under any publish.
//
//   build/bench/score_service_load [seconds per step, default 3]
#include "rules/match.hpp"
#include "rules/record.hpp"
#include "rules/replay.hpp"
#include "rules/score_message.hpp"
#include "server/record_replay.hpp"
#include "server/service.hpp"
#include "server/store.hpp"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Published {
    std::string target;
};

std::vector<Published> recordedGames(int count) {
    std::vector<Published> out;
    for (int i = 0; i < count; ++i) {
        const int variant = 1 + i % 3, level = 1 + (i / 3) % 3;
        rules::Record record;
        record.seed = 1000 + static_cast<std::uint64_t>(i);
        record.variant = variant;
        record.level = level;
        rules::Match match(record.seed, variant, level, 1);
        while (!match.over()) {
            rules::MoveList moves;
            rules::legalMoves(match.position(), moves);
            const rules::Move move =
                moves.moves[static_cast<std::size_t>(i) % static_cast<std::size_t>(moves.size)];
            match.move(move);
            record.steps.push_back({false, move});
        }
        record.score1 = match.score(1);
        // One in ten claims a point more than the game made: refused after its replay.
        const long long claimed = static_cast<long long>(match.score(1)) + (i % 10 == 9 ? 1 : 0);
        std::u32string text;
        for (char c : std::to_string(claimed) + "\t" + std::to_string(rules::tableNumber(variant, level)) +
                          "\tBench\tkro\texe")
            text += static_cast<char32_t>(c);
        out.push_back({std::string(rules::score::kPublishPath) + "?e=" + rules::score::encode(text) +
                       "&r=" + rules::recordText(record)});
    }
    return out;
}

double percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

void load(int port, const std::vector<Published>& games, int connections, double seconds, bool tables) {
    std::atomic<std::size_t> next{0};
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(connections));
    std::vector<std::thread> clients;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (int c = 0; c < connections; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            while (Clock::now() < end) {
                // Every game comes round again: after the first pass, publishes are duplicates.
                const std::string& target = tables ? std::string("/") : games[next++ % games.size()].target;
                const auto start = Clock::now();
                auto result = client.Get(target);
                if (!result) continue;
                latencies[static_cast<std::size_t>(c)].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        });
    for (std::thread& t : clients)
        t.join();
    std::vector<double> all;
    for (auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    std::printf("%-14s %3d connections: %8.0f per second, p50 %6.2f ms, p99 %6.2f ms\n",
                tables ? "tables page" : "publishes", connections, static_cast<double>(all.size()) / seconds,
                percentile(all, 0.5), percentile(all, 0.99));
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 3.0;
    const std::vector<Published> games = recordedGames(3000);

    // The floor: reading and replaying the records alone.
    const auto start = Clock::now();
    int checked = 0;
    for (const Published& game : games) {
        const std::string record = game.target.substr(game.target.find("&r=") + 3);
        checked += scores::replayRecord(record, 1, 0).verified ? 1 : 0;
    }
    const double perRecord = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                             static_cast<double>(games.size());
    std::printf("replay alone: %.1f us per record (%.0f per second on one core)\n", perRecord,
                1e6 / perRecord);

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tarvel-scores-bench.db";
    std::filesystem::remove(file);
    {
        scores::Store store(scores::connectionsTo("sqlite:" + file.string()), scores::ConnectionFactory(),
                            16);
        scores::ServiceSettings settings;
        settings.publishesPerMinute = 0;
        scores::Service service(store, scores::replayRecord, settings, [](const std::string&) {});
        const int port = service.bind("127.0.0.1", 0);
        std::thread server([&] { service.run(); });
        std::printf("SQLite:\n");
        for (int connections : {1, 16, 64})
            load(port, games, connections, seconds, false);
        for (int connections : {1, 16})
            load(port, games, connections, seconds, true);
        service.stop();
        server.join();
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
    return checked < 0;
}
