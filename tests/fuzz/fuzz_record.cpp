// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the reader of game records, which takes them from addresses and files: nothing may
// crash, a text it takes must write back to itself and read the same again, and replaying what it takes
// (every step, legal or not) must end.
#include "rules/record.hpp"
#include "rules/replay.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const rules::RecordReading reading = rules::readRecord(text);
    if (!reading.ok()) {
        if (reading.refusal.empty()) std::abort();
        return 0;
    }
    const rules::RecordReading again = rules::readRecord(rules::recordText(reading.record));
    if (!again.ok() || !(again.record == reading.record)) std::abort();
    const rules::Replay replay = rules::replay(reading.record);
    if (replay.legal != replay.reason.empty()) std::abort();
    rules::checkPublished(text, 1, replay.score1);
    return 0;
}
