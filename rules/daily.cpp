// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/daily.hpp"

#include "rules/random.hpp"

namespace rules {

// The civil-calendar conversions of Howard Hinnant's "chrono-compatible low-level date algorithms",
// written out so that they do not depend on the C library's time zone handling.
std::int64_t daysSinceEpoch(const Date& date) {
    // Counting years from March puts the leap day last, so January and February belong to the year
    // before.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Floor division by 400, so years before 0 fall into the era below.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t m = date.month;
    const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Worked for 1970-01-01: y = 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080; 4 *
    // 146097 + 135080 = 719468, so the result is 0.
    return era * 146097 + dayOfEra - 719468;
}

Date utcDate(std::int64_t secondsSinceEpoch) {
    std::int64_t days = secondsSinceEpoch / 86400;
    // Rounds days toward minus infinity, so -1 second gives day -1, 1969-12-31, and not day 0.
    if (secondsSinceEpoch % 86400 < 0) --days;
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Removes the leap days before dividing by 365, so yearOfEra stays within 0..399.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // The month-based year is turned back to the civil year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

std::uint64_t dailySeed(const Date& date, int variant, int level) {
    // Variant and level (each 1..3) take at most 15 within the low four bits, so every day,
    // variant and level give a different key.
    std::uint64_t key = static_cast<std::uint64_t>(daysSinceEpoch(date)) * 16 +
                        static_cast<std::uint64_t>(variant) * 4 + static_cast<std::uint64_t>(level);
    key ^= 0x74617276656c2d64ULL;
    return splitMix64(key);
}

} // namespace rules
