// SPDX-License-Identifier: GPL-3.0-or-later
// The records of the top-ten entries between runs: written from the tables, taken back only where the rules
// replay them to the entry's table and score, merged between two copies and pruned to the entries kept.
#include "movie/flow/score_records.hpp"

#include "rules/record.hpp"
#include "rules/replay.hpp"
#include "tests/rules/played_game.hpp"

#include <gtest/gtest.h>

#include <string>

namespace flow {
namespace {

struct Played {
    std::string record;
    rules::Score score = 0;
};

// A deal of REMOVER or COLOR LIFE played by the rules to its end, always the first legal move.
Played playToTheEnd(std::uint64_t seed, int variant, int level) {
    const rules::Record record = rules_test::playedToTheEnd(seed, variant, level);
    return {rules::recordText(record), record.score1};
}

// A records text of `lines` (each ending in a line break).
std::string recordsWith(std::string_view lines) {
    std::string text(kRecordsHeader);
    text.push_back('\n');
    text.append(lines);
    return text;
}

std::string scoresOf(const ScoreTables& tables) {
    std::string text;
    tables.StrMake(text);
    return text;
}

TEST(ScoreRecords, GoBackToTheirEntriesAfterTheTablesAreReadAgain) {
    const Played first = playToTheEnd(11, 1, 1), second = playToTheEnd(12, 2, 1);
    ScoreTables tables;
    tables.Add("Ann", first.score, 0, first.record);
    tables.Add("Bob", second.score, 3, second.record);
    tables.Add("Cy", 5, 0); // read from an older file: no record
    const std::string text = recordsText(tables);
    EXPECT_TRUE(text.starts_with(recordsWith(""))) << text;
    EXPECT_TRUE(wholeRecordsText(text));

    ScoreTables again;
    again.StrGet(scoresOf(tables));
    takeRecords(again, text);
    EXPECT_EQ(again.R, tables.R);
    EXPECT_EQ(recordsText(again), text);
}

TEST(ScoreRecords, ARecordThatDoesNotProveItsEntryIsNotTaken) {
    const Played game = playToTheEnd(11, 1, 1);
    ScoreTables tables;
    tables.Add("Ann", game.score, 0);
    tables.Add("Bob", game.score + 1, 1);
    struct Case {
        const char* what;
        std::string line;
    };
    const std::string score = rules::scoreText(game.score);
    const Case cases[] = {
        {"another score", "0 " + rules::scoreText(game.score + 1) + " " + game.record},
        {"another table", "1 " + rules::scoreText(game.score + 1) + " " + game.record},
        {"a record cut short", "0 " + score + " " + game.record.substr(0, game.record.size() - 2)},
        {"a score beyond any number", "0 " + std::string(400, '9') + " " + game.record},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreTables read = tables;
        takeRecords(read, recordsWith(c.line + "\n"));
        EXPECT_EQ(read.R, tables.R);
    }
    ScoreTables read = tables;
    takeRecords(read, recordsWith("0 " + score + " " + game.record + "\n"));
    EXPECT_EQ(read.R[0], game.record) << "the same line, whole, is taken";
}

TEST(ScoreRecords, TextsThatAreNoRecordsAreToldApart) {
    for (const std::string& text :
         {std::string("tarvel records 2\n"), std::string(kRecordsHeader), recordsWith("0 10\n"),
          recordsWith("9 10 1.111\n"), recordsWith("0 1x 1.111\n"), recordsWith("0 10 1.1 extra\n"),
          recordsWith("0 10 1.1"), std::string("\n")}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(wholeRecordsText(text));
    }
    std::string lines;
    for (int line = 0; line <= kMostRecords; ++line)
        lines += "0 10 1.1\n";
    EXPECT_FALSE(wholeRecordsText(recordsWith(lines)));
    EXPECT_TRUE(wholeRecordsText(""));
    EXPECT_TRUE(wholeRecordsText(recordsWith("")));
}

TEST(ScoreRecords, TwoCopiesKeepBothTheirRecordsAndOnlyThoseOfEntriesStillInTheTables) {
    const Played ann = playToTheEnd(21, 1, 1), bob = playToTheEnd(22, 1, 1), old = playToTheEnd(23, 1, 1);
    ScoreTables disk;
    disk.Add("Old", old.score, 0, old.record);
    disk.Add("Bob", bob.score, 0, bob.record);
    ScoreTables mine;
    mine.Add("Ann", ann.score, 0, ann.record);
    // The merged tables hold Ann and Bob; Old fell out of them.
    ScoreTables merged;
    merged.Add("Bob", bob.score, 0);
    merged.Add("Ann", ann.score, 0);
    const std::string text = mergeRecords(recordsText(disk), recordsText(mine), scoresOf(merged));
    ScoreTables read;
    read.StrGet(scoresOf(merged));
    takeRecords(read, text);
    int withRecord = 0;
    for (int entry = 0; entry < ScoreTables::kEntries; ++entry)
        if (!read.R[entry].empty()) ++withRecord;
    EXPECT_EQ(withRecord, 2);
    EXPECT_EQ(text.find(old.record), std::string::npos) << "the record of an entry gone from the tables went";
    EXPECT_NE(text.find(ann.record), std::string::npos);
    EXPECT_NE(text.find(bob.record), std::string::npos);
    EXPECT_EQ(mergeRecords("garbage", recordsText(mine), scoresOf(merged)), recordsText(mine))
        << "a damaged file on disk gives way to this run's records";
}

} // namespace
} // namespace flow
