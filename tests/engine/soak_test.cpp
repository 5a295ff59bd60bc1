// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of seeded random games over every variant, level and player count, played through the
// calls that clicks make, each change checked against a rule check of the test's own.
#include "game_fixture.hpp"

#include "movie/flow/flow.hpp"

#include "rules/match.hpp"
#include "rules/replay.hpp"

#include <random>
#include <string>
#include <vector>

namespace {

using tarvel_test::GameFixture;

// A flat, row-major copy of the cell colours, with 0 for an empty cell. The single size stands for
// both the row and column count, so this check only fits square boards.
struct Board {
    int size;
    std::vector<int> colour;
    int at(int r, int c) const { return colour[r * size + c]; }
    bool inside(int r, int c) const { return r >= 0 && r < size && c >= 0 && c < size; }
};

// Takes the column count as the size and copies the colours in the order of game.cells. Board::at
// therefore needs game.cells to run row by row.
Board boardOf(const engine::Game& game) {
    Board b{game.board.columns, {}};
    for (const engine::CellView& cell : game.cells)
        b.colour.push_back(cell.colour());
    return b;
}

// The landing cells of the ball at (r, c): over a run of one colour other than its own, onto the
// first empty cell behind it.
std::vector<int> landings(const Board& b, int r, int c) {
    std::vector<int> out;
    const int own = b.at(r, c);
    // An empty cell has no ball to move, so it has no landings.
    if (own == 0) return out;
    // Only the four straight directions count; a ball never jumps diagonally.
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (auto [dr, dc] : steps) {
        int rr = r + dr, cc = c + dc;
        if (!b.inside(rr, cc)) continue;
        const int run = b.at(rr, cc);
        // The neighbour must hold a ball of another colour. An empty neighbour, or one of the
        // ball's own colour, blocks that direction.
        if (run == 0 || run == own) continue;
        // Walks over the whole run of that one colour. If the run ends at the edge or at a third
        // colour, that direction gives no landing. On row 3 of "1222.33" from (3,0), the walk
        // passes columns 1 to 3 and stops at column 4.
        while (b.inside(rr, cc) && b.at(rr, cc) == run) {
            rr += dr;
            cc += dc;
        }
        // Stores the flat index, 3 * 7 + 4 = 25 in that example.
        if (b.inside(rr, cc) && b.at(rr, cc) == 0) out.push_back(rr * b.size + cc);
    }
    return out;
}

// Plays one fixture through game after game by the same calls a click makes. It keeps its own
// scores, checkers chain and last landing, and a rules::Match moved in step, and compares all of
// them with the engine after each move.
class SoakPlayer {
public:
    // Move choices come from a separate generator seeded with seed * 7919, for example 7919000 for
    // kind seed 1000. The fixture keeps the seed itself.
    SoakPlayer(int variant, int level, int players, std::uint64_t seed)
        : f(seed), variant_(variant), level_(level), players_(players), choice_(seed * 7919) {
        // Replaces the game-over routine with a counter, so that playGame can see that each game
        // reached game over once.
        f.root.setFunction(flow::routines::GameOver, [this](player::Clip&, std::span<const player::Value>) {
            ++gamesOver_;
            return player::Value();
        });
        f.movie.tick(2);
    }

    void playGame() {
        f.engine.Init(level_);
        f.game.board.variant = variant_;
        f.game.players = players_;
        f.engine.Start();
        // The mirror state is reset for each game because one player object plays many games. A
        // chain of 10 is what the first taken ball is worth.
        score_[0] = score_[1] = 0;
        lastLanded_ = -1;
        chain_ = 10;
        const int gamesOverBefore = gamesOver_;
        ASSERT_TRUE(f.game.recorded);
        // The rules' game is dealt from the seed the engine recorded, so both should hold the same
        // board, which the next line checks.
        match_.emplace(f.game.record.seed, variant_, level_, players_);
        ASSERT_EQ(boardOf(f.game).colour, matchBoard()) << "the rules deal another board from the seed";
        settleAndCheck();
        // After a move settles, any mode other than cmStepSelect means the game has ended.
        for (int moves = 0; f.game.mode == engine::cmStepSelect; ++moves) {
            ASSERT_LT(moves, 20000) << "the game does not end"; // COLOR LIFE on 11 x 11 takes hundreds
            playMove();
            // An ASSERT inside playMove returns only from playMove, so a fatal failure has to be
            // checked here to stop the game.
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_EQ(gamesOver_, gamesOverBefore + 1) << "the game did not reach the game-over mode";
        int balls = 0;
        for (int colour : boardOf(f.game).colour)
            balls += colour > 0;
        ASSERT_GE(balls, 1);
        // When the game ends, the turn has already passed to the next player. In a two-player
        // game, a turn of 1 therefore means player 2 moved last.
        const rules::Score lastMoverScore = f.game.turn == 1 && players_ == 2 ? score_[1] : score_[0];
        const rules::Score bonus = f.game.turn == 1 && players_ == 2 ? f.game.bonus2 : f.game.bonus1;
        // The last mover's bonus equals their score only when exactly one ball is left; otherwise
        // it is 0.
        EXPECT_EQ(bonus, balls == 1 ? lastMoverScore : rules::Score(0));

        // The game's record replays to the same end.
        rules::Record record = f.game.record;
        record.score1 = f.game.score1;
        record.score2 = f.game.score2;
        const rules::Replay replay = rules::replay(record);
        EXPECT_TRUE(replay.legal) << replay.reason;
        EXPECT_TRUE(replay.over);
        EXPECT_EQ(replay.bonus1, f.game.bonus1);
        EXPECT_EQ(replay.bonus2, f.game.bonus2);
    }

private:
    // Checks, after the board settles, that every cell's movable flag agrees with the test's own
    // landings rule. No cell may still be marked as a landing, and both scores must match the
    // mirror.
    void settleAndCheck() {
        f.settle(200);
        // If the mode is still cmLightSet, the animations never finished.
        ASSERT_NE(f.game.mode, engine::cmLightSet) << "the board never settles";
        ASSERT_EQ(f.game.animations, 0);
        const Board b = boardOf(f.game);
        for (int i = 0; i < f.game.cellCount(); ++i) {
            const bool movable = !landings(b, i / b.size, i % b.size).empty();
            ASSERT_EQ(f.game.cells[i].movable, movable) << "cell " << i << "\n" << f.board();
            ASSERT_FALSE(f.game.cells[i].landing);
        }
        EXPECT_EQ(f.game.score1, score_[0]);
        EXPECT_EQ(f.game.score2, score_[1]);
    }

    // Copies the rules' position in cell order, so it compares directly with Board::colour.
    std::vector<int> matchBoard() const {
        std::vector<int> colours;
        for (int i = 0; i < match_->position().cells(); ++i)
            colours.push_back(match_->position().colour[i]);
        return colours;
    }

    // Returns a value in 0 to n - 1; n must be at least 1. Both callers pass non-empty lists: the
    // movable list is checked, and a movable ball has at least one landing.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(choice_); }

    void playMove() {
        const Board before = boardOf(f.game);
        std::vector<int> movable;
        for (int i = 0; i < f.game.cellCount(); ++i)
            if (f.game.cells[i].movable) movable.push_back(i);
        ASSERT_FALSE(movable.empty());
        const int from = movable[pick(static_cast<int>(movable.size()))];
        const std::vector<int> targets = landings(before, from / before.size, from % before.size);
        // Selecting a ball must mark exactly its landings. landings lists them by direction (up,
        // down, left, right), so they are sorted to match the engine's cell order.
        f.select(engine::cellName(from / before.size, from % before.size));
        std::vector<int> marked;
        for (int i = 0; i < f.game.cellCount(); ++i)
            if (f.game.cells[i].landing) marked.push_back(i);
        std::vector<int> sorted = targets;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(marked, sorted);
        const int to = targets[pick(static_cast<int>(targets.size()))];

        const rules::Score scoresBefore[2] = {score_[0], score_[1]};
        const int lastLandedBefore = lastLanded_;
        const rules::Score chainBefore = chain_;
        const int player = f.game.turn - 1;
        // The first taken ball is worth 10 and each further one three times the one before. In
        // CHECKERS, a move by the ball that landed last goes on at chain_ instead.
        rules::Score value = variant_ == engine::kCheckers && lastLanded_ == from ? chain_ : rules::Score(10);
        // dr and dc are the signs of the row and column change, each -1, 0 or 1.
        const int dr = (to / before.size > from / before.size) - (to / before.size < from / before.size);
        const int dc = (to % before.size > from % before.size) - (to % before.size < from % before.size);
        int taken = 0;
        // Points in walk order: top to bottom, left to right.
        std::vector<int> run;
        // From 21 to 25 on a 7-wide board, dc is 1 and the run is 22, 23 and 24. They are worth 10
        // + 30 + 90 = 130, and chain_ becomes 270.
        for (int i = from + dr * before.size + dc; i != to; i += dr * before.size + dc)
            run.push_back(i);
        for (std::size_t k = 0; k < run.size(); ++k) {
            score_[player] += value;
            value *= 3;
            ++taken;
        }
        chain_ = value;
        lastLanded_ = to;

        f.step(engine::cellName(to / before.size, to % before.size));
        const Board after = boardOf(f.game);
        ASSERT_EQ(match_->move(rules::Move{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)}),
                  rules::Refusal::None);
        ASSERT_EQ(after.colour, matchBoard()) << "the rules' game and the engine's part";
        // Each cell must equal the board before the move, with the start cell and the run emptied
        // and the mover on its target. At most one cell may differ, and only by gaining a ball
        // where the cell should be empty.
        int appeared = -1;
        for (int i = 0; i < f.game.cellCount(); ++i) {
            int expected = before.colour[i];
            if (i == from) expected = 0;
            if (i == to) expected = before.colour[from];
            for (int r : run)
                if (r == i) expected = 0;
            if (after.colour[i] != expected) {
                ASSERT_EQ(appeared, -1) << "more than one cell differs";
                ASSERT_EQ(expected, 0);
                appeared = i;
            }
        }
        // A new ball appears only in COLOR LIFE, and only when a move takes exactly one ball.
        EXPECT_EQ(appeared >= 0, variant_ == engine::kColorLife && taken == 1);
        EXPECT_EQ(f.game.score1, score_[0]);
        EXPECT_EQ(f.game.score2, score_[1]);

        // In one-player games, about one move in six is taken back. The engine, the rules' game
        // and the mirror must all return to the state before the move.
        if (players_ == 1 && pick(6) == 0) {
            f.undo();
            ASSERT_EQ(boardOf(f.game).colour, before.colour) << "undo did not restore the board";
            ASSERT_EQ(match_->takeBack(), rules::Refusal::None);
            ASSERT_EQ(matchBoard(), before.colour);
            score_[0] = scoresBefore[0];
            score_[1] = scoresBefore[1];
            lastLanded_ = lastLandedBefore;
            chain_ = chainBefore;
            // The engine's chain is compared only in CHECKERS, and only when an earlier landing
            // gives the chain a meaning.
            if (variant_ == engine::kCheckers && lastLandedBefore >= 0) {
                EXPECT_EQ(f.game.board.chain, chainBefore);
            }
            EXPECT_EQ(f.game.board.lastLanding, lastLandedBefore);
        }
        settleAndCheck();
    }

    GameFixture f;
    int variant_;
    int level_;
    int players_;
    std::mt19937_64 choice_;
    // The same game played by the rules alone, step by step beside the engine.
    std::optional<rules::Match> match_;
    // Indexed by turn - 1.
    rules::Score score_[2] = {0, 0};
    // -1 until a ball has landed in this game.
    int lastLanded_ = -1;
    // What the next taken ball is worth if the ball that landed last moves again.
    rules::Score chain_ = 10;
    int gamesOver_ = 0;
};

// Games per kind of game (variant, level and players): 18 x 112 = 2016 games, a minute in the normal
// build. The sanitizer build runs several times slower and plays 180.
#if defined(__SANITIZE_ADDRESS__)
#define TARVEL_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the address sanitizer through __has_feature; GCC defines __SANITIZE_ADDRESS__.
#define TARVEL_SLOW_BUILD 1
#endif
#endif
#ifdef TARVEL_SLOW_BUILD
// 10 games for each of 18 kinds gives 180.
constexpr int kGamesPerKind = 10;
#else
constexpr int kGamesPerKind = 112;
#endif

// One kind of game: a variant, a level and a player count. Each kind is a test of its own, so that CTest
// shares the kinds out over the cores; its seed is its place in the order variant, level, players.
struct Kind {
    int variant;
    int level;
    int players;
    // Gives each kind its own seed from 1000 to 1017. For variant 3, level 2, two players: 1000 +
    // (6 + 1) * 2 + 1 = 1015.
    int seed() const { return 1000 + ((variant - 1) * 3 + (level - 1)) * 2 + (players - 1); }
};

// 3 variants × 3 levels × 2 player counts make 18 kinds, in the same order that seed() counts.
std::vector<Kind> everyKind() {
    std::vector<Kind> kinds;
    for (int variant = 1; variant <= 3; ++variant)
        for (int level = 1; level <= 3; ++level)
            for (int players = 1; players <= 2; ++players)
                kinds.push_back({variant, level, players});
    return kinds;
}

std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
    // Variants are numbered from 1, so index 0 is unused.
    static const char* const variants[] = {"", "Remover", "ColorLife", "Checkers"};
    return std::string(variants[info.param.variant]) + "Level" + std::to_string(info.param.level) +
           (info.param.players == 1 ? "OnePlayer" : "TwoPlayers");
}

class Soak : public ::testing::TestWithParam<Kind> {};

TEST_P(Soak, RandomGamesFollowTheRules) {
    const Kind kind = GetParam();
    // One player plays all of this kind's games in a row within one fixture. Each game therefore
    // also starts from the state the previous one left behind.
    SoakPlayer soak(kind.variant, kind.level, kind.players, kind.seed());
    for (int game = 0; game < kGamesPerKind; ++game) {
        SCOPED_TRACE(::testing::Message() << "game " << game);
        soak.playGame();
        // Stops at the first failing game, so one fault does not repeat across the rest of the
        // kind.
        if (::testing::Test::HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Soak, ::testing::ValuesIn(everyKind()), kindName);

} // namespace
