// SPDX-License-Identifier: GPL-3.0-or-later
// tarvel-scores' command line: what it takes, and a clear word and status 2 for what it does not.
#include "server/options.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Options, ReadsWhatItIsGiven) {
    const auto parsed = scores::parseCommandLine({"--listen", "0.0.0.0:9000", "--db", "postgresql:///scores",
                                                  "--db-read", "postgresql://replica/scores", "--rate", "0",
                                                  "--behind-proxy", "--threads", "4"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->host, "0.0.0.0");
    EXPECT_EQ(parsed.options->port, 9000);
    EXPECT_EQ(parsed.options->database, "postgresql:///scores");
    EXPECT_EQ(parsed.options->readDatabase, "postgresql://replica/scores");
    EXPECT_EQ(parsed.options->publishesPerMinute, 0);
    EXPECT_TRUE(parsed.options->behindProxy);
    EXPECT_EQ(parsed.options->threads, 4);

    const auto defaults = scores::parseCommandLine({"--db", "sqlite:/tmp/s.db"});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->host, "127.0.0.1");
    EXPECT_EQ(defaults.options->port, 8470);
    // In "[::1]:8470" the brackets only keep the address's own colons apart from the port's, so
    // the host is stored without them as "::1".
    EXPECT_EQ(scores::parseCommandLine({"--listen", "[::1]:8470", "--db", "sqlite:x"}).options->host, "::1");
}

// Neither word needs --db. Each gives no options, exit code 0, and a message that names the
// program.
TEST(Options, AnswersHelpAndVersionOnStandardOutput) {
    for (const char* word : {"--help", "--version"}) {
        const auto parsed = scores::parseCommandLine({word});
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitCode, 0);
        EXPECT_NE(parsed.message.find("tarvel-scores"), std::string::npos);
    }
}

TEST(Options, RefusesWhatItCannotTakeWithStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        const char* words;
    };
    // Each refusal comes from a different check. "8470" has no host. Port 0 and port 99999 are out
    // of range, and "80x" has trailing letters. "sqlite:" has an empty path. --db-read is only
    // taken after a PostgreSQL --db. A negative rate, zero threads and an unknown flag are refused
    // too.
    const Case cases[] = {
        {{}, "--db is required"},
        {{"--db"}, "--db needs"},
        {{"--db", "mysql://x"}, "--db needs"},
        {{"--db", "sqlite:"}, "--db needs"},
        {{"--db", "sqlite:x", "--listen", "8470"}, "--listen needs"},
        {{"--db", "sqlite:x", "--listen", "host:0"}, "--listen needs"},
        {{"--db", "sqlite:x", "--listen", "host:99999"}, "--listen needs"},
        {{"--db", "sqlite:x", "--listen", "host:80x"}, "--listen needs"},
        {{"--db", "sqlite:x", "--db-read", "postgresql:///r"}, "first database to be PostgreSQL"},
        {{"--db", "postgresql:///x", "--db-read", "sqlite:y"}, "--db-read needs"},
        {{"--db", "sqlite:x", "--rate", "-1"}, "--rate needs"},
        {{"--db", "sqlite:x", "--threads", "0"}, "--threads needs"},
        {{"--db", "sqlite:x", "--verbose"}, "unknown argument '--verbose'"},
    };
    for (const Case& c : cases) {
        const auto parsed = scores::parseCommandLine(c.arguments);
        // All cases run in one loop, so the trace names the failing case's expected words in any
        // failure message.
        SCOPED_TRACE(c.words);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitCode, 2);
        // The whole message is printed on failure, so a reworded error shows what it now says.
        EXPECT_NE(parsed.message.find(c.words), std::string::npos) << parsed.message;
    }
}

} // namespace
