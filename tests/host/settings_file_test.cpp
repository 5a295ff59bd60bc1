// SPDX-License-Identifier: GPL-3.0-or-later
// The window size in "tq.ini": what a text or a file reads as, and what saving leaves in the file.
#include "host/settings_file.hpp"

#include "host/file_error.hpp"
#include "host/game_choices.hpp"
#include "host/web_sites.hpp"
#include "temporary_folder.hpp"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace tarvel::host {

// Googletest finds this overload through the namespace of WindowSize, so a failed comparison shows
// "800 x 600" instead of the struct's raw bytes.
void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

namespace {

using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// A text to parse and the size that readWindowSize should find in it; the name labels the case.
struct ReadCase {
    const char* name;
    // A view is enough because every case points at a string literal, which lives as long as the
    // program.
    std::string_view text;
    WindowSize expected;
};

// Names the case in test names and failure messages.
void PrintTo(const ReadCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ReadWindowSize : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadWindowSize, ReadsEachKeyOrItsDefault) {
    EXPECT_EQ(readWindowSize(GetParam().text), GetParam().expected);
}

// Each key falls back to its own default, 640 or 480 (NotANumber keeps height 600 while width
// returns to 640). Hex in the 0x and $ forms reads 0x400 as 1024, section and key names match in
// any letter case, single and double quotes are stripped, and 0 and -5 are kept unclamped.
// 4294967296, which is 2^32, gives the default width.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWindowSize,
    ::testing::Values(ReadCase{"EmptyText", "", {640, 480}},
                      ReadCase{"AStep", "[SYSTEM]\nWIDTH=800\nHEIGHT=600\n", {800, 600}},
                      ReadCase{"HexWithZeroX", "[SYSTEM]\nWIDTH=0x400\nHEIGHT=0x300\n", {1024, 768}},
                      ReadCase{"HexWithDollar", "[SYSTEM]\nWIDTH=$400\nHEIGHT=$300\n", {1024, 768}},
                      ReadCase{"NotANumber", "[SYSTEM]\nWIDTH=abc\nHEIGHT=600\n", {640, 600}},
                      ReadCase{"EmptyValues", "[SYSTEM]\nWIDTH=\nHEIGHT=\n", {640, 480}},
                      ReadCase{"OtherLetterCases", "[system]\nWidth=800\nheight=600\n", {800, 600}},
                      ReadCase{"SizeOffTheStepsIsKept", "[SYSTEM]\nWIDTH=700\nHEIGHT=500\n", {700, 500}},
                      ReadCase{"HeightIndependentOfWidth", "[SYSTEM]\nWIDTH=640\nHEIGHT=100\n", {640, 100}},
                      ReadCase{"ZeroAndNegativeKept", "[SYSTEM]\nWIDTH=0\nHEIGHT=-5\n", {0, -5}},
                      ReadCase{"OnlyWidth", "[SYSTEM]\nWIDTH=1024\n", {1024, 480}},
                      ReadCase{"OnlyHeight", "[SYSTEM]\nHEIGHT=768\n", {640, 768}},
                      ReadCase{"KeysOfAnotherSection", "[DISPLAY]\nWIDTH=800\nHEIGHT=600\n", {640, 480}},
                      ReadCase{"QuotedValues", "[SYSTEM]\nWIDTH=\"800\"\nHEIGHT='600'\n", {800, 600}},
                      ReadCase{
                          "BeyondThirtyTwoBits", "[SYSTEM]\nWIDTH=4294967296\nHEIGHT=600\n", {640, 600}}));

TEST(WithWindowSize, CreatesTheSectionInAnEmptyText) {
    EXPECT_EQ(withWindowSize("", {800, 600}), "[SYSTEM]\nWIDTH=800\nHEIGHT=600\n");
}

// The section is found although it is written "[system]", and "Width" keeps its own spelling; its
// old value and the "; smallest" comment are replaced. The missing HEIGHT goes after the section's
// last key and before the blank line. WIDTH under [Keys] belongs to another section and stays 1.
TEST(WithWindowSize, KeepsEverythingElseOfTheText) {
    const std::string_view before = "; Tarvel settings\n"
                                    "[Sound]\n"
                                    "Volume=7\n"
                                    "\n"
                                    "[system]\n"
                                    "Width=512 ; smallest\n"
                                    "Extra=yes\n"
                                    "\n"
                                    "[Keys]\n"
                                    "WIDTH=1\n";
    const std::string_view after = "; Tarvel settings\n"
                                   "[Sound]\n"
                                   "Volume=7\n"
                                   "\n"
                                   "[system]\n"
                                   "Width=1024\n"
                                   "Extra=yes\n"
                                   "HEIGHT=768\n"
                                   "\n"
                                   "[Keys]\n"
                                   "WIDTH=1\n";
    EXPECT_EQ(withWindowSize(before, {1024, 768}), after);
}

TEST(WithWindowSize, WritesDecimalThatReadsBack) {
    // Hex values in the starting text are rewritten as decimal. The int32 extremes round-trip; the
    // minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    for (const WindowSize size :
         {WindowSize{512, 384}, WindowSize{0, -1}, WindowSize{2147483647, -2147483647 - 1}})
        EXPECT_EQ(readWindowSize(withWindowSize("[SYSTEM]\nWIDTH=0x10\nHEIGHT=$10\n", size)), size);
}

// Loading only reads: a missing file gives kDefaultWindowSize and the folder stays empty.
TEST(SettingsFile, MissingFileGivesTheDefaultsAndIsNotCreated) {
    TemporaryFolder folder;
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), kDefaultWindowSize);
    EXPECT_TRUE(folder.names().empty());
}

TEST(SettingsFile, UnreadableFileGivesTheDefaults) {
    TemporaryFolder folder;
    // A directory at the file's path cannot be read as a file, yet loading still returns the
    // defaults instead of throwing.
    std::filesystem::create_directory(folder / "tq.ini");
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), kDefaultWindowSize);
}

TEST(SettingsFile, SavedSizeLoadsBack) {
    TemporaryFolder folder;
    // Saving into an absent file creates just the section, with "\n" line endings.
    saveWindowSize(folder / "tq.ini", {700, 500});
    EXPECT_EQ(readFile(folder / "tq.ini"), "[SYSTEM]\nWIDTH=700\nHEIGHT=500\n");
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), (WindowSize{700, 500}));
}

TEST(SettingsFile, SavingKeepsTheRestOfTheFileAndLeavesNoTemporaryFile) {
    TemporaryFolder folder;
    // The file uses CRLF endings and lists HEIGHT before WIDTH. Saving replaces both values in
    // place and keeps the endings, the key order, the other section and the closing comment. The
    // single name left afterwards shows that any temporary file used for writing is gone.
    writeFile(folder / "tq.ini", "[Other]\r\nkey=value\r\n[SYSTEM]\r\nHEIGHT=384\r\nWIDTH=512\r\n; end\r\n");
    saveWindowSize(folder / "tq.ini", {800, 600});
    EXPECT_EQ(readFile(folder / "tq.ini"),
              "[Other]\r\nkey=value\r\n[SYSTEM]\r\nHEIGHT=600\r\nWIDTH=800\r\n; end\r\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.ini"});
}

TEST(SettingsFile, SavingIntoAMissingFolderNamesTheFileAndTheReason) {
    TemporaryFolder folder;
    const std::filesystem::path path = folder / "missing" / "tq.ini";
    try {
        saveWindowSize(path, {800, 600});
        FAIL() << "saving into a missing folder succeeded";
    } catch (const FileError& error) {
        // The error carries the path it failed on, and its message names that path and the
        // system's text for ENOENT.
        EXPECT_EQ(error.path(), path);
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(std::strerror(ENOENT)), std::string::npos) << error.what();
    }
}

TEST(SettingsFile, SavingOverAFileThatCannotBeReadFailsWithoutTouchingIt) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "tq.ini");
    // Saving reads the old text first, so a directory at the path makes it throw FileError and
    // leaves the directory as it was.
    EXPECT_THROW(saveWindowSize(folder / "tq.ini", {800, 600}), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "tq.ini"));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.ini"});
}

TEST(DisplayOptions, ReadFromTheirOwnSectionOffWhenMissing) {
    // The first value follows SHOWMOVES and the second SYMBOLS, read only under [OPTIONS] in any
    // letter case. 2 and 0x1 read as on, while "yes" reads as off.
    const std::pair<std::string_view, DisplayOptions> cases[] = {
        {"", {false, false}},
        {"[SYSTEM]\nWIDTH=800\nSHOWMOVES=1\n", {false, false}},
        {"[options]\nshowmoves=1\n", {true, false}},
        {"[OPTIONS]\nSYMBOLS=0x1\nSHOWMOVES=0\n", {false, true}},
        {"[OPTIONS]\nSYMBOLS=yes\nSHOWMOVES=2\n", {true, false}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(readDisplayOptions(text), expected) << text;
}

TEST(DisplayOptions, WritingKeepsTheWindowSizeAndEveryOtherLine) {
    const std::string before = "; kept\r\n[SYSTEM]\r\nWIDTH=1024\r\nHEIGHT=768\r\n";
    // With no [OPTIONS] section yet, one is appended after the last line, in the text's own CRLF
    // endings, with SHOWMOVES then SYMBOLS written as 1 or 0.
    const std::string after = withDisplayOptions(before, {true, false});
    EXPECT_EQ(after, before + "[OPTIONS]\r\nSHOWMOVES=1\r\nSYMBOLS=0\r\n");
    EXPECT_EQ(readWindowSize(after), (WindowSize{1024, 768}));
    EXPECT_EQ(readDisplayOptions(withDisplayOptions(after, {false, true})), (DisplayOptions{false, true}));

    TemporaryFolder folder;
    // A file made only by saving display options has no window size, so loading the size gives the
    // defaults.
    saveDisplayOptions(folder / "tq.ini", {true, true});
    EXPECT_EQ(loadDisplayOptions(folder / "tq.ini"), (DisplayOptions{true, true}));
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), kDefaultWindowSize);
}

TEST(GameChoices, ReadFromTheOptionsSectionEachKeyFallingBackOnItsOwn) {
    // Without LEVEL, VARIANT, PLAYERS or SOUND under [OPTIONS], the result is nullopt even when
    // other keys are present. Once any of them is there, each missing or rejected key falls back
    // on its own to 1, 1, 1 and sound on: level 4, variant 0 and PLAYERS=two all give 1, while
    // LEVEL=0x2 reads as 2.
    const std::pair<std::string_view, std::optional<movie::Choices>> cases[] = {
        {"", std::nullopt},
        // A file of an earlier version: the display options and the size, no choices.
        {"[SYSTEM]\nWIDTH=800\nHEIGHT=600\n[OPTIONS]\nSHOWMOVES=1\nFULLSCREEN=0\n", std::nullopt},
        {"[SYSTEM]\nLEVEL=3\n", std::nullopt},
        {"[OPTIONS]\nLEVEL=3\nVARIANT=3\nPLAYERS=2\nSOUND=0\n", movie::Choices{3, 3, 2, false}},
        {"[options]\nvariant=2\n", movie::Choices{1, 2, 1, true}},
        {"[OPTIONS]\nLEVEL=4\nVARIANT=0\nPLAYERS=two\nSOUND=2\n", movie::Choices{1, 1, 1, true}},
        {"[OPTIONS]\nLEVEL=0x2\nSOUND=0\n", movie::Choices{2, 1, 1, false}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(readGameChoices(text), expected) << text;
}

TEST(GameChoices, WritingKeepsTheSizeTheDisplayOptionsAndEveryOtherLine) {
    const std::string before = "; kept\r\n[SYSTEM]\r\nWIDTH=1024\r\nHEIGHT=768\r\n[OPTIONS]\r\nSYMBOLS=1\r\n";
    // The four keys are added at the end of the existing [OPTIONS] section, after SYMBOLS=1, so
    // the size and the display options {false, true} still read back.
    const std::string after = withGameChoices(before, {2, 3, 2, false});
    EXPECT_EQ(after, "; kept\r\n[SYSTEM]\r\nWIDTH=1024\r\nHEIGHT=768\r\n[OPTIONS]\r\nSYMBOLS=1\r\nLEVEL=2\r\n"
                     "VARIANT=3\r\nPLAYERS=2\r\nSOUND=0\r\n");
    EXPECT_EQ(readWindowSize(after), (WindowSize{1024, 768}));
    EXPECT_EQ(readDisplayOptions(after), (DisplayOptions{false, true}));

    TemporaryFolder folder;
    // A missing file gives no choices. Saving the display options and then the choices into one
    // file keeps both and leaves no other file.
    EXPECT_EQ(loadGameChoices(folder / "tq.ini"), std::nullopt);
    saveDisplayOptions(folder / "tq.ini", {true, false});
    saveGameChoices(folder / "tq.ini", {3, 1, 1, true});
    EXPECT_EQ(loadGameChoices(folder / "tq.ini"), (movie::Choices{3, 1, 1, true}));
    EXPECT_EQ(loadDisplayOptions(folder / "tq.ini"), (DisplayOptions{true, false}));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tq.ini"});
}

TEST(GameChoices, TheMoviesTextReadsBackAndNothingElseDoes) {
    for (const movie::Choices& choices : {movie::Choices{}, movie::Choices{3, 2, 2, false}})
        EXPECT_EQ(movie::readChoices(movie::choicesText(choices)), choices);
    // readChoices takes exactly four numbers separated by single spaces, with no space before or
    // after. It rejects three or five fields, a letter, a minus sign, and the out-of-range level
    // 4, players 3 and sound 2.
    for (const std::string_view text : {"", "1 1 1", "1 1 1 1 1", "4 1 1 1", "1 1 3 1", "1 1 1 2", "1  1 1 1",
                                        " 1 1 1 1", "1 1 1 1 ", "a 1 1 1", "-1 1 1 1"})
        EXPECT_EQ(movie::readChoices(text), std::nullopt) << text;
}

TEST(WebSites, TheSettingsFileSetsEachSiteOverTheBuildsAndNothingUnusableGetsThrough) {
    const WebSites built{"https://built.example.org", "https://games.example.org"};
    struct Case {
        const char* ini;
        WebSites expected;
    };
    // An absent key keeps the build's site, while a key present but empty turns that site off. A
    // value that is not one http or https address with a host gives "" rather than the build's
    // site. A surrounding tab or quotes are trimmed, but a control character inside the address is
    // rejected.
    const Case cases[] = {
        {"", built},
        {"[SYSTEM]\nWIDTH=640\n", built},
        {"[web]\nscores=http://127.0.0.1:8470\n", {"http://127.0.0.1:8470", built.games}},
        {"[WEB]\nGAMES=\"https://club.example.net/\"\n", {built.scores, "https://club.example.net/"}},
        // Present but empty: the player has switched the build's site off.
        {"[WEB]\nSCORES=\nGAMES=\n", {"", ""}},
        // Not a web page, or more than one address: no site at all rather than the build's.
        {"[WEB]\nSCORES=file:///etc/passwd\n", {"", built.games}},
        {"[WEB]\nSCORES=javascript:alert(1)\n", {"", built.games}},
        {"[WEB]\nSCORES=https://a.example.org --new-window\n", {"", built.games}},
        {"[WEB]\nSCORES=https://a.example.org\t\n", {"https://a.example.org", built.games}},
        {"[WEB]\nSCORES=https://\n", {"", built.games}},
        {"[WEB]\nSCORES=\"https://a.example.org/\x01\"\n", {"", built.games}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        EXPECT_EQ(readWebSites(c.ini, built), c.expected);
    }
    // A default WebSites stands for a build given no sites, and an empty text leaves it empty.
    EXPECT_EQ(readWebSites("", {}), WebSites{}) << "no site is built in unless the build was given one";
}

TEST(WebSites, AFileThatCannotBeReadGivesTheBuildsSites) {
    TemporaryFolder folder;
    const WebSites built{"https://built.example.org", ""};
    // Both a missing file and a directory at the path fall back on the build's sites.
    EXPECT_EQ(loadWebSites(folder / "tq.ini", built), built);
    std::filesystem::create_directory(folder / "tq.ini");
    EXPECT_EQ(loadWebSites(folder / "tq.ini", built), built);
}

} // namespace
} // namespace tarvel::host
