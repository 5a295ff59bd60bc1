// SPDX-License-Identifier: GPL-3.0-or-later
// Where PUBLISH and GAMES lead: the sites of a score service and of its games page, set by the player in
// "tq.ini" (section WEB, keys SCORES and GAMES) or given to the build by a packager (the CMake options
// TARVEL_SCORES_SITE and TARVEL_GAMES_SITE, empty unless given). The game reads them and never writes them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvel::host {

inline constexpr std::string_view kWebSection = "WEB";
inline constexpr std::string_view kScoresSiteKey = "SCORES";
inline constexpr std::string_view kGamesSiteKey = "GAMES";

struct WebSites {
    std::string scores;
    std::string games;

    bool operator==(const WebSites&) const = default;
};

// The sites the build was given.
WebSites builtInWebSites();

// Whether `site` can stand before a path: "http://" or "https://" and a host, with no blank or control
// character anywhere (the address it starts goes to the browser as one argument, and must stay one address).
bool isUsableSite(std::string_view site);

// The sites `iniText` sets, each key on its own over `fallback`. A key that is present counts even when it
// is empty, so that a player can switch off a site the build was given; a value that is no usable site sets
// none.
WebSites readWebSites(std::string_view iniText, const WebSites& fallback);
// The same for the file at `path`; `fallback` when the file is missing or cannot be read.
WebSites loadWebSites(const std::filesystem::path& path, const WebSites& fallback);

} // namespace tarvel::host
