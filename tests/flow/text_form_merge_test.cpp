// SPDX-License-Identifier: GPL-3.0-or-later
// Saving merges: what is on disk now, plus this run's own changes since it loaded. Each case is a story of
// two copies of the game sharing one save file, told as the three pairs of text forms a save sees.
#include "movie/flow/name_memory.hpp"
#include "movie/flow/score_tables.hpp"
#include "movie/flow/text_form_merge.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using flow::mergeOwnChanges;
using flow::ScoreTables;
using flow::TextForms;

using Entries = std::vector<std::tuple<int, std::string, rules::Score>>;

// Tables with `entries` (table, name, score) entered in order, as the game enters them.
std::string tables(const Entries& entries) {
    ScoreTables scores;
    for (const auto& [table, name, score] : entries)
        scores.Add(name, score, table);
    std::string text;
    scores.StrMake(text);
    return text;
}

struct MergeCase {
    const char* name;
    TextForms loaded, current, onDisk, merged;
};

void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, AppliesOnlyThisRunsChangesToWhatIsOnDisk) {
    const MergeCase& c = GetParam();
    EXPECT_EQ(mergeOwnChanges(c.loaded, c.current, c.onDisk), c.merged);
}

const std::string kNone = tables({});

INSTANTIATE_TEST_SUITE_P(
    Stories, Merge,
    ::testing::Values(
        MergeCase{"NothingChangedAnywhere",
                  {"Ann|", tables({{0, "Ann", 50}})},
                  {"Ann|", tables({{0, "Ann", 50}})},
                  {"Ann|", tables({{0, "Ann", 50}})},
                  {"Ann|", tables({{0, "Ann", 50}})}},
        MergeCase{"NoFileBeforeAndNoneNow",
                  {"", ""},
                  {"Bo|", tables({{0, "Bo", 70}})},
                  {"", ""},
                  {"Bo|", tables({{0, "Bo", 70}})}},
        // The other copy saved Cy's 60 after this one loaded; this one adds Bo's 70 and keeps Cy's.
        MergeCase{"BothCopiesScoreInOneTable",
                  {"Ann|", tables({{0, "Ann", 50}})},
                  {"Bo|Ann|", tables({{0, "Ann", 50}, {0, "Bo", 70}})},
                  {"Cy|Ann|", tables({{0, "Ann", 50}, {0, "Cy", 60}})},
                  {"Bo|Cy|Ann|", tables({{0, "Ann", 50}, {0, "Cy", 60}, {0, "Bo", 70}})}},
        MergeCase{"ScoresInOtherTablesStayApart",
                  {"", kNone},
                  {"", tables({{8, "Bo", 1}})},
                  {"", tables({{3, "Cy", 2}})},
                  {"", tables({{3, "Cy", 2}, {8, "Bo", 1}})}},
        // Entered twice by this run, the same name and score count twice; the loaded one stays once.
        MergeCase{"RepeatsCount",
                  {"", tables({{0, "Ann", 50}})},
                  {"", tables({{0, "Ann", 50}, {0, "Ann", 50}, {0, "Ann", 50}})},
                  {"", tables({{0, "Ann", 50}})},
                  {"", tables({{0, "Ann", 50}, {0, "Ann", 50}, {0, "Ann", 50}})}},
        // Equal scores: this run's newer one stays in front of its older one, and both in front of the
        // disk's.
        MergeCase{"EqualScoresKeepTheirOrder",
                  {"", kNone},
                  {"", tables({{0, "Old", 10}, {0, "New", 10}})},
                  {"", tables({{0, "Disk", 10}})},
                  {"", tables({{0, "Disk", 10}, {0, "Old", 10}, {0, "New", 10}})}},
        // A full table on disk: this run's score below all ten changes nothing there.
        MergeCase{"BelowAFullTableOnDisk",
                  {"", kNone},
                  {"", tables({{0, "Bo", 5}})},
                  {"", tables({{0, "a", 90},
                               {0, "b", 90},
                               {0, "c", 90},
                               {0, "d", 90},
                               {0, "e", 90},
                               {0, "f", 90},
                               {0, "g", 90},
                               {0, "h", 90},
                               {0, "i", 90},
                               {0, "j", 90}})},
                  {"", tables({{0, "a", 90},
                               {0, "b", 90},
                               {0, "c", 90},
                               {0, "d", 90},
                               {0, "e", 90},
                               {0, "f", 90},
                               {0, "g", 90},
                               {0, "h", 90},
                               {0, "i", 90},
                               {0, "j", 90}})}},
        // Entries this run saw fall out of its own table are not taken from the disk's for that.
        MergeCase{"OwnPushedOutEntriesAreNotRemoved",
                  {"", tables({{0, "a", 1},
                               {0, "b", 2},
                               {0, "c", 3},
                               {0, "d", 4},
                               {0, "e", 5},
                               {0, "f", 6},
                               {0, "g", 7},
                               {0, "h", 8},
                               {0, "i", 9},
                               {0, "j", 10}})},
                  {"", tables({{0, "b", 2},
                               {0, "c", 3},
                               {0, "d", 4},
                               {0, "e", 5},
                               {0, "f", 6},
                               {0, "g", 7},
                               {0, "h", 8},
                               {0, "i", 9},
                               {0, "j", 10},
                               {0, "New", 20}})},
                  {"", tables({{0, "a", 1},
                               {0, "b", 2},
                               {0, "c", 3},
                               {0, "d", 4},
                               {0, "e", 5},
                               {0, "f", 6},
                               {0, "g", 7},
                               {0, "h", 8},
                               {0, "i", 9},
                               {0, "j", 10}})},
                  {"", tables({{0, "b", 2},
                               {0, "c", 3},
                               {0, "d", 4},
                               {0, "e", 5},
                               {0, "f", 6},
                               {0, "g", 7},
                               {0, "h", 8},
                               {0, "i", 9},
                               {0, "j", 10},
                               {0, "New", 20}})}},
        // New names go in front, newest first; a name the disk holds already keeps its place there.
        MergeCase{"NewNamesInFrontNewestFirst",
                  {"Ann|", kNone},
                  {"Dee|Cy|Ann|", kNone},
                  {"Eve|Cy|Ann|", kNone},
                  {"Dee|Eve|Cy|Ann|", kNone}},
        MergeCase{"NamesOnlyThisRunRemovedStayOnDisk",
                  {"a|b|c|d|e|", kNone},
                  {"f|a|b|c|d|", kNone},
                  {"a|b|c|d|e|", kNone},
                  {"f|a|b|c|d|", kNone}},
        // The disk's file was set aside as damaged meanwhile: this run's changes make the new file.
        MergeCase{"DiskEmptiedMeanwhile",
                  {"Ann|", tables({{0, "Ann", 50}})},
                  {"Bo|Ann|", tables({{0, "Ann", 50}, {0, "Bo", 70}})},
                  {"", ""},
                  {"Bo|", tables({{0, "Bo", 70}})}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedNames, AreCutToTheLongestNameTheFieldTakes) {
    const std::string thirty(30, 'x');
    flow::NameMemory names;
    std::string vNS = thirty + "y|" + std::string(16 * 1024, 'z') + "|ok|";
    names.StrGet(vNS);
    ASSERT_EQ(names.CNT, 3);
    EXPECT_EQ(names.N[0], thirty);
    EXPECT_EQ(names.N[1], std::string(30, 'z'));
    EXPECT_EQ(names.N[2], "ok");

    ScoreTables scores;
    // Thirty characters, not bytes: "é" takes two bytes of UTF-8.
    const std::string accented = std::string(29, 'x') + "\xC3\xA9";
    scores.StrGet(accented + "\xC3\xA9|7|" + std::string(1000, 'n') + "|8|");
    EXPECT_EQ(scores.N[0], accented);
    EXPECT_EQ(scores.S[0], 7);
    EXPECT_EQ(scores.N[1], std::string(30, 'n'));
    EXPECT_EQ(scores.S[1], 8);
}

TEST(ScoreTableNumbers, OutsideTheVariantsAndLevelsNameNoTable) {
    EXPECT_EQ(ScoreTables::tableNumber(1, 1), 0);
    EXPECT_EQ(ScoreTables::tableNumber(3, 3), 8);
    for (auto [variant, level] : {std::pair{7, 1}, {1, 99999}, {0, 1}, {1, 0}, {-5, 2}, {2, 4}}) {
        const int table = ScoreTables::tableNumber(variant, level);
        EXPECT_FALSE(ScoreTables::validTable(table)) << variant << " " << level;
        ScoreTables scores;
        EXPECT_FALSE(scores.Add("x", 1, table));
        EXPECT_EQ(scores.tenth(table), 0);
    }
}

} // namespace
