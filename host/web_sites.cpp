// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web_sites.hpp"

#include "host/bounded_file.hpp"
#include "host/ini_profile.hpp"
#include "host/settings_file.hpp"
#include "host/web_address.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#ifndef TARVEL_SCORES_SITE
// With no build value the site is empty, which isUsableSite rejects, so the built-in site is then
// empty.
#define TARVEL_SCORES_SITE ""
#endif
#ifndef TARVEL_GAMES_SITE
#define TARVEL_GAMES_SITE ""
#endif

namespace tarvel::host {

WebSites builtInWebSites() {
    // A build value that is no usable site becomes empty, which means no site.
    const auto usable = [](std::string_view site) {
        return isUsableSite(site) ? std::string(site) : std::string();
    };
    return {usable(TARVEL_SCORES_SITE), usable(TARVEL_GAMES_SITE)};
}

bool isUsableSite(std::string_view site) {
    // A space, a control byte or DEL anywhere rules the site out; bytes above 0x7f pass.
    const bool plain = std::none_of(site.begin(), site.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code <= 0x20 || code == 0x7f;
    });
    return plain && isWebAddress(site);
}

WebSites readWebSites(std::string_view iniText, const WebSites& fallback) {
    const std::string_view keys[] = {kScoresSiteKey, kGamesSiteKey};
    // Values come back in the order of keys: index 0 for SCORES, index 1 for GAMES.
    const std::vector<std::optional<std::string>> values = findProfileValues(iniText, kWebSection, keys);
    const auto site = [](const std::optional<std::string>& value, const std::string& otherwise) {
        // An absent key keeps the fallback; a present one that is empty or unusable gives an empty
        // site, which switches it off.
        if (!value) return otherwise;
        return isUsableSite(*value) ? *value : std::string();
    };
    return {site(values[0], fallback.scores), site(values[1], fallback.games)};
}

WebSites loadWebSites(const std::filesystem::path& path, const WebSites& fallback) {
    // What cannot be read gives the build's sites; loadSettingsFile has told the player about it already.
    const BoundedRead file = readBoundedFile(path, kMaxSettingsFileBytes);
    // A missing, unreadable or oversized file gives the fallback alike.
    if (file.outcome != BoundedRead::Outcome::Read) return fallback;
    return readWebSites(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
                        fallback);
}

} // namespace tarvel::host
