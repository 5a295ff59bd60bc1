// SPDX-License-Identifier: GPL-3.0-or-later
// Scores, whole and exact however long a CHECKERS chain runs.
//
// A ball taken is worth 10, and each further ball of the same CHECKERS chain three times the one before, so
// the n-th ball of a chain is worth 10 x 3^(n-1). The largest board (11 x 11) is dealt 120 balls and a game
// ends with at least one on it: at most 119 are taken, and a game is worth most when they are all one chain,
// 10 + 30 + ... + 10 x 3^118 = 5 x (3^119 - 1), about 3.0 x 10^57. The one-ball bonus doubles that: no
// board makes more than 10 x (3^119 - 1), about 6.0 x 10^57, a number of 192 bits and 58 digits. A double
// holds whole numbers exactly only up to 2^53, so scores are held in a fixed-width unsigned integer of 256
// bits (Boost.Multiprecision's cpp_int, checked: a result that does not fit throws rather than wraps). COLOR
// LIFE has no chains (its balls are worth at most 98,410 a move), and only a game of more than 10^72 moves
// could reach the end of the type.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace rules {

using Score = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
    256, 256, boost::multiprecision::unsigned_magnitude, boost::multiprecision::checked, void>>;

// The largest score of one game, the one-ball bonus included: 10 x (3^119 - 1).
const Score& largestScore();
// Its length in decimal digits (58): no text of a score needs more.
inline constexpr std::size_t kLongestScoreText = 58;

// The score in decimal digits, without leading zeros ("0" for none).
std::string scoreText(const Score& score);
// The whole number a text holds: decimal digits, or the exponent forms earlier versions wrote for large
// scores kept in a double ("2e+16", "1.2345e+21"), taken as written. Nothing for anything else, for a number
// with a fraction, or for one beyond `largest`.
std::optional<Score> readScore(std::string_view text, const Score& largest = largestScore());
// The score as the nearest double, for what only compares or weighs scores (the solver's search).
double approximately(const Score& score);

} // namespace rules
