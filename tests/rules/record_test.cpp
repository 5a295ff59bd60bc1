// SPDX-License-Identifier: GPL-3.0-or-later
// Records of games: their text form read back, a game replayed from one, and every way a record can fail
// to prove its score, each refused with a reason of its own.
#include "rules/match.hpp"
#include "rules/record.hpp"
#include "rules/replay.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A whole game of `seed` played by the rules alone, choosing moves by a fixed rule, taking a move back
// every `takeBackEvery` moves (0: never), with the scores the game ended on.
rules::Record playedRecord(std::uint64_t seed, int variant, int level, int players, int takeBackEvery = 0) {
    // The record takes the same seed, variant, level and player count that the match below is
    // built from. Each step it records is one the match itself accepted.
    rules::Record record;
    record.seed = seed;
    record.variant = variant;
    record.level = level;
    record.players = players;
    rules::Match match(seed, variant, level, players);
    // Steps count from 1, so with takeBackEvery 5 a take-back follows moves 5, 10, 15 and so on.
    // The loop stops only once the match is over, so every record runs to the game's end.
    for (int step = 1; !match.over(); ++step) {
        rules::MoveList moves;
        rules::legalMoves(match.position(), moves);
        // The move at index (step × 7) mod size is chosen, so a seed always gives the same record;
        // for example, step 3 with 5 legal moves picks index 21 mod 5 = 1. This relies on every
        // position that is not yet over having at least one legal move.
        const rules::Move move = moves.moves[(step * 7) % moves.size];
        EXPECT_EQ(match.move(move), rules::Refusal::None);
        // The flag false marks a played move, and true marks a take-back.
        record.steps.push_back({false, move});
        // Take-backs are recorded only in one-player games, which matches the last test here,
        // where a two-player take-back is refused.
        if (takeBackEvery > 0 && step % takeBackEvery == 0 && players == 1) {
            EXPECT_EQ(match.takeBack(), rules::Refusal::None);
            // A take-back step carries an empty move, and it is pushed only after the match
            // accepted the take-back.
            record.steps.push_back({true, {}});
        }
    }
    // The scores are read only once the game is over, so they are the end scores a replay must
    // reach.
    record.score1 = match.score(1);
    record.score2 = match.score(2);
    return record;
}

TEST(RecordText, ReadsBackWhatWasWritten) {
    for (int variant = 1; variant <= 3; ++variant)
        for (int level = 1; level <= 3; ++level)
            for (int players = 1; players <= 2; ++players) {
                // Eighteen records cover every variant, level and player count. The seed is built
                // from the three, for example 232 for variant 2, level 3 and two players, so no
                // two records share a seed.
                rules::Record record =
                    playedRecord(variant * 100 + level * 10 + players, variant, level, players, 5);
                // Only level-2 records carry a daily date, so the text form is read back both with
                // a date and without one.
                record.dailyDate = level == 2 ? 20261217 : 0;
                const std::string text = rules::recordText(record);
                // Every character must be a letter, a digit, '-', '_' or '.', so the text can
                // stand in an address unescaped.
                for (char c : text)
                    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
                                c == '.')
                        << "not for an address as it is: " << c;
                const rules::RecordReading reading = rules::readRecord(text);
                ASSERT_TRUE(reading.ok()) << reading.refusal << "\n" << text;
                // Comparing whole records checks the settings, date, scores and every step,
                // take-backs included.
                EXPECT_EQ(reading.record, record);
            }
}

TEST(RecordText, ALongColourLifeGameTakesAFewHundredCharacters) {
    const rules::Record record = playedRecord(77, rules::kColorLife, 3, 1);
    const std::string text = rules::recordText(record);
    EXPECT_GT(record.steps.size(), 60u);
    // The text may be at most 64 characters plus two per step; with 80 steps, for example, that is
    // at most 224.
    EXPECT_LT(text.size(), 64 + 2 * record.steps.size() + 1);
    EXPECT_LT(text.size(), 1000u) << record.steps.size() << " steps";
}

TEST(RecordText, ScoresBeyondWholeNumbersInDoublesKeepEveryDigit) {
    // Only the scores are set. Both lie beyond what a double holds whole, so a text form passing
    // through a double would lose their last digits.
    rules::Record record;
    record.score1 = rules::largestScore();
    record.score2 = rules::Score("9007199254740993"); // 2^53 + 1

    const rules::RecordReading reading = rules::readRecord(rules::recordText(record));
    ASSERT_TRUE(reading.ok()) << reading.refusal;
    EXPECT_EQ(reading.record.score1, record.score1);
    EXPECT_EQ(reading.record.score2, record.score2);
}

TEST(RecordText, RefusesWhatIsNoRecordWithTheReason) {
    // The record is a remover game with a take-back after every third move.
    const std::string good = rules::recordText(playedRecord(5, rules::kRemover, 1, 1, 3));
    struct Case {
        std::string text;
        const char* reason;
    };
    // head is good up to and including its second '.', so the sixteen-character seed field begins
    // right after it. The first seed case swaps those sixteen characters and their '.' for a
    // shorter field, and the second keeps the length but puts in a 'g'.
    const std::string head = good.substr(0, good.find('.', good.find('.') + 1) + 1);
    // Each text is good changed in one place, or is written whole, and comes with a phrase its
    // refusal must contain. good.substr(5) keeps all but the first five characters, so only those
    // are replaced.
    const Case cases[] = {
        {"", "this is not a record"},
        {"hello world", "this is not a record"},
        {"2" + good.substr(1), "version is unknown"},
        {good.substr(0, good.size() - 1), "cut short: it holds fewer steps"},
        {good.substr(0, good.rfind('.')), "cut short: it lacks fields"},
        {good + "AA", "more steps than it says"},
        {good + ".", "more fields"},
        {"1.411" + good.substr(5), "out of range"},
        {"1.113" + good.substr(5), "out of range"},
        {head + "12345." + good.substr(head.size() + 17), "seed"},
        {head + "0123456789abcdeg" + good.substr(head.size() + 16), "seed"},
        {std::string(rules::kMaxRecordText + 1, 'A'), "longer than any game"},
        {"1.111.0000000000000000.20261317.0.0.0.", "date"},
        {"1.111.0000000000000000.0.-5.0.0.", "score"},
        {"1.111.0000000000000000.0.0.01.0.", "score"},
        {"1.111.0000000000000000.0.2e+16.0.0.", "score"},
        // One more than the largest score a board can make.
        {"1.111.0000000000000000.0.5990034333048104034710599431698683465771585425126170354661.0.0.", "score"},
        {"1.111.0000000000000000.0.0.0.99999.", "more steps than any game"},
        {"1.111.0000000000000000.0.0.0.1.A*", "character no step uses"},
        {"1.111.0000000000000000.0.0.0.1.zz", "names no move"},
        {"1.111.0000000000000000.0.0.0.1.AA", "names no move"}, // from cell 0 to itself
    };
    for (const Case& c : cases) {
        const rules::RecordReading reading = rules::readRecord(c.text);
        EXPECT_FALSE(reading.ok()) << c.text;
        // The refusal only has to contain the phrase, so it may say more, and the message shows
        // the first 80 characters of the text.
        EXPECT_NE(reading.refusal.find(c.reason), std::string::npos)
            << c.text.substr(0, 80) << "\n  refused as: " << reading.refusal;
    }
}

TEST(Replay, AGameComesToTheScoresItWasPlayedTo) {
    for (int variant = 1; variant <= 3; ++variant)
        for (int level = 1; level <= 3; ++level)
            for (int players = 1; players <= 2; ++players) {
                const rules::Record record =
                    playedRecord(variant + level * 3 + players * 11, variant, level, players, 4);
                const rules::Replay replay = rules::replay(record);
                EXPECT_TRUE(replay.legal) << replay.reason;
                EXPECT_TRUE(replay.over);
                // stepsPlayed is compared with the full step count, take-back steps included.
                EXPECT_EQ(replay.stepsPlayed, static_cast<int>(record.steps.size()));
                EXPECT_EQ(replay.score1, record.score1);
                EXPECT_EQ(replay.score2, record.score2);
            }
}

TEST(Replay, ARecordThatDoesNotHoldIsRefusedEachWithItsOwnReason) {
    const rules::Record game = playedRecord(31, rules::kColorLife, 1, 1, 6);
    const std::string good = rules::recordText(game);
    // checkPublished returns an empty string when text, table and score agree. Checking good first
    // means each case below fails only for its one change.
    const int table = rules::tableNumber(game.variant, game.level);
    ASSERT_EQ(rules::checkPublished(good, table, game.score1), "");

    rules::Record changedScore = game;
    changedScore.score1 += 10;
    rules::Record illegal = game;
    // Index 2 is the third step, which the refusal names "step 3". With take-backs only after
    // every sixth move, that step is a played move. Its target becomes cell 1 when it starts at 0,
    // and cell 0 otherwise, so it never stays where it started.
    illegal.steps[2].move.to = illegal.steps[2].move.from == 0 ? 1 : 0;
    rules::Record afterTheEnd = game;
    afterTheEnd.steps.push_back(game.steps.front());
    rules::Record takeBackTwice = game;
    // Two take-backs go in after the first move: the first undoes that move, and the second has
    // nothing left to undo.
    takeBackTwice.steps.insert(takeBackTwice.steps.begin() + 1, 2, rules::Step{true, {}});
    rules::Record unfinished = game;
    unfinished.steps.resize(4);
    // The four steps are replayed under a claimed score they cannot make, only to learn the score
    // they do reach. Copying that score into unfinished leaves "not over" as its only fault.
    const rules::Replay partial = rules::replay([&] {
        rules::Record r = unfinished;
        r.score1 = r.score2 = rules::largestScore(); // no score these steps make
        return r;
    }());
    unfinished.score1 = partial.score1;

    struct Case {
        const char* what;
        std::string text;
        int table;
        rules::Score score;
        const char* reason;
    };
    const Case cases[] = {
        {"a changed claimed score", rules::recordText(changedScore), table, changedScore.score1,
         "but its moves score"},
        {"a score sent that is not the record's", good, table, game.score1 + 10, "the score sent is"},
        {"an illegal move", rules::recordText(illegal), table, game.score1, "step 3 ("},
        {"a move after the end", rules::recordText(afterTheEnd), table, game.score1, "the game is over"},
        {"a take-back with nothing to take back", rules::recordText(takeBackTwice), table, game.score1,
         "no move to take back"},
        {"a truncated record", good.substr(0, good.size() - 3), table, game.score1, "cut short"},
        {"another variant's table", good, rules::tableNumber(rules::kCheckers, game.level), game.score1,
         "not of table"},
        {"a game not played to its end", rules::recordText(unfinished), table, unfinished.score1, "not over"},
        {"garbage", "GET /index.html", table, 0, "not a record"},
    };
    // Refusals are kept whole, so a set as large as the case list shows that every case got a
    // different text.
    std::set<std::string> reasons;
    for (const Case& c : cases) {
        const std::string reason = rules::checkPublished(c.text, c.table, c.score);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        reasons.insert(reason);
    }
    EXPECT_EQ(reasons.size(), std::size(cases)) << "two refusals share a reason";
}

TEST(Replay, TwoPlayerGamesTakeNothingBackAndEnterNoTable) {
    // This is a two-player remover game at level 1, recorded without take-backs.
    rules::Record game = playedRecord(8, rules::kRemover, 1, 2);
    EXPECT_NE(rules::checkPublished(rules::recordText(game), 1, game.score1).find("two-player"),
              std::string::npos);
    // The take-back goes in as the second step, and illegalStep reports it as 2 because steps are
    // counted from 1.
    game.steps.insert(game.steps.begin() + 1, rules::Step{true, {}});
    const rules::Replay replay = rules::replay(game);
    EXPECT_FALSE(replay.legal);
    EXPECT_EQ(replay.illegalStep, 2);
    EXPECT_NE(replay.reason.find("two-player"), std::string::npos) << replay.reason;
}

} // namespace
