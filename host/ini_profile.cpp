// SPDX-License-Identifier: GPL-3.0-or-later
// INI text as a run of lines, each either a section header, a key line or anything else (comments, blank
// lines, stray text). Unknown lines are never interpreted, only carried along. Reading goes over the text
// once and keeps no line; writing goes over it twice (find, then copy), keeping only the text it builds.
#include "host/ini_profile.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace tarvel::host {

namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct Line {
    std::string_view content; // without its line ending
    std::string_view ending;  // "\n", "\r\n", or empty on a last line that has none
    std::string_view meaning; // the content without a byte-order mark in front: what is classified
};

// The lines of a text one after the other, without keeping any: a text of many lines costs no more memory
// than one of few.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}

    bool next(Line& line) {
        if (rest_.empty()) return false;
        const std::size_t newline = rest_.find('\n');
        if (newline == std::string_view::npos) {
            line = {rest_, {}, {}};
            rest_ = {};
        } else {
            const std::size_t contentEnd = newline > 0 && rest_[newline - 1] == '\r' ? newline - 1 : newline;
            line = {rest_.substr(0, contentEnd), rest_.substr(contentEnd, newline + 1 - contentEnd), {}};
            rest_.remove_prefix(newline + 1);
        }
        // Editors on Linux like to start UTF-8 files with one; it must not hide a first section header.
        line.meaning = line.content;
        if (first_ && line.meaning.starts_with(kUtf8ByteOrderMark))
            line.meaning.remove_prefix(kUtf8ByteOrderMark.size());
        first_ = false;
        return true;
    }

private:
    std::string_view rest_;
    bool first_ = true;
};

enum class LineKind { Other, Section, Key };

struct Entry {
    LineKind kind = LineKind::Other;
    std::string_view name;  // section or key name
    std::string_view value; // key lines only
};

std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view withoutEnclosingQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

Entry classify(std::string_view content) {
    const std::string_view text = trim(content);
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close != std::string_view::npos) return {LineKind::Section, trim(text.substr(1, close - 1)), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {};
    return {LineKind::Key, trim(text.substr(0, equals)),
            withoutEnclosingQuotes(trim(text.substr(equals + 1)))};
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Where the keys of one section live in a text, by line number, as far as they exist; found in one pass.
struct Location {
    std::size_t sectionHeader = kNone;
    std::size_t lastLineOfSectionKeys = kNone; // the header, or the last key line of the section
    std::vector<std::size_t> keyLines;         // one for each key asked for, kNone when missing
    std::vector<std::string_view> keyValues;
};

Location locate(std::string_view text, std::string_view section, std::span<const std::string_view> keys) {
    Location location;
    location.keyLines.assign(keys.size(), kNone);
    location.keyValues.assign(keys.size(), {});
    Lines lines(text);
    Line line;
    for (std::size_t number = 0; lines.next(line); ++number) {
        const Entry entry = classify(line.meaning);
        if (location.sectionHeader == kNone) {
            if (entry.kind == LineKind::Section && equalIgnoringCase(entry.name, section)) {
                location.sectionHeader = number;
                location.lastLineOfSectionKeys = number;
            }
            continue;
        }
        // Only the first section of the name counts.
        if (entry.kind == LineKind::Section) break;
        if (entry.kind != LineKind::Key) continue;
        location.lastLineOfSectionKeys = number;
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (location.keyLines[k] == kNone && equalIgnoringCase(entry.name, keys[k])) {
                location.keyLines[k] = number;
                location.keyValues[k] = entry.value;
            }
    }
    return location;
}

std::string_view lineEndingOf(std::string_view text) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) return "\n";
    return newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

} // namespace

std::vector<std::optional<std::string>> findProfileValues(std::string_view iniText, std::string_view section,
                                                          std::span<const std::string_view> keys) {
    const Location location = locate(iniText, section, keys);
    std::vector<std::optional<std::string>> values(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (location.keyLines[k] != kNone) values[k] = std::string(location.keyValues[k]);
    return values;
}

std::optional<std::string> findProfileValue(std::string_view iniText, std::string_view section,
                                            std::string_view key) {
    return findProfileValues(iniText, section, std::span(&key, 1)).front();
}

std::string withProfileValues(std::string_view iniText, std::string_view section,
                              std::span<const ProfileValue> values) {
    std::vector<std::string_view> keys;
    for (const ProfileValue& value : values)
        keys.push_back(value.key);
    const Location location = locate(iniText, section, keys);
    const std::string_view eol = lineEndingOf(iniText);

    std::string result;
    std::size_t extra = section.size() + 8;
    for (const ProfileValue& value : values)
        extra += value.key.size() + value.value.size() + 4;
    result.reserve(iniText.size() + extra);
    auto appendKeyLine = [&](std::string_view name, std::string_view value) {
        result.append(name).append("=").append(value);
    };
    // The keys the section lacks, one line each, ending with `ending`.
    auto appendMissingKeys = [&](std::string_view ending) {
        bool first = true;
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (location.keyLines[k] != kNone) continue;
            if (!first) result.append(eol);
            first = false;
            appendKeyLine(values[k].key, values[k].value);
        }
        result.append(ending);
    };
    const bool anyMissing = std::any_of(location.keyLines.begin(), location.keyLines.end(),
                                        [](std::size_t line) { return line == kNone; });

    Lines lines(iniText);
    Line line;
    Line last;
    for (std::size_t number = 0; lines.next(line); ++number) {
        last = line;
        std::size_t k = 0;
        while (k < values.size() && location.keyLines[k] != number)
            ++k;
        if (k < values.size())
            appendKeyLine(classify(line.meaning).name, values[k].value); // keeping the key's own spelling
        else
            result.append(line.content);
        if (anyMissing && location.sectionHeader != kNone && number == location.lastLineOfSectionKeys) {
            result.append(eol);
            appendMissingKeys(line.ending.empty() ? eol : line.ending);
        } else {
            result.append(line.ending);
        }
    }

    if (location.sectionHeader == kNone) {
        if (!iniText.empty() && last.ending.empty()) result.append(eol);
        result.append("[").append(section).append("]").append(eol);
        appendMissingKeys(eol);
    }
    return result;
}

std::string withProfileValue(std::string_view iniText, std::string_view section, std::string_view key,
                             std::string_view value) {
    const ProfileValue one{key, value};
    return withProfileValues(iniText, section, std::span(&one, 1));
}

std::optional<std::int32_t> parseProfileInteger(std::string_view value) {
    bool negative = false;
    if (value.starts_with('+') || value.starts_with('-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    int base = 10;
    if (value.starts_with("0x") || value.starts_with("0X")) {
        base = 16;
        value.remove_prefix(2);
    } else if (value.starts_with('$')) {
        base = 16;
        value.remove_prefix(1);
    }
    if (value.empty()) return std::nullopt;

    // One past the largest magnitude that fits, so that -2147483648 still reads.
    constexpr std::int64_t kMagnitudeLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (char c : value) {
        const int digit = digitValue(c, base);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > kMagnitudeLimit) return std::nullopt;
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(number);
}

} // namespace tarvel::host
