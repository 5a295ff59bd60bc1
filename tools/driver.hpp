// SPDX-License-Identifier: GPL-3.0-or-later
// The headless driver: the movie started as the game starts it, played by text commands, one a
// line, each query answered with one line of JSON. Tests, benchmarks and bots use it; the answers
// keep their shape.
#pragma once

#include "tools/movie_tester/movie_tester.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace driver {

// The most commands, sounds and addresses the driver keeps to answer with: the latest, so that a script
// playing thousands of games keeps the driver small.
inline constexpr std::size_t kKeptRecords = 1000;

struct DriverOptions {
    std::uint64_t seed = 0;
    // Where command 10 finds "tq.sav", as the host does beside its program; none: empty texts.
    std::optional<std::filesystem::path> saveDir;
    // The sites PUBLISH and GAMES lead to, as the host takes them: [WEB] of "tq.ini" in saveDir over the
    // build's, and these over both when given (an empty one switches a site off).
    std::optional<std::string> scoresSite;
    std::optional<std::string> gamesSite;
};

// Draws the stage into a PNG file of the given size (0 x 0: the stage's own 500 x 375); returns an
// error message, or an empty string on success. The driver has none until one is given.
using PngWriter =
    std::function<std::string(player::Stage& stage, const std::string& file, int width, int height)>;

class Driver {
public:
    explicit Driver(std::ostream& out, DriverOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Carries out one line; returns false once the line asks to stop ("quit").
    bool execute(std::string_view line);
    // Carries out every line of `in` up to its end or "quit".
    void run(std::istream& in);

    void setPngWriter(PngWriter writer) { png_ = std::move(writer); }
    movie::Movie& movie() { return tester_->movie(); }

private:
    // One line: its words, the first being the command's name, and the text after the name as typed.
    struct Line {
        const std::vector<std::string>& words;
        std::string_view rest;
    };
    // A command's name, the words it takes and what it does; the table of them is in driver.cpp.
    struct Command;
    static const Command* findCommand(std::string_view name);

    void command(const Line& line);
    // Keeps the tester's records as small as what a script can still ask for.
    void forgetWhatNoScriptAsksFor();
    void printBoard();
    void printState();
    void error(std::string_view message);

    std::ostream& out_;
    DriverOptions options_;
    // The movie, held as the host holds it, with what it sent out.
    std::unique_ptr<movie_tester::MovieTester> tester_;
    PngWriter png_;
};

} // namespace driver
