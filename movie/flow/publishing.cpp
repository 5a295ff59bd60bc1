// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/publishing.hpp"

#include "movie/flow/crypto.hpp"
#include "movie/flow/web_services.hpp"

#include "player/text_field.hpp"
#include "rules/record.hpp"
#include "rules/replay.hpp"

namespace flow {

std::optional<std::string> scoreMessage(std::string_view score, int tableNumberPlusOne,
                                        std::string_view name) {
    constexpr char kSeparator = '\t';
    const std::string table = std::to_string(tableNumberPlusOne);
    std::string message;
    // Fields are joined with a tab between them and none at the end. For example, score "1500",
    // table 4 and name "Ann" begin the message "1500\t4\tAnn\t", followed by the game code and
    // edition.
    for (std::string_view field : {score, std::string_view(table), name, web::kGameCode, web::kEdition}) {
        // The service would read the fields of another message.
        if (field.find(kSeparator) != std::string_view::npos) return std::nullopt;
        if (!message.empty()) message += kSeparator;
        message += field;
    }
    return message;
}

namespace {

// A site written with a closing slash names the same place; the path brings its own.
std::string siteWithoutSlash(std::string_view site) {
    // Every trailing slash goes: "site//" becomes "site", so the path's own slash is never
    // doubled.
    while (!site.empty() && site.back() == '/')
        site.remove_suffix(1);
    return std::string(site);
}

} // namespace

std::string scoreServiceAddress(std::string_view site, std::string_view encodedMessage,
                                std::string_view record) {
    // The encoded message is decimal digits only, so it stands in the query as it is.
    std::string address = siteWithoutSlash(site);
    address += web::kScoreServicePath;
    address += '?';
    address += web::kScoreQueryKey;
    address += '=';
    address += encodedMessage;
    // The record key is added only when there is a record, so an unproven game sends the score
    // alone.
    if (!record.empty()) {
        address += '&';
        address += web::kRecordQueryKey;
        address += '=';
        address += record;
    }
    return address;
}

std::string gamesPageAddress(std::string_view site) {
    std::string address = siteWithoutSlash(site);
    address += web::kGamesPagePath;
    address += '?';
    address += web::kGamesPageQuery;
    return address;
}

std::string publishedName(std::string_view name) {
    std::u32string codes = player::utf8ToCodePoints(name);
    for (char32_t& code : codes)
        if (code >= 256) code = U'?';
    return player::codePointsToUtf8(codes);
}

std::string provenRecord(const engine::Game& game) {
    if (!game.recorded) return {};
    rules::Record record = game.record;
    // The final scores are stamped onto a copy of the record before the replay, so the replay
    // checks that the moves reach exactly these scores.
    record.score1 = game.score1;
    record.score2 = game.score2;
    const rules::Replay replay = rules::replay(record);
    // Only a replay that is both legal and finished counts as proof; anything else sends no
    // record.
    return replay.legal && replay.over ? rules::recordText(record) : std::string();
}

void publishBestEntry(player::Clip& top, std::string_view site, int vGType, int vLevel,
                      std::string_view record) {
    const std::string score = top.getVariable("S0").toString();
    // An empty first score means an empty table, so nothing is sent.
    if (score.empty()) return;
    if (top.getVariable("N0").toString().empty())
        top.setVariable("N0", player::Value(std::string(web::kNoName)));
    // For example, vGType 2 and vLevel 1 give table number plus one = 1 + 1 * 3 = 4.
    const int tableNumberPlusOne = vLevel + (vGType - 1) * 3;
    const std::optional<std::string> message =
        scoreMessage(score, tableNumberPlusOne, publishedName(top.getVariable("N0").toString()));
    // A field holding a tab stops the send altogether.
    if (!message) return;
    top.getURL(scoreServiceAddress(site, Crypto(*message), record), web::kBrowserWindow);
}

} // namespace flow
