// SPDX-License-Identifier: GPL-3.0-or-later
// Readies the fonts the movie draws with before anything is drawn or measured. On Linux the system's
// fontconfig already knows the faces that scripts/install-deps installs; the Windows build ships its faces
// in a folder beside the program, with the fontconfig configuration "fonts.conf" that names that folder.
#pragma once

#include <filesystem>

namespace tarvel::host {

// Throws std::runtime_error naming what is missing when the fonts cannot be set up.
void setUpFonts(const std::filesystem::path& programFolder);

} // namespace tarvel::host
