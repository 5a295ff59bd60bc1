// SPDX-License-Identifier: GPL-3.0-or-later
// tarvel-driver: plays the movie headless from commands on standard input (see driver.hpp).
//   tarvel-driver [--seed N] [--save-dir DIR] [--scores-site URL] [--games-site URL] < script
//   tarvel-driver --version
#include "tools/driver.hpp"

#include "player/render/png.hpp"
#include "tarvel/version.hpp"

#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    driver::DriverOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // --version counts only as the sole argument; given with others it falls through to the
        // usage message.
        if (arg == "--version" && argc == 2) {
            std::cout << "tarvel-driver " << tarvel::kVersion << "\n";
            return 0;
        }
        // Each option that takes a value needs one after it; an option at the end without its
        // value ends in the usage message and exit status 2.
        if (arg == "--seed" && i + 1 < argc) {
            try {
                // std::stoull throws on text that does not begin with a number or that overflows,
                // and the catch turns that into exit status 2.
                options.seed = std::stoull(argv[++i]);
            } catch (const std::exception&) {
                std::cerr << "tarvel-driver: --seed wants a whole number\n";
                return 2;
            }
        } else if (arg == "--save-dir" && i + 1 < argc) {
            options.saveDir = argv[++i];
        } else if (arg == "--scores-site" && i + 1 < argc) {
            options.scoresSite = argv[++i];
        } else if (arg == "--games-site" && i + 1 < argc) {
            options.gamesSite = argv[++i];
        } else {
            std::cerr
                << "usage: tarvel-driver [--seed N] [--save-dir DIR] [--scores-site URL] [--games-site URL]"
                   " < commands | --version\n";
            return 2;
        }
    }
    // Unties the C++ streams from C stdio, which speeds up output when a script gets thousands of
    // one-line answers.
    std::ios::sync_with_stdio(false);
    driver::Driver driver(std::cout, options);
    // Without this call the driver has no way to write PNG files.
    driver.setPngWriter(player::writeStagePng);
    driver.run(std::cin);
    return 0;
}
