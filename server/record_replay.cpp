// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/record_replay.hpp"

#include "rules/daily.hpp"
#include "rules/record.hpp"
#include "rules/replay.hpp"

#include <cstdio>

namespace scores {

Replay replayRecord(std::string_view text, int table, const rules::Score& score) {
    Replay out;
    const rules::RecordReading reading = rules::readRecord(text);
    if (!reading.ok()) {
        out.reason = reading.refusal;
        return out;
    }
    const rules::Record& record = reading.record;
    out.reason = rules::checkPublished(record, table, score);
    if (!out.reason.empty()) return out;
    if (record.dailyDate != 0) {
        // A daily score enters that day's table only when its deal is the day's: any other seed under the
        // date would be a deal of the player's choosing.
        const rules::Date date = rules::Date::fromNumber(record.dailyDate);
        if (record.seed != rules::dailySeed(date, record.variant, record.level)) {
            out.reason = "the record names a daily deal, but its deal is not that day's";
            return out;
        }
        char day[16];
        std::snprintf(day, sizeof day, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
        out.day = day;
    }
    out.verified = true;
    // The record written afresh: the same seed and moves always give the same text, whatever the spelling
    // it came in.
    out.identity = rules::recordText(record);
    return out;
}

} // namespace scores
