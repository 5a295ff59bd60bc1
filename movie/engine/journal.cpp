// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/journal.hpp"

#include <cstdio>

namespace engine {

namespace {

// A text of n entries is digits(n) + 4n long, so this works while the count has at most three
// digits; for example "2" plus eight entry characters is 9 long, and 9 % 4 = 1.
std::size_t countWidth(std::string_view text) {
    return text.size() % 4;
}

int readNumber(std::string_view digits) {
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

void Journal::Add(bool ASH, int AI, int AC) {
    std::string& text = ASH ? taken : put;
    const std::size_t width = countWidth(text);
    // An empty text holds no count, so it starts from 0.
    const int count = text.empty() ? 0 : readNumber(std::string_view(text).substr(0, width));
    char entry[16];
    std::snprintf(entry, sizeof entry, "%03d%d", AI, AC);
    // For example, Add(true, 12, 3) on "10051" gives "2" + "0051" + "0123" = "200510123".
    text = std::to_string(count + 1) + text.substr(text.empty() ? 0 : width) + entry;
}

void Journal::Clear() {
    taken.clear();
    put.clear();
    points = 0;
    // The chain goes back to its first value; undoneTaken and undonePut are kept, so CheckInd can
    // still recognise a repeated move.
    lastLanding = -1;
    chain = rules::kFirstValue;
}

std::vector<JournalEntry> Journal::entries(std::string_view text) {
    std::vector<JournalEntry> out;
    if (text.empty()) return out;
    // Past the count, each entry is a three-digit cell index followed by a single colour digit.
    for (std::size_t at = countWidth(text); at + 4 <= text.size(); at += 4)
        out.push_back({readNumber(text.substr(at, 3)), readNumber(text.substr(at + 3, 1))});
    return out;
}

} // namespace engine
