// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/score_tables.hpp"

#include "movie/flow/name_memory.hpp"

#include <algorithm>

namespace flow {

namespace {

// The text in front of the next "|", and the text behind it. Every field of the text form ends in a "|":
// text after the last one is no field (a file cut short), so it reads as empty.
std::string_view takeField(std::string_view& rest) {
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) {
        rest = {};
        return {};
    }
    std::string_view field = rest.substr(0, bar);
    rest.remove_prefix(bar + 1);
    return field;
}

// The game writes a score in decimal digits, every digit of it (rules/score.hpp). Anything else, a sign,
// an exponent, trailing letters or more than a board can make, is no score.
std::optional<rules::Score> readScore(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return rules::readScore(text);
}

} // namespace

std::optional<int> ScoreTables::AddRank(std::string_view AN, const rules::Score& ASC, int table,
                                        std::string_view record) {
    if (!validTable(table)) return std::nullopt;
    const int st = table * kRanks;
    for (int i = 0; i < kRanks; ++i) {
        if (ASC >= S[st + i].value_or(rules::Score(0))) {
            for (int j = st + kRanks - 1; j > st + i; --j) {
                N[j] = N[j - 1];
                S[j] = S[j - 1];
                R[j] = std::move(R[j - 1]);
            }
            N[st + i] = withoutSeparators(AN);
            S[st + i] = ASC;
            R[st + i] = record;
            return i;
        }
    }
    return std::nullopt;
}

bool ScoreTables::validTable(int table) {
    return table >= 0 && table < kTables;
}

rules::Score ScoreTables::tenth(int table) const {
    if (!validTable(table)) return 0;
    return S[table * kRanks + kRanks - 1].value_or(rules::Score(0));
}

void ScoreTables::StrMake(std::string& vTS) const {
    vTS.clear();
    for (int i = 0; i < kEntries; ++i) {
        vTS += N[i];
        vTS += '|';
        if (S[i]) vTS += rules::scoreText(*S[i]);
        vTS += '|';
    }
}

void ScoreTables::StrGet(const std::string& vTS) {
    if (vTS.empty()) return;
    std::string_view rest = vTS;
    for (int i = 0; i < kEntries; ++i) {
        N[i] = limitedName(takeField(rest));
        S[i] = readScore(takeField(rest));
        R[i].clear();
    }
}

} // namespace flow
