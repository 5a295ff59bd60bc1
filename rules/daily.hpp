// SPDX-License-Identifier: GPL-3.0-or-later
// The daily deal: one seed for each UTC day, variant and level, the same on every machine, so that
// everyone plays the same board that day.
//
//   days = the number of days from 1970-01-01 to the date (proleptic Gregorian calendar)
//   key  = days * 16 + variant * 4 + level
//   seed = the first value of SplitMix64 started from key XOR 0x74617276656c2d64 ("tarvel-d")
#pragma once

#include <cstdint>

namespace rules {

struct Date {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    // YYYYMMDD, as a record keeps it.
    int number() const { return year * 10000 + month * 100 + day; }
    static Date fromNumber(int yyyymmdd) { return {yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100}; }
    bool operator==(const Date&) const = default;
};

// Days since 1970-01-01 (negative before it).
std::int64_t daysSinceEpoch(const Date& date);
// The UTC date of a moment given in seconds since the epoch.
Date utcDate(std::int64_t secondsSinceEpoch);

std::uint64_t dailySeed(const Date& date, int variant, int level);

} // namespace rules
