// SPDX-License-Identifier: GPL-3.0-or-later
// The folder that holds the program file, where the settings and save files live. It is found from the
// running program itself, never from the command line or the environment.
#pragma once

#include <filesystem>

namespace tarvel::host {

// Throws std::filesystem::filesystem_error when the program file cannot be found.
std::filesystem::path programFolder();

} // namespace tarvel::host
