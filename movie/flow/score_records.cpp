// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/score_records.hpp"

#include "rules/record.hpp"
#include "rules/replay.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace flow {

namespace {

struct Line {
    int table = -1;
    std::string score;
    std::string record;
};

std::optional<Line> readLine(std::string_view line) {
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view table = line.substr(0, first);
    const std::string_view score = line.substr(first + 1, second - first - 1);
    const std::string_view record = line.substr(second + 1);
    if (table.size() != 1 || table[0] < '0' || table[0] > '8' || score.empty() ||
        !std::all_of(score.begin(), score.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        record.empty() || record.size() > rules::kMaxRecordText)
        return std::nullopt;
    return Line{table[0] - '0', std::string(score), std::string(record)};
}

// The lines of a records text, at most kMostRecords of them; nothing when it is not one.
std::optional<std::vector<Line>> readLines(std::string_view text) {
    std::vector<Line> lines;
    if (text.empty()) return lines;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt; // cut short
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (header) {
            if (line != kRecordsHeader) return std::nullopt;
            header = false;
            continue;
        }
        std::optional<Line> read = readLine(line);
        if (!read || static_cast<int>(lines.size()) == kMostRecords) return std::nullopt;
        lines.push_back(std::move(*read));
    }
    return lines;
}

std::string textOf(const std::vector<Line>& lines) {
    std::string text(kRecordsHeader);
    text += '\n';
    for (const Line& line : lines)
        text += std::to_string(line.table) + ' ' + line.score + ' ' + line.record + '\n';
    return text;
}

bool proves(const Line& line) {
    const std::optional<rules::Score> score = rules::readScore(line.score);
    if (!score) return false; // beyond any score a board makes
    return rules::checkPublished(line.record, rules::tableNumber(line.table / 3 + 1, line.table % 3 + 1),
                                 *score)
        .empty();
}

// Gives the entries of `tables` that have none a record of `lines`, each line at most once; with `check`,
// only records the rules replay to the entry's score. Returns the lines used, in the tables' order.
std::vector<Line> assign(ScoreTables& tables, std::vector<Line> lines, bool check) {
    std::vector<bool> used(lines.size(), false);
    std::vector<Line> taken;
    for (int entry = 0; entry < ScoreTables::kEntries; ++entry) {
        if (!tables.S[entry]) continue;
        const int table = entry / ScoreTables::kRanks;
        const std::string score = rules::scoreText(*tables.S[entry]);
        if (!tables.R[entry].empty()) {
            // The entry's own record stands; a line that is the same record is used up by it.
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (!used[i] && lines[i].record == tables.R[entry]) used[i] = true;
            taken.push_back({table, score, tables.R[entry]});
            continue;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (used[i] || lines[i].table != table || lines[i].score != score) continue;
            if (check && !proves(lines[i])) continue;
            used[i] = true;
            tables.R[entry] = lines[i].record;
            taken.push_back(lines[i]);
            break;
        }
    }
    return taken;
}

} // namespace

std::string recordsText(const ScoreTables& tables) {
    std::vector<Line> lines;
    for (int entry = 0; entry < ScoreTables::kEntries; ++entry)
        if (tables.S[entry] && !tables.R[entry].empty())
            lines.push_back(
                {entry / ScoreTables::kRanks, rules::scoreText(*tables.S[entry]), tables.R[entry]});
    return lines.empty() ? std::string() : textOf(lines);
}

bool wholeRecordsText(std::string_view text) {
    return readLines(text).has_value();
}

void takeRecords(ScoreTables& tables, std::string_view text) {
    if (std::optional<std::vector<Line>> lines = readLines(text)) assign(tables, std::move(*lines), true);
}

std::string mergeRecords(std::string_view onDisk, std::string_view mine, const std::string& mergedScores) {
    ScoreTables tables;
    tables.StrGet(mergedScores);
    // This run's records first: they were proved when their games ended or when they were read back.
    std::vector<Line> lines = readLines(mine).value_or(std::vector<Line>{});
    // Another copy's records were proved by that copy; a hand-made line is proved here.
    std::vector<Line> theirs = readLines(onDisk).value_or(std::vector<Line>{});
    std::erase_if(theirs, [](const Line& line) { return !proves(line); });
    lines.insert(lines.end(), std::make_move_iterator(theirs.begin()), std::make_move_iterator(theirs.end()));
    const std::vector<Line> kept = assign(tables, std::move(lines), false);
    return kept.empty() ? std::string() : textOf(kept);
}

} // namespace flow
