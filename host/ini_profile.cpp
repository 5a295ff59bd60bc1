// INI text as a list of lines, each either a section header, a key line or anything else (comments, blank
// lines, stray text). Unknown lines are never interpreted, only carried along.
#include "host/ini_profile.hpp"

#include <limits>
#include <vector>

namespace tarvel::host {

namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";
// Editors on Linux like to start UTF-8 files with one; it must not hide a first section header.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct Line {
    std::string_view content; // without its line ending
    std::string_view ending;  // "\n", "\r\n", or empty on a last line that has none
};

enum class LineKind { Other, Section, Key };

struct Entry {
    LineKind kind = LineKind::Other;
    std::string_view name;  // section or key name
    std::string_view value; // key lines only
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            lines.push_back({text, {}});
            break;
        }
        const std::size_t contentEnd = newline > 0 && text[newline - 1] == '\r' ? newline - 1 : newline;
        lines.push_back({text.substr(0, contentEnd), text.substr(contentEnd, newline + 1 - contentEnd)});
        text.remove_prefix(newline + 1);
    }
    return lines;
}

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

// Where a key lives in a parsed text, as far as it exists.
struct Location {
    std::optional<std::size_t> sectionHeader;
    std::optional<std::size_t> keyLine;
    std::size_t lastLineOfSectionKeys = 0; // the header, or the last key line of the section
};

class ParsedProfile {
public:
    explicit ParsedProfile(std::string_view text) : lines_(splitLines(text)) {
        entries_.reserve(lines_.size());
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            std::string_view content = lines_[i].content;
            if (i == 0 && content.starts_with(kUtf8ByteOrderMark))
                content.remove_prefix(kUtf8ByteOrderMark.size());
            entries_.push_back(classify(content));
        }
    }

    const std::vector<Line>& lines() const { return lines_; }
    const Entry& entry(std::size_t index) const { return entries_[index]; }

    Location locate(std::string_view section, std::string_view key) const {
        Location location;
        std::size_t i = 0;
        while (i < entries_.size() &&
               !(entries_[i].kind == LineKind::Section && equalIgnoringCase(entries_[i].name, section)))
            ++i;
        if (i == entries_.size()) return location;
        location.sectionHeader = i;
        location.lastLineOfSectionKeys = i;
        for (++i; i < entries_.size() && entries_[i].kind != LineKind::Section; ++i) {
            if (entries_[i].kind != LineKind::Key) continue;
            location.lastLineOfSectionKeys = i;
            if (!location.keyLine && equalIgnoringCase(entries_[i].name, key)) location.keyLine = i;
        }
        return location;
    }

    std::string_view lineEnding() const {
        for (const Line& line : lines_)
            if (!line.ending.empty()) return line.ending;
        return "\n";
    }

private:
    std::vector<Line> lines_;
    std::vector<Entry> entries_;
};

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

std::optional<std::string> findProfileValue(std::string_view iniText, std::string_view section,
                                            std::string_view key) {
    const ParsedProfile profile(iniText);
    const Location location = profile.locate(section, key);
    if (!location.keyLine) return std::nullopt;
    return std::string(profile.entry(*location.keyLine).value);
}

std::string withProfileValue(std::string_view iniText, std::string_view section, std::string_view key,
                             std::string_view value) {
    const ParsedProfile profile(iniText);
    const Location location = profile.locate(section, key);
    const std::string_view eol = profile.lineEnding();
    const std::vector<Line>& lines = profile.lines();

    std::string result;
    result.reserve(iniText.size() + section.size() + key.size() + value.size() + 8);
    auto appendKeyLine = [&](std::string_view name) { result.append(name).append("=").append(value); };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (location.keyLine == i) {
            appendKeyLine(profile.entry(i).name);
            result.append(lines[i].ending);
            continue;
        }
        result.append(lines[i].content);
        if (location.sectionHeader && !location.keyLine && i == location.lastLineOfSectionKeys) {
            result.append(eol);
            appendKeyLine(key);
            result.append(lines[i].ending.empty() ? eol : lines[i].ending);
            continue;
        }
        result.append(lines[i].ending);
    }

    if (!location.sectionHeader) {
        if (!lines.empty() && lines.back().ending.empty()) result.append(eol);
        result.append("[").append(section).append("]").append(eol);
        appendKeyLine(key);
        result.append(eol);
    }
    return result;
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
