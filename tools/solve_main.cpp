// SPDX-License-Identifier: GPL-3.0-or-later
// tarvel-solve: plays seeded deals headless with chosen policies and prints one line per policy: mean,
// median and best final total, the share of games that end on one ball, and the time each search for a
// move took (median and 99th percentile). Every policy plays the same deals.
//   tarvel-solve [--board 7|9|11] [--variant remover|colorlife|checkers] [--deals N] [--seed S]
//                [--policies random,greedy,hint,deep] [--budget MS] [--deep-budget MS] [--width W]
//                [--deep-width W] [--promise X] [--jobs N] [--clock thread|wall]
//   tarvel-solve --replay RECORD
//                replays a game's record (its text form) and prints its totals, or why it does not hold
#include "tarvel/version.hpp"
#include "tools/self_play.hpp"

#include "rules/parameters.hpp"
#include "rules/record.hpp"
#include "rules/replay.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Defaults: a REMOVER board of side 7, 100 deals from seed 1, all four policies, and budgets in
// milliseconds for the hint and deep searches.
struct Options {
    int board = 7;
    int variant = rules::kRemover;
    int deals = 100;
    std::uint64_t seed = 1;
    std::vector<std::string> policies{"random", "greedy", "hint", "deep"};
    // Milliseconds; turned into microseconds only when the hint policy is set up.
    double budgetMs = 200;
    double deepBudgetMs = 5000;
    int width = 0; // by the board's size
    int deepWidth = 1024;
    double promise = 0.5;
    int jobs = 1;
    solver::Clock clock = solver::Clock::Thread;
};

int usage() {
    std::cerr << "usage: tarvel-solve [--board 7|9|11] [--variant remover|colorlife|checkers] [--deals N] "
                 "[--seed S]\n"
                 "                    [--policies random,greedy,hint,deep] [--budget MS] [--deep-budget MS]\n"
                 "                    [--width W] [--deep-width W] [--promise X] [--jobs N] [--clock "
                 "thread|wall]\n"
                 "       tarvel-solve --version\n"
                 "       tarvel-solve --replay RECORD\n";
    return 2;
}

// Every option takes exactly one value, so the loop reads them in pairs; an option without a
// value, an unknown option, a number that does not parse or a value outside its list makes it
// return false.
bool parse(int argc, char** argv, Options& o) {
    const std::map<std::string, int> variants{
        {"remover", rules::kRemover}, {"colorlife", rules::kColorLife}, {"checkers", rules::kCheckers}};
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // Checked before the value is read, so an option at the end of the line is refused
            // instead of being read past the arguments.
            if (i + 1 >= argc) return false;
            const std::string value = argv[++i];
            if (arg == "--board")
                o.board = std::stoi(value);
            else if (arg == "--variant") {
                const auto v = variants.find(value);
                if (v == variants.end()) return false;
                o.variant = v->second;
            } else if (arg == "--deals")
                o.deals = std::stoi(value);
            else if (arg == "--seed")
                o.seed = std::stoull(value);
            else if (arg == "--policies") {
                o.policies.clear();
                std::stringstream list(value);
                // Splits on commas; an empty item, as in "random,,deep", is kept here and then
                // refused by the check below.
                for (std::string name; std::getline(list, name, ',');)
                    o.policies.push_back(name);
            } else if (arg == "--budget")
                o.budgetMs = std::stod(value);
            else if (arg == "--deep-budget")
                o.deepBudgetMs = std::stod(value);
            else if (arg == "--width")
                o.width = std::stoi(value);
            else if (arg == "--deep-width")
                o.deepWidth = std::stoi(value);
            else if (arg == "--promise")
                o.promise = std::stod(value);
            else if (arg == "--jobs")
                o.jobs = std::max(1, std::stoi(value));
            else if (arg == "--clock") {
                if (value != "thread" && value != "wall") return false;
                o.clock = value == "wall" ? solver::Clock::Wall : solver::Clock::Thread;
            } else
                return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    // Only the board sides in kLevelSides are taken, so a side the game does not have is refused.
    if (std::find(rules::kLevelSides.begin(), rules::kLevelSides.end(), o.board) == rules::kLevelSides.end())
        return false;
    for (const std::string& p : o.policies)
        if (p != "random" && p != "greedy" && p != "hint" && p != "deep") return false;
    // Zero or negative --deals is refused, which also keeps the averages printed per policy from
    // dividing by zero.
    return o.deals > 0;
}

// Nearest rank with rounding, index = round(share * (n - 1)): with 5 values, share 0.99 gives
// 4.46, index 4, the largest; with 4 values, share 0.5 gives 2.0, the upper of the two middle
// values.
double percentile(std::vector<double> values, double share) {
    // An empty list reads as 0; random and greedy record no search times, so their time columns
    // print 0.0.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    // The min keeps a share above 1 inside the vector.
    return values[std::min(at, values.size() - 1)];
}

} // namespace

// Prints what the record comes to; the exit status is 0 when it holds, 1 when it does not.
int replayRecord(const std::string& text) {
    // A text that is not a record is refused before anything is replayed, and the exit status is
    // 1.
    const rules::RecordReading reading = rules::readRecord(text);
    if (!reading.ok()) {
        std::printf("not a record: %s\n", reading.refusal.c_str());
        return 1;
    }
    const rules::Record& r = reading.record;
    const rules::Replay replay = rules::replay(r);
    // Indexed by the record's variant, with slot 0 left empty.
    const char* variantNames[] = {"", "REMOVER", "COLOR LIFE", "CHECKERS"};
    const int side = rules::sideOfLevel(r.level);
    // The temporary string for the daily date lives until the end of the full expression, so its
    // c_str() stays valid for the whole printf.
    std::printf("%dx%d %s, %d player%s, seed %016llx%s, %zu steps\n", side, side, variantNames[r.variant],
                r.players, r.players == 1 ? "" : "s", static_cast<unsigned long long>(r.seed),
                r.dailyDate ? (", daily deal of " + std::to_string(r.dailyDate)).c_str() : "",
                r.steps.size());
    // The totals are printed before legality is checked, so a record that does not hold still
    // shows what its replay came to.
    std::printf("score %s, bonus %s, total %s", rules::scoreText(replay.score1).c_str(),
                rules::scoreText(replay.bonus1).c_str(),
                rules::scoreText(replay.score1 + replay.bonus1).c_str());
    if (r.players == 2)
        std::printf("; second player: score %s, bonus %s, total %s", rules::scoreText(replay.score2).c_str(),
                    rules::scoreText(replay.bonus2).c_str(),
                    rules::scoreText(replay.score2 + replay.bonus2).c_str());
    std::printf("; %s\n", replay.over ? "game over" : "game not over");
    if (!replay.legal) {
        std::printf("does not hold: %s\n", replay.reason.c_str());
        return 1;
    }
    std::printf("every step legal\n");
    return 0;
}

int main(int argc, char** argv) {
    // --replay is taken only with exactly one argument after it, and ahead of all other parsing.
    if (argc == 3 && std::string(argv[1]) == "--replay") return replayRecord(argv[2]);
    Options o;
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::printf("tarvel-solve %s\n", tarvel::kVersion);
        return 0;
    }
    // Anything parse refuses prints the usage and exits with status 2.
    if (!parse(argc, argv, o)) return usage();
    const char* variantNames[] = {"", "REMOVER", "COLOR LIFE", "CHECKERS"};
    // The header lines begin with '#', which sets them apart from the table rows.
    std::printf("# %dx%d %s, %d deals from seed %llu, %s clock\n", o.board, o.board, variantNames[o.variant],
                o.deals, static_cast<unsigned long long>(o.seed),
                o.clock == solver::Clock::Thread ? "thread" : "wall");
    std::printf("%-8s %12s %12s %12s %8s %10s %10s %8s\n", "policy", "mean", "median", "best", "one-ball",
                "t-med-ms", "t-p99-ms", "moves");
    // Each policy plays the full set of deals in turn; a name repeated in --policies is played
    // again.
    for (const std::string& name : o.policies) {
        self_play::PolicySettings settings;
        settings.solver.clock = o.clock;
        settings.solver.promiseWeight = o.promise;
        if (name == "random") settings.policy = self_play::Policy::Random;
        if (name == "greedy") settings.policy = self_play::Policy::Greedy;
        if (name == "hint") {
            settings.policy = self_play::Policy::Hint;
            // Only hint and deep set a budget and a width; random and greedy never search, so
            // theirs keep the defaults.
            settings.budget = std::chrono::microseconds(static_cast<long long>(o.budgetMs * 1000));
            settings.solver.maxWidth = o.width;
        }
        if (name == "deep") {
            settings.policy = self_play::Policy::Deep;
            settings.budget = std::chrono::microseconds(static_cast<long long>(o.deepBudgetMs * 1000));
            settings.solver.maxWidth = o.deepWidth;
        }
        std::vector<self_play::GameResult> results(static_cast<std::size_t>(o.deals));
        std::atomic<int> nextDeal{0};
        // Workers take deal indexes from the shared atomic counter until it passes o.deals; each
        // result goes to its own slot, so no two threads write one element and the table does not
        // depend on which thread played which deal.
        const auto worker = [&] {
            for (int d = nextDeal++; d < o.deals; d = nextDeal++)
                results[static_cast<std::size_t>(d)] =
                    self_play::play(o.board, o.variant, o.seed + static_cast<std::uint64_t>(d), settings);
        };
        std::vector<std::thread> threads;
        // Starts o.jobs - 1 extra threads; the main thread works too, which makes o.jobs players
        // in all.
        for (int j = 1; j < o.jobs; ++j)
            threads.emplace_back(worker);
        worker();
        // Every thread must have finished before results is read.
        for (std::thread& t : threads)
            t.join();

        std::vector<double> totals;
        std::vector<double> times;
        double sum = 0;
        int oneBall = 0;
        long long moves = 0;
        for (const self_play::GameResult& r : results) {
            totals.push_back(r.total);
            sum += r.total;
            oneBall += r.oneBall;
            moves += r.moves;
            for (std::int64_t t : r.searchTimes)
                times.push_back(static_cast<double>(t) / 1000.0);
        }
        // Columns: mean, median and best total, the percentage of one-ball games, median and
        // 99th-percentile search time, and mean moves per game; totals is never empty here, since
        // deals is at least 1.
        std::printf("%-8s %12.0f %12.0f %12.0f %7.0f%% %10.1f %10.1f %8.1f\n", name.c_str(), sum / o.deals,
                    percentile(totals, 0.5), *std::max_element(totals.begin(), totals.end()),
                    100.0 * oneBall / o.deals, percentile(times, 0.5), percentile(times, 0.99),
                    static_cast<double>(moves) / o.deals);
        // Each policy's line is flushed as soon as it is done, since a run can take long and
        // stdout may be buffered when piped.
        std::fflush(stdout);
    }
    return 0;
}
