// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the program's UTF-8 and the save file's UTF-16: valid text both ways unchanged, invalid
// input replaced the documented way.
#include "host/utf16.hpp"

#include <gtest/gtest.h>

namespace tarvel::host {
namespace {

// One case is a pair that each converter must map to the other exactly. Both fields are views with
// explicit lengths, so a case may hold an embedded NUL that a plain C string would end at.
struct ValidCase {
    const char* name;
    std::string_view utf8;
    std::u16string_view utf16;
};

// Names the case in test names and failure messages.
void PrintTo(const ValidCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ValidText : public ::testing::TestWithParam<ValidCase> {};

// Checking both directions with one pair means every valid case round-trips, so neither converter
// can drop, reorder or add units.
TEST_P(ValidText, ConvertsBothWaysUnchanged) {
    EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

// The cases sit on encoding boundaries: U+D7FF and U+E000 border the surrogate range, and U+FFFF
// is the last code point that fits one UTF-16 unit. Beyond it a pair is needed. For U+1D11E,
// 0x1D11E - 0x10000 = 0xD11E; its high ten bits 0x34 give 0xD800 + 0x34 = 0xD834, and its low ten
// bits 0x11E give 0xDC00 + 0x11E = 0xDD1E. U+10000 and U+10FFFF are the smallest and largest
// pairs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidText,
    ::testing::Values(ValidCase{"Empty", "", u""}, ValidCase{"Ascii", "Anonymous|", u"Anonymous|"},
                      ValidCase{"NulInside", std::string_view("a\0b", 3), std::u16string_view(u"a\0b", 3)},
                      ValidCase{"TwoBytes", "J\xC3\xBCrgen", u"J\u00FCrgen"},
                      ValidCase{"ThreeBytes", "\xE2\x82\xAC\xE4\xB8\xAD", u"\u20AC\u4E2D"},
                      ValidCase{"LastBeforeSurrogates", "\xED\x9F\xBF", u"\uD7FF"},
                      ValidCase{"FirstAfterSurrogates", "\xEE\x80\x80", u"\uE000"},
                      ValidCase{"LargestInThePlane", "\xEF\xBF\xBF", u"\uFFFF"},
                      ValidCase{"SurrogatePair", "\xF0\x9D\x84\x9E", u"\xD834\xDD1E"},
                      ValidCase{"FirstBeyondThePlane", "\xF0\x90\x80\x80", u"\xD800\xDC00"},
                      ValidCase{"LargestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"}));

// The fields are in the same order as the test's direction: UTF-16 input first, expected UTF-8
// second.
struct InvalidUtf16Case {
    const char* name;
    std::u16string_view utf16;
    std::string_view utf8;
};

void PrintTo(const InvalidUtf16Case& testCase, std::ostream* out) {
    *out << testCase.name;
}

class UnpairedSurrogates : public ::testing::TestWithParam<InvalidUtf16Case> {};

// Each replacement is U+FFFD, which takes three bytes (EF BF BD) in the UTF-8 the cases expect.
TEST_P(UnpairedSurrogates, BecomeReplacementCharacters) {
    EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

// Pairing is decided unit by unit. In TwoHighsThenALow the first high is followed by another high,
// so it alone is replaced and the second high still pairs with the low. In LowBeforeHigh the wrong
// order gives two lone units and so two replacements.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnpairedSurrogates,
    ::testing::Values(InvalidUtf16Case{"HighAtTheEnd", u"a\xD834", "a\xEF\xBF\xBD"},
                      InvalidUtf16Case{"HighBeforeAnOrdinaryUnit", u"\xD834z", "\xEF\xBF\xBDz"},
                      InvalidUtf16Case{"LowAlone", u"\xDD1E", "\xEF\xBF\xBD"},
                      InvalidUtf16Case{"LowBeforeHigh", u"\xDD1E\xD834", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      InvalidUtf16Case{"TwoHighsThenALow", u"\xD834\xD834\xDD1E",
                                       "\xEF\xBF\xBD\xF0\x9D\x84\x9E"}));

struct InvalidUtf8Case {
    const char* name;
    std::string_view utf8;
    std::u16string_view utf16;
};

void PrintTo(const InvalidUtf8Case& testCase, std::ostream* out) {
    *out << testCase.name;
}

class InvalidUtf8 : public ::testing::TestWithParam<InvalidUtf8Case> {};

// Only the UTF-8 to UTF-16 direction is checked here, since invalid UTF-8 cannot be its own result
// on the way back.
TEST_P(InvalidUtf8, GivesOneReplacementPerByteThatStartsNoSequence) {
    EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

// A sequence that turns out invalid is replaced byte by byte rather than as a whole. The overlong
// C0 AF gives two replacements, the encoded surrogate ED A0 80 gives three, and F4 90 80 80, past
// U+10FFFF, gives four. A lead byte cut short by ASCII gives one replacement and keeps the ASCII
// byte, as in CutShortBeforeAscii.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidUtf8,
    ::testing::Values(InvalidUtf8Case{"LoneContinuation", "a\x80z", u"a\uFFFDz"},
                      InvalidUtf8Case{"CutShortAtTheEnd", "a\xE2\x82", u"a\uFFFD\uFFFD"},
                      InvalidUtf8Case{"CutShortBeforeAscii", "\xC3z", u"\uFFFDz"},
                      InvalidUtf8Case{"OverlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      InvalidUtf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                      InvalidUtf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      InvalidUtf8Case{"BeyondTheLargestCodePoint", "\xF4\x90\x80\x80",
                                      u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      InvalidUtf8Case{"NeverALeadByte", "\xFF", u"\uFFFD"}));

} // namespace
} // namespace tarvel::host
