// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/value.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace player {

namespace {

// Strips only spaces and tabs from both ends, then needs the whole rest to parse as a number;
// otherwise the result is 0. For example " 12 " gives 12, while "12px" and "" give 0.
double parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty()) return 0;
    double result = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // A number followed by other characters counts as no number at all, so the partial value is
    // discarded.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return result;
}

} // namespace

std::string Value::formatNumber(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // Whole numbers below 1e15 in size print with no fraction; larger or fractional ones use 15
    // significant digits, so 0.1 gives "0.1" and 1e20 gives "1e+20".
    if (number == std::floor(number) && std::fabs(number) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", number);
        // Negative zero would print as "-0"; it is shown as "0".
        return buffer[0] == '-' && buffer[1] == '0' && buffer[2] == 0 ? "0" : buffer;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", number);
    return buffer;
}

double Value::toNumber() const {
    if (auto number = std::get_if<double>(&v_)) return *number;
    if (auto flag = std::get_if<bool>(&v_)) return *flag ? 1 : 0;
    if (auto text = std::get_if<std::string>(&v_)) return parseNumber(*text);
    return 0;
}

std::string Value::toString() const {
    if (auto number = std::get_if<double>(&v_)) return formatNumber(*number);
    if (auto flag = std::get_if<bool>(&v_)) return *flag ? "true" : "false";
    if (auto text = std::get_if<std::string>(&v_)) return *text;
    return "";
}

bool Value::toBool() const {
    // NaN reads as false, like 0.
    if (auto number = std::get_if<double>(&v_)) return *number != 0 && !std::isnan(*number);
    if (auto flag = std::get_if<bool>(&v_)) return *flag;
    // Only the empty text, "false" and "0" read as false; "0.0" or " 0" read as true.
    if (auto text = std::get_if<std::string>(&v_)) return !text->empty() && *text != "false" && *text != "0";
    return false;
}

} // namespace player
