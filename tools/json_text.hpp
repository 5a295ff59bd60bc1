// SPDX-License-Identifier: GPL-3.0-or-later
// The few pieces of JSON the driver prints: quoted strings and numbers.
#pragma once

#include <string>
#include <string_view>

namespace driver {

// `text` as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);
// A movie number as JSON: whole numbers without a fraction; null for a value that is not finite.
std::string jsonNumber(double number);
inline std::string jsonBool(bool flag) {
    return flag ? "true" : "false";
}

} // namespace driver
