// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/json_text.hpp"

#include "player/value.hpp"

#include <cmath>
#include <cstdio>

namespace driver {

// Bytes of 0x80 and above are copied unchanged, so UTF-8 text passes through as it is; only the
// quote, the backslash and control bytes are escaped.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

std::string jsonNumber(double number) {
    // JSON has no literal for NaN or infinity, so they print as null.
    if (!std::isfinite(number)) return "null";
    return player::Value::formatNumber(number);
}

} // namespace driver
