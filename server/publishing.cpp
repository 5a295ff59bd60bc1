// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/publishing.hpp"

#include "rules/score_message.hpp"

#include <openssl/evp.h>

namespace scores {

namespace {

// Only kind, status and reason are set; the score fields keep their defaults.
PublishOutcome refusal(PublishOutcome::Kind kind, int status, std::string reason) {
    PublishOutcome out;
    out.kind = kind;
    out.status = status;
    out.reason = std::move(reason);
    return out;
}

} // namespace

// SHA-256 gives 32 bytes and so 64 lowercase hex characters, high nibble first: the byte 0xA3
// becomes "a3".
std::string recordHash(std::string_view identity) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(identity.data(), identity.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// Checks run from cheapest to dearest: the message (400), then whether a record is present (422)
// and its length (400), then the replay (422). The store is reached only when the replay agrees. A
// StorageError from keep() passes on to the caller.
PublishOutcome publish(Store& store, const Replayer& replay, std::optional<std::string_view> e,
                       std::optional<std::string_view> record, const std::string& now) {
    using Kind = PublishOutcome::Kind;
    if (!e) return refusal(Kind::malformed, 400, "The address carries no score message.");
    const rules::score::Parsed parsed = rules::score::read(*e);
    if (parsed.fault != rules::score::Fault::none)
        return refusal(Kind::malformed, 400, std::string(rules::score::faultText(parsed.fault)));
    if (!record || record->empty())
        return refusal(Kind::unverifiable, 422,
                       "The score came without the record of its game, so it cannot be replayed and is not "
                       "kept. Games published by Tarvel 1.1 and later carry their record.");
    if (record->size() > kLongestRecord)
        return refusal(Kind::malformed, 400, "The record is longer than any game's.");

    // The table and score come from the message, so the record must prove exactly the score that
    // was claimed.
    const Replay replayed = replay(*record, parsed.message.table, parsed.message.score);
    if (!replayed.verified)
        return refusal(Kind::disagrees, 422, "The record does not prove the score: " + replayed.reason);

    PublishOutcome out;
    out.table = parsed.message.table;
    out.score = parsed.message.score;
    out.name = rules::score::latin1ToUtf8(parsed.message.name);
    out.day = replayed.day;

    Entry entry;
    // The key is the hash of the identity the replay reports, not of the record text.
    entry.recordHash = recordHash(replayed.identity);
    entry.table = out.table;
    entry.day = out.day;
    entry.score = out.score;
    entry.name = out.name;
    entry.published = now;
    entry.record = std::string(*record);
    const Store::Kept kept = store.keep(entry);
    // A game the store already held is still answered with 200, as `again`, along with its current
    // places.
    out.kind = kept.added ? Kind::accepted : Kind::again;
    out.status = 200;
    out.worldPlace = kept.worldPlace;
    out.dayPlace = kept.dayPlace;
    return out;
}

} // namespace scores
