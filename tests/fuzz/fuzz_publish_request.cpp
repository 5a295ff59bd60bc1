// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary publish requests to the score service's reading of them: the score message and the game
// record beside it, cut from the input at the first NUL byte, go through the whole publish (decoding, the
// record's reader and replay, and the store, in an SQLite database in memory). Nothing may crash; a message
// that reads must encode back to the very digits it came from; a refusal carries a reason and its status.
#include "rules/score_message.hpp"
#include "server/publishing.hpp"
#include "server/record_replay.hpp"
#include "server/store.hpp"

#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<scores::Store> store = std::make_unique<scores::Store>(
        scores::connectionsTo("sqlite::memory:"), scores::ConnectionFactory(), 1);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string_view e = input.substr(0, cut);
    const std::optional<std::string_view> record =
        cut == std::string_view::npos ? std::nullopt : std::optional(input.substr(cut + 1));

    const rules::score::Decoded decoded = rules::score::decode(e);
    if (decoded.fault == rules::score::Fault::none && rules::score::encode(decoded.text) != e) std::abort();

    const scores::PublishOutcome outcome =
        scores::publish(*store, scores::replayRecord, e, record, "2026-12-17 12:00:00");
    using Kind = scores::PublishOutcome::Kind;
    const bool kept = outcome.kind == Kind::accepted || outcome.kind == Kind::again;
    if (kept != (outcome.status == 200)) std::abort();
    if (!kept && outcome.reason.empty()) std::abort();
    if (kept && (outcome.table < 1 || outcome.table > 9 || outcome.worldPlace < 1)) std::abort();
    return 0;
}
