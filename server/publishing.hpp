// SPDX-License-Identifier: GPL-3.0-or-later
// A publish: the game's score message and the record beside it, checked and replayed, then kept.
#pragma once

#include "server/replay_check.hpp"
#include "server/store.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace scores {

struct PublishOutcome {
    enum class Kind { accepted, again, malformed, unverifiable, disagrees };
    Kind kind = Kind::malformed;
    int status = 400;   // the HTTP status the answer carries
    std::string reason; // for a refusal, in words
    int table = 0;
    rules::Score score = 0;
    std::string name; // UTF-8, as published
    std::optional<std::string> day;
    long long worldPlace = 0, dayPlace = 0;
};

// The outcome's kind in one word, as the request log shows it.
constexpr const char* kindName(PublishOutcome::Kind kind) {
    switch (kind) {
    case PublishOutcome::Kind::accepted:
        return "accepted";
    case PublishOutcome::Kind::again:
        return "again";
    case PublishOutcome::Kind::malformed:
        return "malformed";
    case PublishOutcome::Kind::unverifiable:
        return "unverifiable";
    case PublishOutcome::Kind::disagrees:
        return "disagrees";
    }
    return "?";
}

// Checks the message `e` and the record `record` (none when the address carried none), replays the
// record and keeps the score in `store` when everything agrees. `now` is the time of the publish,
// "YYYY-MM-DD HH:MM:SS" in UTC. Throws StorageError when the database fails.
PublishOutcome publish(Store& store, const Replayer& replay, std::optional<std::string_view> e,
                       std::optional<std::string_view> record, const std::string& now);

// The record's identity as the database keys it: SHA-256 in hexadecimal.
std::string recordHash(std::string_view identity);

} // namespace scores
