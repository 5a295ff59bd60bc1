// SPDX-License-Identifier: GPL-3.0-or-later
// The name memory and the score tables, and their text forms read back exactly.
#include "movie/flow/name_memory.hpp"
#include "movie/flow/score_tables.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using flow::NameMemory;
using flow::ScoreTables;

std::vector<std::string> held(const NameMemory& names) {
    return {names.N.begin(), names.N.begin() + names.CNT};
}

NameMemory withNames(std::initializer_list<const char*> oldestFirst) {
    NameMemory names;
    for (const char* name : oldestFirst)
        names.Add(name);
    return names;
}

TEST(NameMemory, NewNamesGoInFrontAndTheOldestFallsOut) {
    NameMemory names = withNames({"a", "b", "c", "d", "e"});
    EXPECT_EQ(held(names), (std::vector<std::string>{"e", "d", "c", "b", "a"}));
    names.IND = 2;
    EXPECT_FALSE(names.Add("f"));
    EXPECT_EQ(held(names), (std::vector<std::string>{"f", "e", "d", "c", "b"}));
    EXPECT_EQ(names.IND, 2); // now names the one that stood in front of it
}

TEST(NameMemory, ANameHeldAlreadyKeepsItsPlaceAndBecomesCurrent) {
    NameMemory names = withNames({"a", "b", "c"});
    EXPECT_EQ(names.Add("b"), 1);
    EXPECT_EQ(names.IND, 1);
    EXPECT_EQ(held(names), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_FALSE(names.Add("B")); // names compare with their letter case
    EXPECT_EQ(names.CNT, 4);
}

TEST(NameMemory, EmptyNamesAndSeparatorsNeverEnter) {
    NameMemory names = withNames({"a"});
    EXPECT_FALSE(names.Add(""));
    EXPECT_FALSE(names.Add("|"));
    EXPECT_EQ(names.CNT, 1);
    names.Add("Jo|e");
    EXPECT_EQ(names.Get(0), "Joe");
    std::string text;
    names.StrMake(text);
    EXPECT_EQ(text, "Joe|a|");
}

TEST(NameMemory, StepsWrapRoundAndGetIsLimited) {
    NameMemory names = withNames({"a", "b", "c"}); // c b a
    names.IND = 2;
    EXPECT_EQ(names.Next(), "c");
    EXPECT_EQ(names.Prev(), "a");
    EXPECT_EQ(names.Get(7), "a");
    NameMemory none;
    EXPECT_EQ(none.Get(0), "");
    EXPECT_EQ(none.Next(), "");
    EXPECT_EQ(none.Prev(), "");
    EXPECT_EQ(none.IND, 0);
}

TEST(NameMemory, TextForm) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"", {}},
        {"one|two|", {"one", "two"}},
        {"a|b|c|d|e|f|", {"a", "b", "c", "d", "e"}}, // five at most
        {"a|b", {"a"}},                              // the last name has no "|" behind it
        {"a||b|", {"a"}},                            // an empty name ends the list
        {"|a|", {}},
        // Control characters from a hand-edited file are dropped: a TAB, a line break, DEL, and the C1 set.
        {"a\tb|c\nd|Zo\xC2\x85\x7F\xC3\xAB|", {"ab", "cd", "Zo\xC3\xAB"}},
        {"\x01\x1F|a|", {}}, // nothing left of the first name: it ends the list
        // Malformed text: once the control between them goes, a stray 0xC2 and 0x8A make a C1 control too,
        // so the name read back is the name that is written again.
        {"Al\xC2\x1D\x8A|Bo\xC2\xC2\x80\x80|", {"Al", "Bo"}},
    };
    for (const Case& c : cases) {
        NameMemory names = withNames({"x", "y"});
        std::string vNS = c.text;
        names.StrGet(vNS);
        EXPECT_EQ(held(names), c.names) << c.text;
        EXPECT_EQ(vNS, "");
    }
    NameMemory names = withNames({"Zoë", "A b.c", "x"});
    std::string vNS;
    names.StrMake(vNS);
    EXPECT_EQ(vNS, "x|A b.c|Zoë|");
    NameMemory back;
    back.StrGet(vNS);
    EXPECT_EQ(held(back), held(names));
}

TEST(ScoreTables, NewestOfEqualScoresRanksFirst) {
    ScoreTables tables;
    const int t = ScoreTables::tableNumber(2, 3);
    EXPECT_EQ(t, 5);
    EXPECT_TRUE(tables.Add("a", 100, t));
    EXPECT_TRUE(tables.Add("b", 300, t));
    EXPECT_TRUE(tables.Add("c", 100, t));
    EXPECT_TRUE(tables.Add("d", 0, t));
    EXPECT_EQ(tables.N[50], "b");
    EXPECT_EQ(tables.N[51], "c");
    EXPECT_EQ(tables.N[52], "a");
    EXPECT_EQ(tables.N[53], "d");
    EXPECT_EQ(tables.S[53], 0);
    EXPECT_FALSE(tables.S[54].has_value());
    EXPECT_FALSE(tables.S[40].has_value()); // other tables untouched
}

TEST(ScoreTables, AFullTable) {
    ScoreTables tables;
    for (int i = 0; i < 10; ++i)
        tables.Add("same" + std::to_string(i), 70, 0);
    EXPECT_TRUE(tables.qualifies(70, 0)); // a tie with the tenth qualifies
    EXPECT_FALSE(tables.qualifies(69, 0));
    EXPECT_TRUE(tables.Add("new", 70, 0));
    EXPECT_EQ(tables.N[0], "new");
    EXPECT_EQ(tables.N[9], "same1"); // same0, the oldest of the ten, fell out
    EXPECT_FALSE(tables.Add("low", 69, 0));
    EXPECT_EQ(tables.N[9], "same1");
    ScoreTables empty;
    EXPECT_TRUE(empty.qualifies(0, 4));
    EXPECT_EQ(empty.tenth(4), 0);
}

TEST(ScoreTables, TextFormHoldsNinetyEntriesAndReadsBackExactly) {
    ScoreTables tables;
    tables.Add("Ann", 0, 0);
    tables.Add("Bob|by", 1234567, 0);
    tables.Add("", 55, 8);
    tables.Add("Chain", rules::Score("121576654590569288010"), 7); // 10 x 3^40, beyond 64-bit integers
    std::string vTS;
    tables.StrMake(vTS);
    EXPECT_EQ(std::count(vTS.begin(), vTS.end(), '|'), 180);
    EXPECT_EQ(vTS.substr(0, 18), "Bobby|1234567|Ann|");
    EXPECT_EQ(vTS.substr(18, 3), "0||");

    ScoreTables back;
    back.StrGet(vTS);
    EXPECT_EQ(back.N, tables.N);
    EXPECT_EQ(back.S, tables.S);
    std::string again;
    back.StrMake(again);
    EXPECT_EQ(again, vTS);
}

// Tables saved by a build that held scores in doubles: it wrote each score's double in digits, so a score
// past 2^53 was already rounded there; the digits are taken as written and written back unchanged.
TEST(ScoreTables, TablesOfAnEarlierBuildReadAndWriteBackUnchanged) {
    std::string vTS = "Long|12345678901234567168|Ann|23915150|Cy|0|";
    for (int entry = 3; entry < 70; ++entry)
        vTS += "||";
    vTS += "Chain|121576654590569283584|";
    for (int entry = 71; entry < ScoreTables::kEntries; ++entry)
        vTS += "||";
    ScoreTables tables;
    tables.StrGet(vTS);
    EXPECT_EQ(tables.S[0], rules::Score("12345678901234567168"));
    EXPECT_EQ(tables.S[1], 23915150);
    EXPECT_EQ(tables.S[2], 0);
    EXPECT_EQ(tables.S[70], rules::Score("121576654590569283584"));
    EXPECT_EQ(tables.N[70], "Chain");
    std::string again;
    tables.StrMake(again);
    EXPECT_EQ(again, vTS);
}

TEST(ScoreTables, ReadingShortOrEmptyText) {
    ScoreTables tables;
    tables.Add("keep", 5, 3);
    tables.StrGet("");
    EXPECT_EQ(tables.N[30], "keep"); // no save file: the tables stay
    tables.StrGet("a|1|b|");
    EXPECT_EQ(tables.N[0], "a");
    EXPECT_EQ(tables.S[0], 1);
    EXPECT_EQ(tables.N[1], "b");
    EXPECT_FALSE(tables.S[1].has_value());
    EXPECT_EQ(tables.N[30], "");
    EXPECT_FALSE(tables.S[30].has_value());
}

// Only a field closed by its "|" counts: a text cut short leaves the rest of the entries empty.
TEST(ScoreTables, TextAfterTheLastSeparatorIsNoField) {
    ScoreTables tables;
    tables.StrGet("a|1|b");
    EXPECT_EQ(tables.N[0], "a");
    EXPECT_EQ(tables.S[0], 1);
    EXPECT_EQ(tables.N[1], "");
    EXPECT_FALSE(tables.S[1].has_value());
    tables.StrGet("a|12");
    EXPECT_EQ(tables.N[0], "a");
    EXPECT_FALSE(tables.S[0].has_value());
}

TEST(ScoreTables, ControlCharactersInANameAreDropped) {
    ScoreTables tables;
    tables.StrGet("A\tnn|50|\r\nBo\xC2\x9B|40|");
    EXPECT_EQ(tables.N[0], "Ann");
    EXPECT_EQ(tables.S[0], 50);
    EXPECT_EQ(tables.N[1], "Bo");
    EXPECT_EQ(tables.S[1], 40);
}

TEST(ScoreTables, AScoreIsDigitsOnly) {
    struct Case {
        const char* text;
        std::optional<rules::Score> score;
    };
    const Case cases[] = {
        {"0", 0},
        {"007", 7},
        {"1234567", 1234567},
        {"121576654590569290000", rules::Score("121576654590569290000")}, // beyond 64-bit integers
        {"12345678901234567890", rules::Score("12345678901234567890")},   // beyond 2^53, every digit
        {"5990034333048104034710599431698683465771585425126170354660", rules::largestScore()},
        {"5990034333048104034710599431698683465771585425126170354661", std::nullopt}, // beyond any board
        {"12abc", std::nullopt},
        {"1e3", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5.5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"", std::nullopt},
        {"9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "99999999999999999999999999999999999999999999999999999999",
         std::nullopt}, // beyond any board, and a double
    };
    for (const Case& c : cases) {
        ScoreTables tables;
        tables.StrGet(std::string("x|") + c.text + "|");
        EXPECT_EQ(tables.S[0], c.score) << '"' << c.text << '"';
        EXPECT_EQ(tables.N[0], "x");
    }
}

} // namespace
