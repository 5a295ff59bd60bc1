// SPDX-License-Identifier: GPL-3.0-or-later
// The service's pages: the tables, the answer to a publish, and the short pages of refusals and faults.
// Everything is drawn on the server and reads without script; every text from outside is escaped.
#pragma once

#include "server/publishing.hpp"
#include "server/store.hpp"

#include "rules/parameters.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace scores {

// `text` made safe inside HTML elements and quoted attribute values.
std::string escapeHtml(std::string_view text);

// The title of table `table` (1 to rules::kScoreTables), as the game's top-ten screen writes it.
std::string_view tableTitle(int table);

struct TablesView {
    std::array<std::vector<Standing>, rules::kScoreTables> world;
    std::string day; // "YYYY-MM-DD"
    std::array<std::vector<Standing>, rules::kScoreTables> daily;
};

// How many rows a table on the page shows.
inline constexpr int kRowsShown = 10;

std::string tablesPage(const TablesView& view);
std::string publishPage(const PublishOutcome& outcome);
// A page for a fault of the service or a refusal before any checking (too many requests, no database).
std::string messagePage(std::string_view title, std::string_view text);

} // namespace scores
