// SPDX-License-Identifier: GPL-3.0-or-later
// Every game keeps its record: the engine's own play, moves and take-backs made through the calls that
// clicks make, agrees step by step with the rules playing the record alone, in every variant; and the
// daily deal is the same board whatever the program's own seed.
#include "game_fixture.hpp"

#include "rules/match.hpp"
#include "rules/replay.hpp"

#include <vector>

namespace {

using tarvel_test::GameFixture;

// Colours of the engine's cells in index order, 0 for empty, so the two boards compare as plain
// vectors.
std::vector<int> boardOf(const engine::Game& game) {
    std::vector<int> colours;
    for (const engine::CellView& cell : game.cells)
        colours.push_back(cell.colour());
    return colours;
}

// The same list read from the rules match's position.
std::vector<int> boardOf(const rules::Match& match) {
    std::vector<int> colours;
    for (int i = 0; i < match.position().cells(); ++i)
        colours.push_back(match.position().colour[i]);
    return colours;
}

// A variant, level and player count, with the program seed the fixture starts from.
struct Kind {
    int variant;
    int level;
    int players;
    std::uint64_t seed;
};

// For each kind, the engine plays until it leaves selection mode, mirroring every move on a rules
// match built from the recorded seed. The boards and both scores must agree after each step. The
// finished record, with final scores added, is written to text, read back and replayed; the replay
// must be legal, over and give the same bonuses.
TEST(GameRecord, TheEnginesPlayAndTheReplayAgreeStepByStep) {
    const Kind kinds[] = {
        {engine::kRemover, 1, 1, 3},   {engine::kRemover, 3, 2, 4},   {engine::kColorLife, 1, 1, 5},
        {engine::kColorLife, 2, 1, 6}, {engine::kColorLife, 3, 2, 7}, {engine::kCheckers, 1, 1, 8},
        {engine::kCheckers, 2, 2, 9},  {engine::kCheckers, 3, 1, 10}, {engine::kRemover, 2, 1, 11},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE("variant " + std::to_string(kind.variant) + " level " + std::to_string(kind.level) +
                     " players " + std::to_string(kind.players));
        GameFixture f(kind.seed);
        f.newGame(kind.level, kind.variant, kind.players);
        ASSERT_TRUE(f.game.recorded);
        // The match is built from the record's seed alone, so the engine's deal must follow from
        // that seed.
        rules::Match match(f.game.record.seed, kind.variant, kind.level, kind.players);
        ASSERT_EQ(boardOf(f.game), boardOf(match));
        for (int step = 1; f.game.mode == engine::cmStepSelect; ++step) {
            rules::MoveList moves;
            rules::legalMoves(f.game.board, moves);
            ASSERT_GT(moves.size, 0);
            // Taking (step x 5) mod size spreads the picks over the legal list and repeats for a
            // given seed.
            const rules::Move move = moves.moves[(step * 5) % moves.size];
            f.select(engine::cellName(move.from / f.game.board.columns, move.from % f.game.board.columns));
            f.step(engine::cellName(move.to / f.game.board.columns, move.to % f.game.board.columns));
            ASSERT_EQ(match.move(move), rules::Refusal::None);
            ASSERT_EQ(boardOf(f.game), boardOf(match)) << "after step " << step;
            // Taken back now and then, and the same move made again: its new ball comes back where it was.
            if (kind.players == 1 && step % 4 == 0) {
                f.undo();
                ASSERT_EQ(match.takeBack(), rules::Refusal::None);
                ASSERT_EQ(boardOf(f.game), boardOf(match)) << "after taking step " << step << " back";
                // After a take-back the board has to settle back into selection mode, or the
                // select below would be dropped.
                f.settle();
                if (step % 8 == 0) {
                    f.select(
                        engine::cellName(move.from / f.game.board.columns, move.from % f.game.board.columns));
                    f.step(engine::cellName(move.to / f.game.board.columns, move.to % f.game.board.columns));
                    ASSERT_EQ(match.move(move), rules::Refusal::None);
                    ASSERT_EQ(boardOf(f.game), boardOf(match)) << "after making step " << step << " again";
                }
            }
            EXPECT_EQ(f.game.score1, match.score(1));
            EXPECT_EQ(f.game.score2, match.score(2));
            f.settle();
        }
        ASSERT_TRUE(f.game.over);
        // The record is copied and given the final scores before it goes through recordText and
        // readRecord.
        rules::Record record = f.game.record;
        record.score1 = f.game.score1;
        record.score2 = f.game.score2;
        const rules::Replay replay = rules::replay(rules::readRecord(rules::recordText(record)).record);
        EXPECT_TRUE(replay.legal) << replay.reason;
        EXPECT_TRUE(replay.over);
        EXPECT_EQ(replay.bonus1, f.game.bonus1);
        EXPECT_EQ(replay.bonus2, f.game.bonus2);
        EXPECT_EQ(record.variant, kind.variant);
        EXPECT_EQ(record.level, kind.level);
        EXPECT_EQ(record.players, kind.players);
    }
}

// Putting a board with setBoard clears recorded, even on a game that was dealt and recorded.
TEST(GameRecord, ABoardPutFromOutsideIsNoRecordedGame) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    EXPECT_TRUE(f.game.recorded);
    f.setBoard(tarvel_test::kCheckered7);
    EXPECT_FALSE(f.game.recorded);
}

// With a daily date set, the deal depends on the date and the variant only, not on the program's
// seed. With date 0, the program's seed decides it.
TEST(DailyDeal, TheSameBoardWhateverTheProgramsSeedAndAnotherTheNextDay) {
    auto deal = [](std::uint64_t programSeed, int date, int variant = engine::kColorLife) {
        GameFixture f(programSeed);
        f.game.dailyDate = date;
        f.newGame(2, variant, 1);
        EXPECT_EQ(f.game.record.dailyDate, date);
        return boardOf(f.game);
    };
    EXPECT_EQ(deal(1, 20261217), deal(987654321, 20261217));
    EXPECT_NE(deal(1, 20261217), deal(1, 20261218));
    EXPECT_NE(deal(1, 20261217), deal(1, 20261217, engine::kRemover)) << "each variant has its own";
    EXPECT_NE(deal(1, 0), deal(987654321, 0)) << "other deals come from the program's seed";
}

} // namespace
