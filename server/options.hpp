// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of tarvel-scores.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace scores {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8470;
    // "sqlite:PATH" or a "postgresql://" address.
    std::string database;
    // A second PostgreSQL address the pages are read from (a streaming replica); empty: the first.
    std::string readDatabase;
    // Publishes one address may make per minute; 0 lifts the limit (a benchmark on one machine).
    int publishesPerMinute = 30;
    // Take the client's address from the last X-Forwarded-For entry (only behind a reverse proxy).
    bool behindProxy = false;
    // Worker threads. A client's connection keeps its worker for as long as it stays open (up to a few idle
    // seconds between its requests), so this is how many connections are served at once.
    int threads = 64;
};

struct ParsedCommandLine {
    std::optional<Options> options; // none: the program stops, with `exitCode` and `message`
    int exitCode = 0;
    std::string message; // the text to print: help or version to standard output, an error to standard error
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usage();

} // namespace scores
