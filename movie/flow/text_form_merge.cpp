// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/text_form_merge.hpp"

#include "movie/flow/name_memory.hpp"
#include "movie/flow/score_tables.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace flow {

namespace {

// Parses a copy of `text`, since StrGet is handed a modifiable string.
NameMemory namesOf(const std::string& text) {
    NameMemory memory;
    std::string vNS = text;
    memory.StrGet(vNS);
    return memory;
}

// An empty text leaves every entry empty, because StrGet returns at once on it.
ScoreTables tablesOf(const std::string& text) {
    ScoreTables tables;
    tables.StrGet(text);
    return tables;
}

// Searches only the first CNT names; the slots past CNT do not count.
bool holds(const NameMemory& memory, const std::string& name) {
    return std::find(memory.N.begin(), memory.N.begin() + memory.CNT, name) != memory.N.begin() + memory.CNT;
}

using Entry = std::pair<std::string, rules::Score>;

// The scored entries of table `table`, best first.
std::vector<Entry> entriesOf(const ScoreTables& tables, int table) {
    std::vector<Entry> entries;
    for (int rank = 0; rank < ScoreTables::kRanks; ++rank) {
        const auto i = static_cast<std::size_t>(table * ScoreTables::kRanks + rank);
        if (tables.S[i]) entries.emplace_back(tables.N[i], *tables.S[i]);
    }
    return entries;
}

} // namespace

TextForms mergeOwnChanges(const TextForms& loaded, const TextForms& current, const TextForms& onDisk) {
    TextForms merged;

    const NameMemory loadedNames = namesOf(loaded.names);
    const NameMemory currentNames = namesOf(current.names);
    NameMemory names = namesOf(onDisk.names);
    // Walks from the last index to the first, so that each Add puts the next name in front.
    // Example: current [C, B, A], loaded [A]: B is added, then C, and C ends in front.
    for (int i = currentNames.CNT - 1; i >= 0; --i)
        if (!holds(loadedNames, currentNames.N[i])) names.Add(currentNames.N[i]);
    names.StrMake(merged.names);

    const ScoreTables loadedTables = tablesOf(loaded.scores);
    const ScoreTables currentTables = tablesOf(current.scores);
    ScoreTables tables = tablesOf(onDisk.scores);
    for (int table = 0; table < ScoreTables::kTables; ++table) {
        std::vector<Entry> before = entriesOf(loadedTables, table);
        std::vector<Entry> own;
        // `before` loses each entry it matches, so repeats count: with (X, 50) loaded once and
        // held twice now, one of the two is this run's own.
        for (Entry& entry : entriesOf(currentTables, table)) {
            auto match = std::find(before.begin(), before.end(), entry);
            if (match != before.end())
                before.erase(match);
            else
                own.push_back(std::move(entry));
        }
        // From the lowest own entry up: own [(X, 50), (Y, 50)] adds Y first, then X in front of
        // it, keeping X ahead. An entry below all ten of the disk's table is dropped by Add.
        for (auto entry = own.rbegin(); entry != own.rend(); ++entry)
            tables.Add(entry->first, entry->second, table);
    }
    // No records go with the merged entries: Add gets none, and StrMake writes only names and
    // scores.
    tables.StrMake(merged.scores);
    return merged;
}

} // namespace flow
