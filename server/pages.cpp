// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/pages.hpp"

namespace scores {

namespace {

// Indexed by table number minus one: three games, each at three levels.
constexpr std::array<std::string_view, rules::kScoreTables> kTitles{
    "REMOVER (NOVICE)",    "REMOVER (EXPERT)",    "REMOVER (MASTER)",    //
    "COLOR LIFE (NOVICE)", "COLOR LIFE (EXPERT)", "COLOR LIFE (MASTER)", //
    "CHECKERS (NOVICE)",   "CHECKERS (EXPERT)",   "CHECKERS (MASTER)"};

// The game's panel grey, its striped bars and dark captions, the magenta of its publish button and its
// lettering (Dosis, as on the screens, with the sans the game writes small print in after it).
constexpr std::string_view kStyle = R"(<style>
body{margin:0;background:#999999;color:#333333;font-family:Dosis,"Liberation Sans",Arial,sans-serif}
header,main,footer{max-width:64rem;margin:0 auto;padding:0.5rem 1rem}
h1{font-size:2rem;letter-spacing:0.1em;color:#ffffff;text-shadow:1px 1px 0 #333333,-1px -1px 0 #cccccc;margin:0.5rem 0}
h2{font-size:1.3rem;color:#ffffff;text-shadow:1px 1px 0 #333333;margin:1.2rem 0 0.4rem}
.tables{display:grid;grid-template-columns:repeat(auto-fill,minmax(18rem,1fr));gap:0.8rem}
section{background:#cccccc;border-radius:0.8rem;padding:0.4rem 0.6rem 0.6rem;box-shadow:2px 2px 0 #333333}
h3{font-size:1rem;margin:0.2rem 0 0.4rem;letter-spacing:0.05em}
table{width:100%;border-collapse:collapse;font-size:1rem}
td{padding:0.15rem 0.4rem}
tr:nth-child(odd) td{background:#a3a3a3}
tr:nth-child(even) td{background:#8f8f8f}
td.place{width:1.6rem;text-align:right;color:#ffffff}
td.name{overflow-wrap:anywhere}
td.score{text-align:right;font-weight:bold;overflow-wrap:anywhere}
td.date{text-align:right;font-size:0.8rem;white-space:nowrap}
p.empty{margin:0.3rem 0;font-style:italic}
.answer{background:#cccccc;border-radius:0.8rem;padding:0.8rem 1rem;box-shadow:2px 2px 0 #333333}
.accepted h2{color:#00a000;text-shadow:none}
.refused h2{color:#e60000;text-shadow:none}
a{color:#a000a0}
a.button{display:inline-block;background:#e100ff;color:#ffffff;border-radius:1rem;padding:0.3rem 1rem;text-decoration:none}
footer{font-size:0.85rem}
</style>)";

// Opens the document up to and including <main>. Each page built here ends with kFoot, which
// closes what this opens.
std::string head(std::string_view title) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                      "<title>";
    out += escapeHtml(title);
    out += "</title>";
    out += kStyle;
    out += "</head><body><header><h1>TARVEL</h1></header><main>";
    return out;
}

// Closes main, body and html as opened by head().
const std::string_view kFoot =
    "</main><footer><p>Every score here was checked by replaying its game with the game's own rules. "
    "A game played with the hint's help is a real game and counts like any other: the hint is part of "
    "the game.</p></footer></body></html>\n";

// Appends one section for table `number`. Places count from 1 in the order of `rows`, so the rows
// must already be sorted best first. With `dates`, the first ten characters of `published` are
// shown, which is the date part of "YYYY-MM-DD HH:MM:SS".
void table(std::string& out, int number, const std::vector<Standing>& rows, bool dates) {
    out += "<section><h3>";
    out += escapeHtml(tableTitle(number));
    out += "</h3>";
    // An empty table still gets its section and title, so the grid keeps one box per table.
    if (rows.empty()) {
        out += "<p class=\"empty\">No scores yet.</p></section>";
        return;
    }
    out += "<table>";
    int place = 0;
    for (const Standing& row : rows) {
        out += "<tr><td class=\"place\">" + std::to_string(++place) + "</td><td class=\"name\">";
        out += escapeHtml(row.name);
        out += "</td><td class=\"score\">" + rules::scoreText(row.score) + "</td>";
        if (dates) {
            out += "<td class=\"date\">";
            out += escapeHtml(row.published.substr(0, 10));
            out += "</td>";
        }
        out += "</tr>";
    }
    out += "</table></section>";
}

// 11, 12 and 13 take "th" even though their last digit is 1, 2 or 3. So 11 gives "11th" and 112
// gives "112th" (its last two digits are 12), while 21 gives "21st" and 102 gives "102nd".
std::string ordinal(long long n) {
    const long long lastTwo = n % 100, last = n % 10;
    const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                         : last == 1                      ? "st"
                         : last == 2                      ? "nd"
                         : last == 3                      ? "rd"
                                                          : "th";
    return std::to_string(n) + suffix;
}

} // namespace

// Only the five characters that are special in elements and quoted attributes are replaced. Every
// other byte is copied as it is, so UTF-8 multibyte sequences pass through unchanged. The reserve
// is a lower bound, since replacements grow the text.
std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string_view tableTitle(int table) {
    // A number outside 1 to kScoreTables gives an empty title rather than reading outside kTitles.
    if (table < 1 || table > rules::kScoreTables) return "";
    return kTitles[static_cast<std::size_t>(table - 1)];
}

// The world tables show publish dates. The daily tables leave them out, because every row there
// shares the one day named in the heading.
std::string tablesPage(const TablesView& view) {
    std::string out = head("Tarvel world tables");
    out += "<h2>World tables</h2><div class=\"tables\">";
    for (int t = 1; t <= rules::kScoreTables; ++t)
        table(out, t, view.world[static_cast<std::size_t>(t - 1)], true);
    out += "</div><h2>Daily deal of ";
    out += escapeHtml(view.day);
    out += "</h2><div class=\"tables\">";
    for (int t = 1; t <= rules::kScoreTables; ++t)
        table(out, t, view.daily[static_cast<std::size_t>(t - 1)], false);
    out +=
        "</div><p>The same deal for everyone today, one per table: start it in the game with the key D.</p>";
    out += kFoot;
    return out;
}

std::string publishPage(const PublishOutcome& outcome) {
    using Kind = PublishOutcome::Kind;
    // `again` (the store already held this game) is shown like `accepted`, differing only in its
    // wording. The other kinds are refusals.
    const bool kept = outcome.kind == Kind::accepted || outcome.kind == Kind::again;
    std::string out = head(kept ? "Tarvel: score accepted" : "Tarvel: score refused");
    out += kept ? "<div class=\"answer accepted\">" : "<div class=\"answer refused\">";
    if (kept) {
        out += "<h2>Score accepted</h2><p>";
        out += escapeHtml(outcome.name);
        out += ", your " + rules::scoreText(outcome.score) + " points in ";
        out += escapeHtml(tableTitle(outcome.table));
        out += outcome.kind == Kind::again ? " were already in the world table" : " are in the world table";
        out += ": " + ordinal(outcome.worldPlace) + " place.</p>";
        // A daily place appears only when the replay found a day, which means the game was that
        // day's deal.
        if (outcome.day) {
            out += "<p>In the daily deal of ";
            out += escapeHtml(*outcome.day);
            out += ": " + ordinal(outcome.dayPlace) + " place.</p>";
        }
    } else {
        // `unverifiable` gets its own heading; `malformed` and `disagrees` share "Score refused".
        out += outcome.kind == Kind::unverifiable ? "<h2>Score not verifiable</h2><p>"
                                                  : "<h2>Score refused</h2><p>";
        out += escapeHtml(outcome.reason);
        out += "</p>";
    }
    out += "<p><a class=\"button\" href=\"/\">World tables</a></p></div>";
    out += kFoot;
    return out;
}

// Always uses the refused style. The title is escaped once for the <title> inside head() and again
// here for the heading.
std::string messagePage(std::string_view title, std::string_view text) {
    std::string out = head("Tarvel: " + std::string(title));
    out += "<div class=\"answer refused\"><h2>";
    out += escapeHtml(title);
    out += "</h2><p>";
    out += escapeHtml(text);
    out += "</p><p><a class=\"button\" href=\"/\">World tables</a></p></div>";
    out += kFoot;
    return out;
}

} // namespace scores
