// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of a game in progress: it reads back field for field, and a text that was cut, changed,
// of another version or holding a value out of its range is no game at all.
#include "game_fixture.hpp"

#include "movie/flow/game_record.hpp"
#include "rules/record.hpp"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>

namespace {

// A kept game's text from the test data, as the host hands it over.
std::string keptText(const char* name) {
    std::ifstream file(std::string(TARVEL_FLOW_TEST_DATA "/") + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

using tarvel_test::GameFixture;

// Chooses the first movable ball and steps onto its first landing cell, then lets the board settle.
void playFirstMove(GameFixture& f) {
    auto first = [&f](bool engine::CellView::*mark) {
        for (int i = 0; i < f.game.cellCount(); ++i)
            if (f.game.cells[static_cast<std::size_t>(i)].*mark) return i;
        return -1;
    };
    const int ball = first(&engine::CellView::movable);
    ASSERT_GE(ball, 0);
    f.select(engine::cellName(ball / f.game.board.columns, ball % f.game.board.columns));
    const int target = first(&engine::CellView::landing);
    ASSERT_GE(target, 0);
    f.step(engine::cellName(target / f.game.board.columns, target % f.game.board.columns));
    f.settle();
}

// The text with the value of the line starting with `key` replaced.
std::string withValue(std::string text, std::string_view key, std::string_view value) {
    const std::size_t at = text.find("\n" + std::string(key)) + 1 + key.size();
    return text.replace(at, text.find('\n', at) - at, value);
}

// The text under the checksum its body has now (FNV-1a 64 of every byte before the "check" line).
std::string resealed(std::string text) {
    text.erase(text.rfind("check "));
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    char sum[24];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(hash));
    return text + "check " + sum + "\n";
}

flow::GameRecord playedRecord() {
    GameFixture f(3);
    f.newGame(2, engine::kColorLife, 1);
    for (int move = 0; move < 3; ++move)
        playFirstMove(f);
    return flow::recordOf(f.game, f.movie.random());
}

TEST(GameRecord, ReadsBackFieldForField) {
    const flow::GameRecord record = playedRecord();
    ASSERT_GT(record.score1, 0);
    ASSERT_FALSE(record.random.empty());
    const std::string text = flow::writeGameRecord(record);
    const std::optional<flow::GameRecord> read = flow::readGameRecord(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == record);
    EXPECT_EQ(flow::writeGameRecord(*read), text);
    EXPECT_EQ(text.substr(0, text.find('\n')), "tarvel-game 2");
    EXPECT_TRUE(rules::readRecord(record.record).ok()) << "the game's record goes with it";
}

TEST(GameRecord, RefusesAValueOutOfItsRangeEvenWhenTheChecksumFits) {
    using Change = std::function<void(flow::GameRecord&)>;
    const std::pair<const char*, Change> changes[] = {
        {"variant 4", [](flow::GameRecord& r) { r.variant = 4; }},
        {"level 0", [](flow::GameRecord& r) { r.level = 0; }},
        {"board of another level", [](flow::GameRecord& r) { r.level = 3; }},
        {"three players", [](flow::GameRecord& r) { r.players = 3; }},
        {"second player's turn alone", [](flow::GameRecord& r) { r.turn = 2; }},
        {"score beyond any board", [](flow::GameRecord& r) { r.score2 = rules::largestScore() * 1000; }},
        {"chain cell off the board", [](flow::GameRecord& r) { r.chainCell = 81; }},
        {"colour 7", [](flow::GameRecord& r) { r.board[5] = 7; }},
        {"board one cell short", [](flow::GameRecord& r) { r.board.pop_back(); }},
        {"no ball at all", [](flow::GameRecord& r) { std::fill(r.board.begin(), r.board.end(), 0); }},
        {"journal cell off the board",
         [](flow::GameRecord& r) {
             r.journal.taken = "1"
                               "9991";
         }},
        {"journal count that lies",
         [](flow::GameRecord& r) {
             r.journal.put = "2"
                             "0011";
         }},
        {"journal colour 0",
         [](flow::GameRecord& r) {
             r.journal.put = "1"
                             "0010";
         }},
        {"memory of an undo that is no journal", [](flow::GameRecord& r) { r.journal.undoneTaken = "x"; }},
        {"new-ball cell off the board", [](flow::GameRecord& r) { r.journal.newBallCell = 81; }},
        {"supply colour 0", [](flow::GameRecord& r) { r.supply.colours[10] = 0; }},
        {"supply cursor past the end", [](flow::GameRecord& r) { r.supply.cursor = 200; }},
        {"random state that is none", [](flow::GameRecord& r) { r.random = "12 x"; }},
        {"a record that is none", [](flow::GameRecord& r) { r.record = "1.221.x"; }},
        {"the record of another variant",
         [](flow::GameRecord& r) {
             rules::Record other = rules::readRecord(r.record).record;
             other.variant = engine::kCheckers;
             r.record = rules::recordText(other);
         }},
        {"a line break inside a value", [](flow::GameRecord& r) { r.journal.undonePut = "#\nboard 1"; }},
    };
    const flow::GameRecord good = playedRecord();
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        flow::GameRecord bad = good;
        change(bad);
        EXPECT_FALSE(flow::readGameRecord(flow::writeGameRecord(bad)));
    }
    // Values no score can hold, written into the text under a checksum that fits.
    const std::pair<const char*, const char*> lines[] = {{"score1 ", "-10"},
                                                         {"score2 ", "1e300"},
                                                         {"chain ", "10.5"},
                                                         {"undo-points ", "1e-3"},
                                                         {"chain ", "inf"}};
    const std::string text = flow::writeGameRecord(good);
    ASSERT_TRUE(flow::readGameRecord(resealed(text)));
    for (const auto& [key, value] : lines) {
        SCOPED_TRACE(std::string(key) + value);
        EXPECT_FALSE(flow::readGameRecord(resealed(withValue(text, key, value))));
    }
}

TEST(GameRecord, TakesEveryValueABoardCanMake) {
    const flow::GameRecord good = playedRecord();
    rules::Score chainOfThirty = 10, chainOf119 = 10;
    for (int ball = 0; ball < 30; ++ball)
        chainOfThirty *= 3;
    for (int ball = 0; ball < 119; ++ball)
        chainOf119 *= 3;
    for (const rules::Score& value :
         {rules::Score("1000000000000002"), chainOfThirty, rules::Score("9223372036854775807"),
          rules::Score("12345678901234567890"), rules::Score("1215766545905692900000"),
          rules::Score("1" + std::string(57, '0')), rules::largestScore(), chainOf119}) {
        SCOPED_TRACE(value);
        flow::GameRecord big = good;
        big.chain = value;
        big.journal.chain = value;
        big.score1 = value;
        const std::optional<flow::GameRecord> read = flow::readGameRecord(flow::writeGameRecord(big));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->chain, value);
        EXPECT_EQ(read->score1, value);
    }
}

TEST(GameRecord, RefusesEveryCutAndEveryChangedByte) {
    const std::string text = flow::writeGameRecord(playedRecord());
    for (std::size_t length = 0; length < text.size(); ++length)
        ASSERT_FALSE(flow::readGameRecord(text.substr(0, length))) << length;
    for (std::size_t at = 0; at < text.size(); at += 7) {
        std::string changed = text;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        ASSERT_FALSE(flow::readGameRecord(changed)) << at;
    }
    std::string version3 = text;
    version3.replace(version3.find(" 2\n"), 3, " 3\n");
    EXPECT_FALSE(flow::readGameRecord(version3));
    EXPECT_FALSE(flow::readGameRecord(text + "more\n"));
    EXPECT_FALSE(flow::readGameRecord(std::string(flow::kMaxGameRecordBytes + 1, 'x')));
}

TEST(GameRecord, OnlyAGameWithAMoveMadeOrTakenBackIsInProgress) {
    GameFixture f(5);
    f.newGame(1, engine::kRemover, 1);
    EXPECT_FALSE(flow::gameInProgress(f.game));
    playFirstMove(f);
    EXPECT_TRUE(flow::gameInProgress(f.game));
    f.undo();
    f.settle();
    EXPECT_TRUE(flow::gameInProgress(f.game)) << "the move taken back is remembered";
    f.newGame(1, engine::kRemover, 2);
    EXPECT_FALSE(flow::gameInProgress(f.game));
}

// A COLOR LIFE game in progress on the 9x9 board, kept in "tq.game" by a build whose random source was a
// Mersenne twister: it comes back as it stood and goes on, and the same file always goes on the same way,
// whatever the seed of the run that takes it back.
TEST(GameRecord, AGameKeptByAnEarlierBuildGoesOn) {
    const std::string text = keptText("kept-colour-life.game");
    const std::optional<flow::GameRecord> kept = flow::readGameRecord(text);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->variant, engine::kColorLife);

    std::vector<flow::GameRecord> after;
    for (std::uint64_t seed : {1u, 77u}) {
        GameFixture f(seed);
        f.movie.stage().SetVariable("_root.vGame", text);
        f.movie.stage().TCallLabel("_root", "LStart");
        EXPECT_EQ(f.movie.stage().GetVariable("_root.vGame"), "") << "the text was taken";
        f.settle();
        const flow::GameRecord resumed = flow::recordOf(f.game, f.movie.random());
        EXPECT_EQ(resumed.board, kept->board);
        EXPECT_EQ(resumed.score1, kept->score1);
        EXPECT_EQ(resumed.supply.colours, kept->supply.colours);
        EXPECT_EQ(f.game.mode, engine::cmStepSelect);
        for (int move = 0; move < 6; ++move)
            playFirstMove(f);
        EXPECT_GT(f.game.score1, kept->score1);
        after.push_back(flow::recordOf(f.game, f.movie.random()));
    }
    EXPECT_TRUE(after[0] == after[1]);
}

// A two-player CHECKERS game whose numbers passed what a double keeps whole, kept in "tq.game" by a build
// that held them in doubles: it wrote each in the shortest form that reads back to the same double, digits
// or an exponent. Every number is taken as written and written back in digits.
TEST(GameRecord, LongNumbersKeptByAnEarlierBuildReadAsWritten) {
    const std::string text = keptText("kept-long-checkers.game");
    const std::optional<flow::GameRecord> kept = flow::readGameRecord(text);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->variant, engine::kCheckers);
    EXPECT_EQ(kept->score1, rules::Score("12345678901234567168"));
    EXPECT_EQ(kept->score2, rules::Score("20000000000000000")); // "2e+16"
    EXPECT_EQ(kept->chain, rules::Score("364729963771707850752"));
    EXPECT_EQ(kept->journal.points, rules::Score("1234500000000000000000")); // "1.2345e+21"
    EXPECT_EQ(kept->journal.chain, rules::Score("121576654590569283584"));
    const std::string again = flow::writeGameRecord(*kept);
    EXPECT_NE(again.find("\nscore2 20000000000000000\n"), std::string::npos) << again;
    const std::optional<flow::GameRecord> read = flow::readGameRecord(again);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == *kept);

    // The movie takes it back with every digit.
    GameFixture f(1);
    f.movie.stage().SetVariable("_root.vGame", text);
    f.movie.stage().TCallLabel("_root", "LStart");
    f.settle();
    EXPECT_EQ(f.game.score1, kept->score1);
    EXPECT_EQ(f.game.score2, kept->score2);
    EXPECT_EQ(f.movie.stage().GetVariable("_root.vScore1"), "12345678901234567168");
}

} // namespace
