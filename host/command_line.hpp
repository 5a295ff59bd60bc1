// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line. The game itself takes nothing from it; it only answers --help and
// --version, the two questions every desktop program answers in a terminal, and refuses anything else.
#pragma once

#include <string>
#include <vector>

namespace tarvel::host {

struct CommandLineAnswer {
    bool runGame = false;
    // When the game does not run: the text for standard output (status 0) or for standard error.
    std::string text;
    int status = 0;
};

// `arguments` are the arguments after the program's name.
CommandLineAnswer readCommandLine(const std::vector<std::string>& arguments);

} // namespace tarvel::host
