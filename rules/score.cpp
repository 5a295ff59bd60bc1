// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/score.hpp"

#include <algorithm>
#include <cctype>

namespace rules {

const Score& largestScore() {
    // Built once on the first call, by 119 multiplications by 3 in Score arithmetic, far past what
    // a double holds exactly.
    static const Score largest = [] {
        Score power = 1;
        for (int ball = 0; ball < 119; ++ball)
            power *= 3;
        return Score(10 * (power - 1));
    }();
    return largest;
}

std::string scoreText(const Score& score) {
    return score.str();
}

std::optional<Score> readScore(std::string_view text, const Score& largest) {
    // Digits, then perhaps a point and more digits, then perhaps "e" and a power of ten.
    std::string digits;
    std::size_t at = 0;
    int fraction = 0;
    bool point = false;
    for (; at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.');
         ++at) {
        if (text[at] == '.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        digits += text[at];
        if (point) ++fraction;
    }
    if (digits.empty() || (point && fraction == 0)) return std::nullopt;
    long power = 0;
    if (at < text.size()) {
        if (text[at] != 'e' && text[at] != 'E') return std::nullopt;
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
        if (at == text.size()) return std::nullopt;
        for (; at < text.size(); ++at) {
            // The exponent stops growing once it passes 1000, so its long can never overflow
            // however many digits follow.
            if (!std::isdigit(static_cast<unsigned char>(text[at])) || power > 1000) return std::nullopt;
            power = power * 10 + (text[at] - '0');
        }
        if (negative) power = -power;
    }
    power -= fraction;
    // Trailing zeros pay for a negative power; anything left over is a fraction.
    while (power < 0 && digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++power;
    }
    if (power < 0) {
        if (digits.find_first_not_of('0') != std::string::npos) return std::nullopt;
        power = 0;
    }
    // Leading zeros are removed, but at least one digit always stays, so "000" becomes "0".
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    digits.erase(0, first);
    // The length is checked before the zeros are appended, so a huge exponent never builds a long
    // string: the limit is 59 digits.
    if (digits.size() + static_cast<std::size_t>(power) > kLongestScoreText + 1) return std::nullopt;
    digits.append(static_cast<std::size_t>(power), '0');
    // Well inside the type: 59 digits are below 2^197.
    const Score value(digits);
    if (value > largest) return std::nullopt;
    return value;
}

double approximately(const Score& score) {
    return score.convert_to<double>();
}

} // namespace rules
