// SPDX-License-Identifier: GPL-3.0-or-later
// Single values in INI text, read and written the way Windows profile files behave, so that a "tq.ini" edited
// by hand means the same here as it did for the original program:
// - section and key names match without regard to ASCII letter case; the first matching section and the first
//   matching key in it count;
// - a value is the text after the first '=', without surrounding blanks and without one pair of enclosing
//   quotes ('...' or "...");
// - writing changes or adds one line and keeps every other line, comment and line ending of the text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel::host {

// The value of `key` in `section`, or nothing when the section or the key is missing.
std::optional<std::string> findProfileValue(std::string_view iniText, std::string_view section,
                                            std::string_view key);

// The values of several keys of one section, found in one pass over the text; one result for each key.
std::vector<std::optional<std::string>> findProfileValues(std::string_view iniText, std::string_view section,
                                                          std::span<const std::string_view> keys);

struct ProfileValue {
    std::string_view key;
    std::string_view value;
};

// `iniText` with each key of `values` in `section` set, as withProfileValue does for one; missing keys go
// after the last key of the section in the order given.
std::string withProfileValues(std::string_view iniText, std::string_view section,
                              std::span<const ProfileValue> values);

// `iniText` with `key` in `section` set to `value`. An existing key line is rewritten in place (keeping the
// key's spelling); a missing key goes after the last key of its section; a missing section is added at the
// end. New lines use the text's own line ending, or "\n" when it has none. `value` is written as given.
std::string withProfileValue(std::string_view iniText, std::string_view section, std::string_view key,
                             std::string_view value);

// A profile integer: optional sign, then decimal digits, or hexadecimal digits after "0x", "0X" or "$".
// Nothing when the text is anything else or lies outside the signed 32-bit range.
std::optional<std::int32_t> parseProfileInteger(std::string_view value);

} // namespace tarvel::host
