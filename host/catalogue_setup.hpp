// SPDX-License-Identifier: GPL-3.0-or-later
// The program's catalogue: the first of the player's languages (host/user_languages.hpp) that the game has a
// compiled catalogue for, from the "locale" folder beside the program (a portable copy, the build tree) or
// else the system's locale folder. English, which needs none, when none is found or the player asks for it.
#pragma once

#include "i18n/catalogue.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace tarvel::host {

inline constexpr const char* kTextDomain = "tarvel";

// Where the catalogues lie for a program in `programFolder`.
std::filesystem::path localeFolder(const std::filesystem::path& programFolder);

// Null for English. Linux uses the C library's gettext; the Windows build reads the catalogue itself.
i18n::CataloguePtr openCatalogue(const std::filesystem::path& programFolder,
                                 const std::vector<std::string>& languages);

} // namespace tarvel::host
