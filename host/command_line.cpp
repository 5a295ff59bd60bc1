// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/command_line.hpp"

#include "tarvel/version.hpp"

namespace tarvel::host {

namespace {

// The exit status of a refused command line, as for any tool used the wrong way.
constexpr int kUsageStatus = 2;

const char* const kHelp =
    "Usage: tarvel [--help | --version]\n"
    "\n"
    "Tarvel, a board game of jumping balls. Started without arguments, it opens the game's window.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "The window size and options are kept in tq.ini, the names and scores in tq.sav and the game in\n"
    "progress in tq.game: beside the program when its folder can be written, otherwise tq.ini in\n"
    "$XDG_CONFIG_HOME/tarvel (~/.config/tarvel) and the others in $XDG_DATA_HOME/tarvel\n"
    "(~/.local/share/tarvel).\n";

} // namespace

CommandLineAnswer readCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {.runGame = true, .text = {}, .status = 0};
    if (arguments.size() == 1 && arguments[0] == "--help")
        return {.runGame = false, .text = kHelp, .status = 0};
    if (arguments.size() == 1 && arguments[0] == "--version")
        return {.runGame = false, .text = std::string("tarvel ") + tarvel::kVersion + "\n", .status = 0};
    // One line naming the first word it cannot take (after --help or --version, anything is one); control
    // characters are not echoed to the terminal.
    const bool question = arguments[0] == "--help" || arguments[0] == "--version";
    const std::string& refused = arguments[question ? 1 : 0];
    std::string shown;
    for (char c : refused.substr(0, 80))
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return {.runGame = false,
            .text = "tarvel: unknown argument '" + shown + "' (tarvel --help lists the two it takes)\n",
            .status = kUsageStatus};
}

} // namespace tarvel::host
