// SPDX-License-Identifier: GPL-3.0-or-later
// What checking a published game costs the score service, per record: reading its text, replaying it with
// the rules, the rules' whole check of a published score, and the service's own (which also names the
// record's identity), each against reading every character of the same records once in the same run.
//
// The games are real: deals of all nine tables played by the rules to their end, a move taken back and
// another made now and then, as players do.
#include "rules/match.hpp"
#include "rules/record.hpp"
#include "rules/replay.hpp"
#include "server/record_replay.hpp"

#include "median_keeper.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Game {
    std::string text;
    rules::Record record;
    int table = 0;
    rules::Score score = 0;
};

const std::vector<Game>& games() {
    static const std::vector<Game> all = [] {
        std::vector<Game> out;
        for (std::size_t i = 0; i < 270; ++i) {
            const int variant = 1 + static_cast<int>(i % 3), level = 1 + static_cast<int>((i / 3) % 3);
            Game game;
            rules::Record& record = game.record;
            record.seed = 7000 + i;
            record.variant = variant;
            record.level = level;
            rules::Match match(record.seed, variant, level, 1);
            for (std::size_t turn = 0; !match.over(); ++turn) {
                rules::MoveList moves;
                rules::legalMoves(match.position(), moves);
                const rules::Move move = moves.moves[(i + turn) % static_cast<std::size_t>(moves.size)];
                match.move(move);
                record.steps.push_back({false, move});
                if (turn % 7 == 3 && !match.over()) {
                    match.takeBack();
                    record.steps.push_back({true, {}});
                }
            }
            record.score1 = match.score(1);
            game.text = rules::recordText(record);
            game.table = rules::tableNumber(variant, level);
            game.score = record.score1;
            out.push_back(std::move(game));
        }
        return out;
    }();
    return all;
}

// The baseline: every character of the records read once.
void RecordCharacters(benchmark::State& state) {
    for (auto _ : state)
        for (const Game& game : games()) {
            std::uint32_t sum = 2166136261u;
            for (char c : game.text)
                sum = (sum ^ static_cast<unsigned char>(c)) * 16777619u;
            benchmark::DoNotOptimize(sum);
        }
}

void ReadRecord(benchmark::State& state) {
    for (auto _ : state)
        for (const Game& game : games())
            benchmark::DoNotOptimize(rules::readRecord(game.text));
}

void Replay(benchmark::State& state) {
    for (auto _ : state)
        for (const Game& game : games())
            benchmark::DoNotOptimize(rules::replay(game.record));
}

void CheckPublished(benchmark::State& state) {
    for (auto _ : state)
        for (const Game& game : games())
            if (!rules::checkPublished(game.text, game.table, game.score).empty())
                state.SkipWithError("a true record was refused");
}

void ServiceReplay(benchmark::State& state) {
    for (auto _ : state)
        for (const Game& game : games())
            if (!scores::replayRecord(game.text, game.table, game.score).verified)
                state.SkipWithError("a true record was refused");
}

} // namespace

int main(int argc, char** argv) {
    games();
    // The machine may be busy with other work: each is repeated and the medians compared.
    auto m = medianTimes({benchmark::RegisterBenchmark("RecordCharacters", RecordCharacters),
                          benchmark::RegisterBenchmark("ReadRecord", ReadRecord),
                          benchmark::RegisterBenchmark("Replay", Replay),
                          benchmark::RegisterBenchmark("CheckPublished", CheckPublished),
                          benchmark::RegisterBenchmark("ServiceReplay", ServiceReplay)},
                         &argc, argv);

    const double baseline = m["RecordCharacters"];
    if (baseline <= 0) return 0;
    const double records = static_cast<double>(games().size());
    std::size_t characters = 0, steps = 0;
    for (const Game& game : games()) {
        characters += game.text.size();
        steps += game.record.steps.size();
    }
    std::printf("\n%zu records (%zu characters, %zu steps). Medians of the repetitions (processor time) per "
                "record, against reading each character once (%.3f us a record):\n",
                games().size(), characters, steps, baseline / records / 1e3);
    for (const char* name : {"ReadRecord", "Replay", "CheckPublished", "ServiceReplay"})
        if (m.count(name))
            std::printf("  %-16s %8.2f us  %7.1f x the baseline\n", name, m[name] / records / 1e3,
                        m[name] / baseline);
    return 0;
}
