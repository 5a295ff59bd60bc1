// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/score_display.hpp"

#include "movie/names.hpp"

#include <algorithm>
#include <string>

namespace engine {

namespace {

namespace n = movie::names;

// Looks the place up by name on the counter's current frame, so a place that frame lacks is left
// alone.
void showOn(player::Clip& counter, int place, int frame) {
    if (player::Clip* digit = counter.childClip(n::digitPlace(place))) digit->gotoAndStop(frame);
}

// Frame 1 shows 0, so '7' gives frame 8, matching the labels "0".."9" on frames 1..10 of the digit
// clip. Only '0'..'9' reach it, since ShowScore checks the text first.
int digitFrame(char digit) {
    return digit - '0' + 1;
}

// The first digit, a point, the next three digits (cut, not rounded: they are the number's own leading
// digits) and the power of ten.
void showInShort(player::Clip& counter, std::string_view digits) {
    counter.gotoAndStop(n::CounterCompactFrame);
    showOn(counter, 0, digitFrame(digits[0]));
    showOn(counter, 1, n::PointDigitFrame);
    for (int place = 2; place < n::CounterMantissaPlaces; ++place)
        showOn(counter, place, digitFrame(digits[static_cast<std::size_t>(place - 1)]));
    // The power is the digit count less one: a 12-digit number gets "11". Places past the power's
    // own digits are blank.
    const std::string power = std::to_string(digits.size() - 1);
    for (int i = 0; i < n::CounterPowerPlaces; ++i)
        showOn(counter, n::CounterMantissaPlaces + i,
               i < static_cast<int>(power.size()) ? digitFrame(power[static_cast<std::size_t>(i)])
                                                  : n::BlankDigitFrame);
}

} // namespace

void ShowScore(player::Clip* AN, std::string_view digits) {
    if (!AN) return;
    // Empty or non-digit text shows as a single 0.
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        digits = "0";
    // Drops leading zeros but keeps the last digit: "0042" gives "42". For "000",
    // find_first_not_of returns npos, and the min turns it into 2, leaving "0".
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    digits.remove_prefix(first);
    const int length = static_cast<int>(digits.size());
    if (length > n::MostDigitPlaces) return showInShort(*AN, digits);
    // Never fewer than n::DigitPlaces places; a longer number takes a frame with more places.
    const int places = std::max(n::DigitPlaces, length);
    AN->gotoAndStop(n::counterFrameFor(places));
    // Right-aligns: 3 digits on 5 places give blanks on places 0 and 1, then digits on places 2 to
    // 4.
    const int blanks = places - length;
    for (int place = 0; place < places; ++place)
        showOn(*AN, place,
               place < blanks ? n::BlankDigitFrame
                              : digitFrame(digits[static_cast<std::size_t>(place - blanks)]));
}

void ShowScore(player::Clip* AN, const rules::Score& score) {
    // The temporary text from scoreText lives until the end of this full expression, so it
    // outlasts the call it is viewed in.
    ShowScore(AN, std::string_view(rules::scoreText(score)));
}

} // namespace engine
