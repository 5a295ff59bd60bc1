// SPDX-License-Identifier: GPL-3.0-or-later
// The profile-file rules that "tq.ini" is read and written with: how names match, what a value is, which
// lines a write touches, and which texts are integers.
#include "host/ini_profile.hpp"

#include <gtest/gtest.h>

namespace tarvel::host {
namespace {

struct FindCase {
    const char* name;
    std::string_view text;
    std::optional<std::string> expected; // value of key "Key" in section "Sec"
};

// Names the case in test names and failure messages.
void PrintTo(const FindCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class FindProfileValue : public ::testing::TestWithParam<FindCase> {};

// Each case feeds its text to the lookup for key "Key" in section "Sec". A nullopt expectation
// means the lookup must report the key as absent, not as an empty value, which the "EmptyValue"
// case shows to be a different outcome.
TEST_P(FindProfileValue, FindsTheValueAsWindowsProfileFilesDo) {
    EXPECT_EQ(findProfileValue(GetParam().text, "Sec", "Key"), GetParam().expected);
}

// Only the first section whose name matches in any letter case is searched. So
// "[Sec]\nKey=1\n[SEC]\nKey=2\n" gives "1", and a Key that appears only in a later "[sec]" is not
// found at all. Blanks around names and values are dropped, but blanks inside a quoted value stay,
// as in " v ".
INSTANTIATE_TEST_SUITE_P(
    Cases, FindProfileValue,
    ::testing::Values(FindCase{"EmptyText", "", std::nullopt}, FindCase{"Plain", "[Sec]\nKey=v\n", "v"},
                      FindCase{"NamesInOtherLetterCases", "[sEC]\nkEY=v\n", "v"},
                      FindCase{"BlanksAroundNamesAndValue", "  [ Sec ]  \n\t Key \t=  a b  \n", "a b"},
                      FindCase{"DoubleQuotesRemoved", "[Sec]\nKey=\" v \"\n", " v "},
                      FindCase{"SingleQuotesRemoved", "[Sec]\nKey='v'\n", "v"},
                      FindCase{"UnmatchedQuoteKept", "[Sec]\nKey=\"v\n", "\"v"},
                      FindCase{"EmptyValue", "[Sec]\nKey=\n", ""},
                      FindCase{"OnlyTheFirstEqualsSplits", "[Sec]\nKey=a=b\n", "a=b"},
                      FindCase{"InlineCommentIsPartOfTheValue", "[Sec]\nKey=v ; note\n", "v ; note"},
                      FindCase{"CommentedOutKeyDoesNotCount", "[Sec]\n;Key=v\n", std::nullopt},
                      FindCase{"KeyInAnotherSection", "[Other]\nKey=v\n[Sec]\nKeyX=w\n", std::nullopt},
                      FindCase{"KeyBeforeAnySection", "Key=v\n[Sec]\n", std::nullopt},
                      FindCase{"SectionEndsAtTheNextHeader", "[Sec]\n[Next]\nKey=v\n", std::nullopt},
                      FindCase{"FirstOfTwoSectionsCounts", "[Sec]\nKey=1\n[SEC]\nKey=2\n", "1"},
                      FindCase{"KeyOnlyInTheSecondOfTwoSections", "[Sec]\nA=1\n[sec]\nKey=2\n", std::nullopt},
                      FindCase{"FirstOfTwoKeysCounts", "[Sec]\nKey=1\nKEY=2\n", "1"},
                      FindCase{"HeaderWithoutClosingBracketIsNoHeader", "[Other]\n[Sec\nKey=v\n",
                               std::nullopt},
                      FindCase{"TextAfterTheClosingBracketIgnored", "[Sec] old\nKey=v\n", "v"},
                      FindCase{"WindowsLineEndings", "[Sec]\r\nKey=v\r\n", "v"},
                      FindCase{"NoFinalLineEnding", "[Sec]\nKey=v", "v"},
                      FindCase{"Utf8ByteOrderMarkBeforeTheFirstHeader", "\xEF\xBB\xBF[Sec]\nKey=v\n", "v"},
                      FindCase{"LineWithoutEqualsIsNoKey", "[Sec]\nKey\n", std::nullopt}));

// One text before the write and the whole text expected after it, so each case pins every byte of
// the result.
struct WriteCase {
    const char* name;
    std::string_view before;
    std::string_view after; // once "Key" in section "Sec" is set to "new"
};

void PrintTo(const WriteCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class WithProfileValue : public ::testing::TestWithParam<WriteCase> {};

// Comparing the full text means that any change outside the one key line fails the case. That
// includes a lost byte order mark, changed line endings, or a moved comment or blank line.
TEST_P(WithProfileValue, ChangesOneLineAndKeepsTheRest) {
    EXPECT_EQ(withProfileValue(GetParam().before, "Sec", "Key", "new"), GetParam().after);
}

// A missing key goes right after the last key line of its section. Here it follows "a=1", ahead of
// the comment and blank line that come before [Next]. A key that already exists keeps its own
// spelling ("kEy") but loses its blanks and its trailing "; x". New lines take the file's line
// ending, so CRLF text gets CRLF. A missing section is appended at the end, and a last line
// without an ending first gains one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithProfileValue,
    ::testing::Values(
        WriteCase{"NewFile", "", "[Sec]\nKey=new\n"},
        WriteCase{"ExistingKeyRewrittenInPlaceWithItsOwnSpelling", "[Sec]\na=1\n  kEy = old ; x\nb=2\n",
                  "[Sec]\na=1\nkEy=new\nb=2\n"},
        WriteCase{"MissingKeyAfterTheLastKeyOfItsSection", "[Sec]\na=1\n; about Next\n\n[Next]\nb=2\n",
                  "[Sec]\na=1\nKey=new\n; about Next\n\n[Next]\nb=2\n"},
        WriteCase{"MissingKeyInAnEmptySection", "[sec]\n\n[Next]\n", "[sec]\nKey=new\n\n[Next]\n"},
        WriteCase{"MissingKeyInASectionAtTheEndWithoutLineEnding", "[Sec]", "[Sec]\nKey=new\n"},
        WriteCase{"MissingSectionAppended", "; comment\n[Other]\nKey=1\n",
                  "; comment\n[Other]\nKey=1\n[Sec]\nKey=new\n"},
        WriteCase{"MissingSectionAfterALastLineWithoutEnding", "[Other]\nx=1",
                  "[Other]\nx=1\n[Sec]\nKey=new\n"},
        WriteCase{"OnlyTheFirstMatchingKeyChanges", "[Sec]\nKey=1\nKey=2\n", "[Sec]\nKey=new\nKey=2\n"},
        WriteCase{"OnlyTheFirstMatchingSectionChanges", "[Sec]\n[Sec]\nKey=2\n",
                  "[Sec]\nKey=new\n[Sec]\nKey=2\n"},
        WriteCase{"WindowsLineEndingsKept", "[Other]\r\nx=1\r\n", "[Other]\r\nx=1\r\n[Sec]\r\nKey=new\r\n"},
        WriteCase{"LastLineKeepsHavingNoEnding", "[Sec]\nKey=old", "[Sec]\nKey=new"},
        WriteCase{"ByteOrderMarkKept", "\xEF\xBB\xBF[Sec]\n", "\xEF\xBB\xBF[Sec]\nKey=new\n"}));

// A nullopt expectation means the text is not a whole integer within the range of std::int32_t.
struct IntegerCase {
    const char* name;
    std::string_view text;
    std::optional<std::int32_t> expected;
};

void PrintTo(const IntegerCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ParseProfileInteger : public ::testing::TestWithParam<IntegerCase> {};

// An optional sign may come first, followed by decimal digits or by hexadecimal digits after "0x",
// "0X" or "$". The whole text must be used up, so any trailing or inner character fails.
TEST_P(ParseProfileInteger, ReadsDecimalAndBothHexadecimalForms) {
    EXPECT_EQ(parseProfileInteger(GetParam().text), GetParam().expected);
}

// The bounds are exactly those of a signed 32-bit integer. "$80000000" is refused even though it
// fits in 32 unsigned bits, so hexadecimal is read as a signed value, not as a bit pattern. The
// smallest value is written as -2147483647 - 1 because 2147483648 alone does not fit an int
// literal. "0640" is 640, not octal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseProfileInteger,
    ::testing::Values(
        IntegerCase{"Decimal", "640", 640}, IntegerCase{"LeadingZerosAreNotOctal", "0640", 640},
        IntegerCase{"Plus", "+640", 640}, IntegerCase{"Minus", "-640", -640}, IntegerCase{"Zero", "0", 0},
        IntegerCase{"HexWithZeroX", "0x400", 1024}, IntegerCase{"HexWithCapitalX", "0X3Ff", 1023},
        IntegerCase{"HexWithDollar", "$400", 1024}, IntegerCase{"NegativeHex", "-$10", -16},
        IntegerCase{"Largest", "2147483647", 2147483647},
        IntegerCase{"Smallest", "-2147483648", -2147483647 - 1},
        IntegerCase{"LargestHex", "0x7FFFFFFF", 2147483647},
        IntegerCase{"TooLarge", "2147483648", std::nullopt},
        IntegerCase{"TooSmall", "-2147483649", std::nullopt},
        IntegerCase{"HexTooLarge", "$80000000", std::nullopt},
        IntegerCase{"ManyDigits", "99999999999999999999999", std::nullopt},
        IntegerCase{"Letters", "abc", std::nullopt}, IntegerCase{"Empty", "", std::nullopt},
        IntegerCase{"SignAlone", "-", std::nullopt}, IntegerCase{"PrefixAlone", "0x", std::nullopt},
        IntegerCase{"DollarAlone", "$", std::nullopt},
        IntegerCase{"HexDigitsWithoutPrefix", "ff", std::nullopt},
        IntegerCase{"TrailingText", "640px", std::nullopt}, IntegerCase{"InnerBlank", "6 40", std::nullopt},
        IntegerCase{"BadHexDigit", "0x40g", std::nullopt}, IntegerCase{"DoubleSign", "--5", std::nullopt},
        IntegerCase{"Exponent", "1e3", std::nullopt}));

} // namespace
} // namespace tarvel::host
