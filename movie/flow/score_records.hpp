// SPDX-License-Identifier: GPL-3.0-or-later
// The records of the top-ten entries between runs: the text the host keeps in "tq.rec" beside "tq.sav", so
// that an entry read back from the save file still publishes with the record of the game that made it.
// "tq.sav" keeps its own form; a record is tied to its entry by table and score alone (a record proves a
// score in a table, whoever's name stands beside it).
//
// The text: the line "tarvel records 1", then one line per record, "TABLE SCORE RECORD" (table 0..8, the
// score in decimal digits, the record's own URL-safe text form). Records are taken back only when the rules
// replay them to that score in that table, so a damaged or hand-made line gives an entry no record rather
// than a false one.
#pragma once

#include "movie/flow/score_tables.hpp"

#include <string>
#include <string_view>

namespace flow {

inline constexpr std::string_view kRecordsHeader = "tarvel records 1";
// The most records a text holds: one per entry.
inline constexpr int kMostRecords = ScoreTables::kEntries;

// The records of every entry that has one.
std::string recordsText(const ScoreTables& tables);
// Whether `text` is a records text at all (the header, then lines of three fields); one that is not is set
// aside by the host like its other damaged files. An empty text is no records and whole.
bool wholeRecordsText(std::string_view text);
// Gives each entry without a record one of `text`'s records that proves its table and score, each record
// to one entry at most.
void takeRecords(ScoreTables& tables, std::string_view text);
// What "tq.rec" holds after a save: the records on disk and this run's, only those that belong to an entry of
// `mergedScores` (the tables' text form just saved), each entry's at most once. So two copies saving in turn
// keep both their records, and records of entries that fell out of the tables go.
std::string mergeRecords(std::string_view onDisk, std::string_view mine, const std::string& mergedScores);

} // namespace flow
