// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/options.hpp"

#include "tarvel/version.hpp"

#include <charconv>

namespace scores {

namespace {

// Succeeds only when all of `text` is one decimal number from `low` to `high`, and leaves `out`
// untouched otherwise. from_chars stops at the first non-digit, and the end check rejects anything
// left over: with 1 to 65535, "8470" gives true, "80x" and "" give false. A number too large for
// an int sets an error, so it also fails instead of wrapping.
bool parseNumber(const std::string& text, int low, int high, int& out) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// Exit code 2 with the options left empty makes main print this message to standard error and
// stop.
ParsedCommandLine failure(const std::string& message) {
    ParsedCommandLine out;
    out.exitCode = 2;
    out.message = "tarvel-scores: " + message + "\nTry 'tarvel-scores --help'.\n";
    return out;
}

// rfind(prefix, 0) can match only at position 0, so this tests whether the address starts with
// either spelling of the scheme.
bool isPostgres(const std::string& address) {
    return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

} // namespace

std::string usage() {
    return "Usage: tarvel-scores --db sqlite:PATH | --db postgresql://... [options]\n"
           "The score service of Tarvel: replays every published game and keeps the world tables.\n"
           "\n"
           "  --listen HOST:PORT    where to answer (default 127.0.0.1:8470)\n"
           "  --db DATABASE         sqlite:PATH (one file) or a postgresql:// address\n"
           "  --db-read DATABASE    a second postgresql:// address the pages are read from\n"
           "  --rate N              publishes per minute from one address (default 30, 0: no limit)\n"
           "  --behind-proxy        take the client's address from X-Forwarded-For\n"
           "  --threads N           connections served at once (default 64)\n"
           "  --help                this text\n"
           "  --version             the version\n";
}

// Arguments are read left to right, and a repeated option overwrites the earlier one. --help and
// --version return at once with exit code 0 and no options. An invalid argument before them
// returns its failure first.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the following argument as this option's value and advances `i` past it so the loop
        // does not read it again. Returns false when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) return false;
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (argument == "--help") {
            ParsedCommandLine out;
            out.message = usage();
            return out;
        }
        if (argument == "--version") {
            ParsedCommandLine out;
            out.message = std::string("tarvel-scores ") + tarvel::kVersion + "\n";
            return out;
        }
        if (argument == "--behind-proxy") {
            options.behindProxy = true;
        } else if (argument == "--listen") {
            if (!value(text)) return failure("--listen needs HOST:PORT");
            // The last colon separates the port, so "[::1]:8470" splits as "[::1]" and "8470". A
            // colon at position 0 means an empty host, as in ":8470", which is refused.
            const std::size_t colon = text.rfind(':');
            if (colon == std::string::npos || colon == 0 ||
                !parseNumber(text.substr(colon + 1), 1, 65535, options.port))
                return failure("--listen needs HOST:PORT with a port of 1 to 65535, not '" + text + "'");
            options.host = text.substr(0, colon);
            // An IPv6 host loses its brackets, so "[::1]" becomes "::1". The size check leaves
            // "[]" alone.
            if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
                options.host = options.host.substr(1, options.host.size() - 2);
        } else if (argument == "--db") {
            if (!value(options.database)) return failure("--db needs sqlite:PATH or a postgresql:// address");
            // "sqlite:" is 7 characters, so a path of at least one character must follow it.
            if (!(options.database.rfind("sqlite:", 0) == 0 && options.database.size() > 7) &&
                !isPostgres(options.database))
                return failure("--db needs sqlite:PATH or a postgresql:// address, not '" + options.database +
                               "'");
        } else if (argument == "--db-read") {
            if (!value(options.readDatabase) || !isPostgres(options.readDatabase))
                return failure("--db-read needs a postgresql:// address");
        } else if (argument == "--rate") {
            if (!value(text) || !parseNumber(text, 0, 1'000'000, options.publishesPerMinute))
                return failure("--rate needs a whole number of publishes per minute, 0 or more");
        } else if (argument == "--threads") {
            if (!value(text) || !parseNumber(text, 1, 1024, options.threads))
                return failure("--threads needs a whole number from 1 to 1024");
        } else {
            return failure("unknown argument '" + argument + "'");
        }
    }
    // These checks run after the loop because --db and --db-read may come in any order.
    if (options.database.empty()) return failure("--db is required");
    // A separate read address is accepted only when the main database is PostgreSQL too.
    if (!options.readDatabase.empty() && !isPostgres(options.database))
        return failure("--db-read needs the first database to be PostgreSQL too");
    ParsedCommandLine out;
    out.options = options;
    return out;
}

} // namespace scores
