// SPDX-License-Identifier: GPL-3.0-or-later
// The service over HTTP, on a real SQLite file: what a publish is answered with for every kind of message,
// the tables' pages and JSON, escaping of names, the rate limit, and a database that fails under it.
#include "tests/server/databases.hpp"
#include "tests/server/played_games.hpp"
#include "tests/server/running_service.hpp"

#include "rules/score_message.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

namespace {

using scores::testing::Databases;
using scores::testing::RunningService;

std::string message(const std::u32string& text) {
    return rules::score::encode(text);
}

// Without a record there is no r parameter at all, while an empty string gives "&r="; the refusal
// cases send both.
std::string publishAddress(const std::string& e, const std::optional<std::string>& record = std::nullopt) {
    std::string address = std::string(rules::score::kPublishPath) + "?e=" + e;
    if (record) address += "&r=" + *record;
    return address;
}

// The record hash is what the store keys on, so tests give each entry its own hash; the timestamp
// and record text are the same for all.
scores::Entry entry(const std::string& hash, int table, const rules::Score& score, const std::string& name,
                    std::optional<std::string> day = std::nullopt) {
    scores::Entry e;
    e.recordHash = hash;
    e.table = table;
    e.score = score;
    e.name = name;
    e.published = "2026-12-17 10:00:00";
    e.day = std::move(day);
    e.record = "r";
    return e;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each test gets its own Databases, so every fresh database it asks for is new and empty.
class ServiceTest : public ::testing::Test {
protected:
    Databases databases_;
};

TEST_F(ServiceTest, RefusesEveryFaultyPublishWithItsOwnStatusAndWords) {
    RunningService service(databases_.fresh(scores::testing::kSqlite));
    // A well-formed message of five tab-separated fields: score, table, name, and the two fields
    // the service expects.
    const std::string good = message(U"500\t1\tAnn\tkro\texe");
    std::string changedChecksum = good;
    // Flipping the first digit between '0' and '1' makes sure it differs whatever it was. The
    // digit groups still decode, and only the checksum case can fire.
    changedChecksum[0] = changedChecksum[0] == '0' ? '1' : '0';
    struct Case {
        const char* what;
        std::string target;
        int status;
        const char* words;
    };
    // Each case breaks exactly one rule. "12a456" has a letter. Dropping one digit leaves a length
    // that is not a multiple of three. 600 zeros make 200 groups. "999000" holds the group 999.
    // "1" with 58 zeros is 59 digits. The score beyond any board is one above the digits the JSON
    // shows for rules::largestScore(). Tables 0 and 10 lie outside 1 to 9, and the name has 31
    // letters. A missing or empty record gets 422, but an oversized record is refused earlier with
    // 400.
    const Case cases[] = {
        {"no message", std::string(rules::score::kPublishPath), 400, "carries no score message"},
        {"letters", publishAddress("12a456"), 400, "not groups of three decimal digits"},
        {"a digit short", publishAddress(good.substr(1)), 400, "not groups of three decimal digits"},
        {"too long", publishAddress(std::string(3 * 200, '0')), 400, "longer than any the game sends"},
        {"a group above 255", publishAddress("999000"), 400, "a group no character gives"},
        {"a changed checksum", publishAddress(changedChecksum), 400, "checksums do not agree"},
        {"four fields", publishAddress(message(U"500\t1\tAnn\tkro")), 400, "five fields"},
        {"six fields", publishAddress(message(U"500\t1\tAnn\tkro\texe\tx")), 400, "five fields"},
        {"a score with a sign", publishAddress(message(U"-5\t1\tAnn\tkro\texe")), 400, "score"},
        {"a score too long", publishAddress(message(U"1" + std::u32string(58, U'0') + U"\t1\tAnn\tkro\texe")),
         400, "score"},
        {"a score beyond any board",
         publishAddress(
             message(U"5990034333048104034710599431698683465771585425126170354661\t1\tAnn\tkro\texe")),
         400, "score"},
        {"a leading zero", publishAddress(message(U"0500\t1\tAnn\tkro\texe")), 400, "score"},
        {"table 0", publishAddress(message(U"500\t0\tAnn\tkro\texe")), 400, "table number"},
        {"table 10", publishAddress(message(U"500\t10\tAnn\tkro\texe")), 400, "table number"},
        {"no name", publishAddress(message(U"500\t1\t\tkro\texe")), 400, "name"},
        {"a name too long", publishAddress(message(U"500\t1\t" + std::u32string(31, U'a') + U"\tkro\texe")),
         400, "name"},
        {"a control character", publishAddress(message(U"500\t1\tA\x01n\tkro\texe")), 400, "name"},
        {"another game", publishAddress(message(U"500\t1\tAnn\tabc\texe")), 400, "not from this game"},
        {"another edition", publishAddress(message(U"500\t1\tAnn\tkro\tweb")), 400, "edition"},
        {"no record", publishAddress(good), 422, "without the record of its game"},
        {"an empty record", publishAddress(good, ""), 422, "without the record of its game"},
        {"a record too long", publishAddress(good, std::string(scores::kLongestRecord + 1, 'A')), 400,
         "longer than any game"},
        {"a record that is not one", publishAddress(good, "garbage"), 422, "does not prove the score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunningService::Answer answer = service.get(c.target);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_TRUE(contains(answer.body, c.words)) << answer.body;
        // Refusals are HTML pages for the player, never plain text.
        EXPECT_TRUE(contains(answer.type, "text/html"));
    }
    // Nothing refused was kept.
    for (int t = 1; t <= 9; ++t)
        EXPECT_TRUE(service.store().best(t, std::nullopt, 10).empty());
}

// The hostile name holds all five characters HTML escaping covers. The second name is multi-byte
// UTF-8 outside Latin-1, and the third is a daily entry on table 4.
TEST_F(ServiceTest, EscapesEveryNameOnThePagesAndKeepsItInTheJson) {
    RunningService service(databases_.fresh(scores::testing::kSqlite));
    const std::string hostile = "<script>alert('x')</script> & \"quoted\"";
    const std::string beyondLatin1 = "Łukasz 김 😀";
    service.store().add(entry("a", 1, 900, hostile));
    service.store().add(entry("b", 1, 800, beyondLatin1));
    service.store().add(entry("c", 4, 700, "Daily <one>", "2026-12-17"));

    for (const char* page : {"/", "/games.html?r=tq&c=b"}) {
        SCOPED_TRACE(page);
        const RunningService::Answer answer = service.get(page);
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(answer.type, "text/html; charset=utf-8");
        EXPECT_FALSE(contains(answer.body, "<script>"));
        EXPECT_FALSE(contains(answer.body, "<one>"));
        EXPECT_TRUE(contains(answer.body,
                             "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;quoted&quot;"));
        // Characters beyond Latin-1 pass through unescaped, which works only because the page
        // declares utf-8.
        EXPECT_TRUE(contains(answer.body, beyondLatin1));
        EXPECT_TRUE(contains(answer.body, "Daily &lt;one&gt;"));
        EXPECT_TRUE(contains(answer.body, "Daily deal of 2026-12-17"));
        EXPECT_TRUE(contains(answer.body, "CHECKERS (MASTER)"));
        EXPECT_TRUE(contains(answer.body, "width=device-width"));
    }

    // The JSON keeps names exactly as stored; only HTML escapes them. world lists all nine tables,
    // with table n at index n-1 and rows best first, so 900 comes before 800.
    const nlohmann::json tables = nlohmann::json::parse(service.get("/api/tables").body);
    EXPECT_EQ(tables["world"][0]["rows"][0]["name"], hostile);
    EXPECT_EQ(tables["world"][0]["rows"][1]["name"], beyondLatin1);
    EXPECT_EQ(tables["world"][0]["rows"][1]["score"], 800);
    EXPECT_EQ(tables["world"].size(), 9u);
    // The daily section follows the service clock, which RunningService sets to 2026-12-17
    // 12:00:00 by default.
    EXPECT_EQ(tables["daily"]["day"], "2026-12-17");
    EXPECT_EQ(tables["daily"]["tables"][3]["rows"][0]["name"], "Daily <one>");

    const nlohmann::json daily = nlohmann::json::parse(service.get("/api/daily/2026-12-17").body);
    EXPECT_EQ(daily["tables"][3]["rows"][0]["score"], 700);
    EXPECT_TRUE(
        nlohmann::json::parse(service.get("/api/daily/2026-12-16").body)["tables"][3]["rows"].empty());
    // The three bad days are month 13, a word that is not a date, and a three-digit day; all are
    // refused with 400 rather than treated as empty days.
    for (const char* bad : {"/api/daily/2026-13-01", "/api/daily/yesterday", "/api/daily/2026-12-170"})
        EXPECT_EQ(service.get(bad).status, 400) << bad;
    EXPECT_EQ(service.get("/nothing-here").status, 404);
}

TEST_F(ServiceTest, LogsOneLinePerRequestWithoutNamesOrMessages) {
    RunningService service(databases_.fresh(scores::testing::kSqlite));
    const std::string e = message(U"500\t1\tSecretName\tkro\texe");
    service.get(publishAddress(e, "SomeRecord"));
    service.get("/");
    // A request's log line is written after its answer goes out, so log(2) waits for both lines
    // instead of reading too early.
    const std::vector<std::string> log = service.log(2);
    ASSERT_EQ(log.size(), 2u);
    // The publish is answered 422 because "SomeRecord" does not prove the score. The line keeps
    // method, path and status, but not the query that carries the name, message and record.
    EXPECT_TRUE(contains(log[0], "GET /cgi-bin/gameres.pl 422"));
    EXPECT_TRUE(contains(log[1], "GET / 200"));
    for (const std::string& line : log) {
        EXPECT_FALSE(contains(line, "SecretName"));
        EXPECT_FALSE(contains(line, e));
        EXPECT_FALSE(contains(line, "SomeRecord"));
    }
}

TEST_F(ServiceTest, SlowsDownOneAddressThatPublishesTooOften) {
    scores::ServiceSettings settings;
    settings.publishesPerMinute = 1;
    settings.burst = 3;
    RunningService service(databases_.fresh(scores::testing::kSqlite), settings);
    const std::string target = publishAddress(message(U"500\t1\tAnn\tkro\texe"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(service.get(target).status, 422) << i;
    const RunningService::Answer refused = service.get(target);
    EXPECT_EQ(refused.status, 429);
    EXPECT_TRUE(contains(refused.body, "Wait a minute"));
    // The pages are not limited.
    EXPECT_EQ(service.get("/").status, 200);
}

// Both deals are played on variant 1, level 1, so both land on the same table; seeds 42 and 7 give
// different records.
TEST_F(ServiceTest, KeepsAReplayedGameOnceAndGivesItsPlace) {
    RunningService service(databases_.fresh(scores::testing::kSqlite));
    const scores::testing::PlayedGame game = scores::testing::playToTheEnd(42, 1, 1);
    const scores::testing::PlayedGame better = scores::testing::playToTheEnd(7, 1, 1);
    ASSERT_GT(game.score, 0);

    const auto first = service.get(
        publishAddress(scores::testing::encodedMessage(game.score, game.table, U"Zoë <&>"), game.recordText));
    EXPECT_EQ(first.status, 200);
    EXPECT_TRUE(contains(first.body, "Score accepted")) << first.body;
    // The name is escaped in the acceptance page as well.
    EXPECT_TRUE(contains(first.body, "Zoë &lt;&amp;&gt;"));
    EXPECT_TRUE(contains(first.body, "1st place"));

    // The same game again, under the same or another name: answered as accepted, kept once.
    for (const char32_t* name : {U"Zoë <&>", U"Somebody else"}) {
        const auto again = service.get(
            publishAddress(scores::testing::encodedMessage(game.score, game.table, name), game.recordText));
        EXPECT_EQ(again.status, 200);
        EXPECT_TRUE(contains(again.body, "already in the world table")) << again.body;
    }
    EXPECT_EQ(service.store().best(game.table, std::nullopt, 10).size(), 1u);

    const auto second = service.get(publishAddress(
        scores::testing::encodedMessage(better.score, better.table, U"Ann"), better.recordText));
    EXPECT_EQ(second.status, 200);
    const std::vector<scores::Standing> table = service.store().best(game.table, std::nullopt, 10);
    ASSERT_EQ(table.size(), 2u);
    // Whichever of the two games scored more comes first. Its timestamp is the service clock's,
    // not the fixed one entry() uses.
    EXPECT_EQ(table[0].score, std::max(game.score, better.score));
    EXPECT_EQ(table[0].published, "2026-12-17 12:00:00");
}

// Scores past 64 bits, on both databases: accepted, placed and listed by their value, every digit on the page
// and in the JSON. No deal played here reaches them, so the replay is one that proves any record.
class LongScoresTest : public ::testing::TestWithParam<std::string> {
protected:
    Databases databases_;
};

TEST_P(LongScoresTest, AreAcceptedAndOrderedPastSixtyFourBits) {
    const std::string database = databases_.fresh(GetParam());
    // fresh returns an empty string when PostgreSQL cannot run here, so that instance is skipped
    // rather than failed.
    if (database.empty()) GTEST_SKIP() << "PostgreSQL 15 is not installed (scripts/install-deps installs it)";
    // This replayer accepts any record and uses its text as identity, so "one" to "four" become
    // four distinct entries whatever their claimed score.
    const scores::Replayer provesAny = [](std::string_view record, int, const rules::Score&) {
        scores::Replay replay;
        replay.verified = true;
        replay.identity = std::string(record);
        return replay;
    };
    RunningService service(
        database, RunningService::unlimited(), [] { return std::string("2026-12-17 12:00:00"); }, provesAny);
    const rules::Score twoTo64 = rules::Score(1) << 64;
    const struct {
        rules::Score score;
        const char* record;
        const char* place;
    } published[] = {{twoTo64 - 1, "one", "1st place"},
                     {twoTo64, "two", "1st place"},
                     {rules::largestScore(), "three", "1st place"},
                     {rules::Score("12345678901234567890"), "four", "4th place"}};
    for (const auto& p : published) {
        SCOPED_TRACE(rules::scoreText(p.score));
        const auto answer = service.get(
            publishAddress(scores::testing::encodedMessage(p.score, 1, U"Ann"), std::string(p.record)));
        EXPECT_EQ(answer.status, 200);
        EXPECT_TRUE(contains(answer.body, "your " + rules::scoreText(p.score) + " points")) << answer.body;
        EXPECT_TRUE(contains(answer.body, p.place)) << answer.body;
    }
    const nlohmann::json rows = nlohmann::json::parse(service.get("/api/tables").body)["world"][0]["rows"];
    ASSERT_EQ(rows.size(), 4u);
    // In the JSON, a score that fits in 64 unsigned bits appears both as a number and as digits.
    // Anything larger has a null score and only its digits, so clients never get a rounded number.
    EXPECT_TRUE(rows[0]["score"].is_null()) << "beyond 64 bits: the digits alone";
    EXPECT_EQ(rows[0]["digits"], "5990034333048104034710599431698683465771585425126170354660");
    EXPECT_TRUE(rows[1]["score"].is_null());
    EXPECT_EQ(rows[1]["digits"], "18446744073709551616");
    EXPECT_EQ(rows[2]["score"], 18446744073709551615ull);
    EXPECT_EQ(rows[2]["digits"], "18446744073709551615");
    EXPECT_EQ(rows[3]["score"], 12345678901234567890ull);
    EXPECT_EQ(rows[3]["digits"], "12345678901234567890");
    EXPECT_TRUE(
        contains(service.get("/").body, "5990034333048104034710599431698683465771585425126170354660"));
}

// The name generator turns each engine string into the instance name, so the two runs read as
// "sqlite" and "postgresql".
INSTANTIATE_TEST_SUITE_P(Engines, LongScoresTest,
                         ::testing::Values(std::string(scores::testing::kSqlite),
                                           std::string(scores::testing::kPostgres)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(ServiceTest, RefusesARecordThatDoesNotProveTheScore) {
    RunningService service(databases_.fresh(scores::testing::kSqlite));
    const scores::testing::PlayedGame game = scores::testing::playToTheEnd(42, 2, 1);
    // The three faulty records differ from a game played to its end by one change each. The first
    // drops the last step, the second claims a daily date on a deal not dealt for that day, and
    // the cut record drops its second half.
    rules::Record unfinished = game.record;
    unfinished.steps.pop_back();
    rules::Record falseDaily = game.record;
    falseDaily.dailyDate = 20261217;
    struct Case {
        const char* what;
        rules::Score score;
        int table;
        std::string record;
        const char* words;
    };
    // An empty expected phrase always matches, since find("") returns 0. Those cases check only
    // the common "does not prove the score".
    const Case cases[] = {
        {"a higher score", game.score + 1, game.table, game.recordText, "scores"},
        {"another table", game.score, game.table + 1, game.recordText, "table"},
        {"a game not played to its end", game.record.score1, game.table, rules::recordText(unfinished), ""},
        {"a daily date on another deal", game.score, game.table, rules::recordText(falseDaily),
         "not that day"},
        {"a cut record", game.score, game.table, game.recordText.substr(0, game.recordText.size() / 2), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer =
            service.get(publishAddress(scores::testing::encodedMessage(c.score, c.table, U"Ann"), c.record));
        EXPECT_EQ(answer.status, 422);
        EXPECT_TRUE(contains(answer.body, "does not prove the score"));
        EXPECT_TRUE(contains(answer.body, c.words)) << answer.body;
    }
    // A failed proof must leave every table empty.
    for (int t = 1; t <= 9; ++t)
        EXPECT_TRUE(service.store().best(t, std::nullopt, 10).empty());
}

TEST_F(ServiceTest, PutsADailyDealInItsDaysTable) {
    RunningService service(databases_.fresh(scores::testing::kSqlite));
    const rules::Date day{2026, 12, 17};
    // The seed comes from dailySeed for that day, variant 3 and level 2, and the record carries
    // the same day. The service clock also reads 2026-12-17, so the publish counts for that day's
    // table.
    const scores::testing::PlayedGame game =
        scores::testing::playToTheEnd(rules::dailySeed(day, 3, 2), 3, 2, day.number());
    // The page read before the publish is not the one shown after it.
    EXPECT_FALSE(contains(service.get("/").body, ">Daily<"));
    const auto answer = service.get(
        publishAddress(scores::testing::encodedMessage(game.score, game.table, U"Daily"), game.recordText));
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(contains(answer.body, "In the daily deal of 2026-12-17: 1st place")) << answer.body;
    const nlohmann::json daily = nlohmann::json::parse(service.get("/api/daily/2026-12-17").body);
    // Table numbers start at 1 and array indexes at 0, hence game.table - 1.
    EXPECT_EQ(daily["tables"][game.table - 1]["rows"][0]["name"], "Daily");
    EXPECT_TRUE(contains(service.get("/").body, ">Daily<"));
}

// Two services on one database (or pages read from a replica): each one's pages come to show what the other
// kept, although neither hears of the other's publishes.
TEST_F(ServiceTest, ShowsWhatAnotherServiceOnTheSameDatabaseKept) {
    const std::string database = databases_.fresh(scores::testing::kSqlite);
    // Both services open the same SQLite file, each through its own Store.
    RunningService one(database), other(database);
    EXPECT_FALSE(contains(other.get("/").body, "Elsewhere"));
    const scores::testing::PlayedGame game = scores::testing::playToTheEnd(42, 1, 1);
    ASSERT_EQ(one.get(publishAddress(scores::testing::encodedMessage(game.score, game.table, U"Elsewhere"),
                                     game.recordText))
                  .status,
              200);
    // The other service's page can still show what it had before the publish, so the test polls,
    // yielding between tries. The loop ends only when the name appears.
    while (!contains(other.get("/").body, "Elsewhere"))
        std::this_thread::yield();
}

// A second service started on a port the first one answers on is refused the port, rather than sharing it.
TEST_F(ServiceTest, DoesNotShareItsPortWithAnotherService) {
    const std::string database = databases_.fresh(scores::testing::kSqlite);
    RunningService first(database);
    // A second Store with one connection on the same file. The Service built on it is never run,
    // only bound.
    scores::Store store(scores::connectionsTo(database), scores::ConnectionFactory(), 1);
    scores::Service second(store, scores::replayRecord, RunningService::unlimited(),
                           [](const std::string&) {});
    // bind returns -1 when the port is taken. The first service must still answer afterwards.
    EXPECT_EQ(second.bind("127.0.0.1", first.port()), -1);
    EXPECT_EQ(first.get("/").status, 200);
}

// The database file cannot be written (here: opened read-only, as a file whose rights were taken away is):
// the player gets a page that says so, the log a line, and the service goes on answering.
TEST_F(ServiceTest, AnswersADatabaseThatCannotBeWrittenWithA503PageAndALogLine) {
    // A Store is opened and closed first so that the schema exists, because a read-only open
    // cannot create it.
    const std::string database = databases_.fresh(scores::testing::kSqlite);
    { scores::Store made(scores::connectionsTo(database), scores::ConnectionFactory(), 1); }
    // The path is stripped of its "sqlite:" prefix and put back as an SQLite URI filename with
    // mode=ro. Reads still work on it; writes fail.
    const std::string path = database.substr(std::string("sqlite:").size());
    RunningService service("sqlite:file:" + path + "?mode=ro");
    const scores::testing::PlayedGame game = scores::testing::playToTheEnd(42, 1, 1);
    const auto answer = service.get(
        publishAddress(scores::testing::encodedMessage(game.score, game.table, U"Ann"), game.recordText));
    EXPECT_EQ(answer.status, 503);
    EXPECT_TRUE(contains(answer.body, "cannot reach its database")) << answer.body;
    // log(1) waits for the publish's line. That line holds the 503 status and a "database:" part
    // telling what failed.
    const std::vector<std::string> log = service.log(1);
    EXPECT_TRUE(contains(log.back(), "GET /cgi-bin/gameres.pl 503"));
    EXPECT_TRUE(contains(log.back(), "database:"));
    // Pages only read, so they still get 200 on the read-only file.
    EXPECT_EQ(service.get("/").status, 200);
}

} // namespace
