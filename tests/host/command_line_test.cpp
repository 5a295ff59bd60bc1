// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: --help and --version answer and end the program, nothing starts the game, and
// anything else is refused with one line and status 2.
#include "host/command_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvel::host {
namespace {

TEST(CommandLine, NoArgumentsStartTheGame) {
    // An empty argument list is the normal start.
    EXPECT_TRUE(readCommandLine({}).runGame);
}

TEST(CommandLine, HelpAndVersionPrintAndSucceed) {
    const CommandLineAnswer help = readCommandLine({"--help"});
    EXPECT_FALSE(help.runGame);
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 checks that the text begins with the usage line.
    EXPECT_EQ(help.text.rfind("Usage: tarvel", 0), 0u) << help.text;
    EXPECT_NE(help.text.find("--version"), std::string::npos);

    const CommandLineAnswer version = readCommandLine({"--version"});
    EXPECT_FALSE(version.runGame);
    EXPECT_EQ(version.status, 0);
    // The version text is "tarvel ", then TARVEL_VERSION, then one newline.
    EXPECT_EQ(version.text, std::string("tarvel ") + TARVEL_VERSION + "\n");
}

TEST(CommandLine, AnythingElseIsRefusedInOneLineNamingTheWord) {
    struct Case {
        std::vector<std::string> arguments;
        std::string named;
    };
    // Valid words in the wrong company are refused too: after --help or --version, the next word
    // is the one named. Newline and escape come back as '?', so the refusal stays one line.
    const Case cases[] = {
        {{"-h"}, "'-h'"},
        {{"--HELP"}, "'--HELP'"},
        {{"game.sav"}, "'game.sav'"},
        {{""}, "''"},
        {{"--help", "--version"}, "'--version'"},
        {{"--version", "x"}, "'x'"},
        {{"two\nlines\x1b[2J"}, "'two?lines?[2J'"},
    };
    for (const Case& c : cases) {
        const CommandLineAnswer answer = readCommandLine(c.arguments);
        // Each failure in a round is shown with that round's answer text.
        SCOPED_TRACE(answer.text);
        EXPECT_FALSE(answer.runGame);
        EXPECT_EQ(answer.status, 2);
        EXPECT_NE(answer.text.find(c.named), std::string::npos);
        // Exactly one newline, and it is the last character, whatever the argument held.
        EXPECT_EQ(std::count(answer.text.begin(), answer.text.end(), '\n'), 1);
        EXPECT_EQ(answer.text.back(), '\n');
    }
}

} // namespace
} // namespace tarvel::host
