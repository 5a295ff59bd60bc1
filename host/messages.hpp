// SPDX-License-Identifier: GPL-3.0-or-later
// The host's own messages (a file that cannot be read, written or used, what could not be saved) in the
// player's language. Each is written whole in English, its blanks named in braces ("{file}", "{reason}"),
// marked with N_ for `make pot` and looked up whole, so that a translation puts the blanks where its language
// wants them. The catalogue is the program's one, set once at start; without it the English text stands.
#pragma once

#include "i18n/catalogue.hpp"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvel::host {

using i18n::N_;

void setMessageCatalogue(i18n::CataloguePtr catalogue);

struct Blank {
    std::string_view name;
    std::string_view value;
};

// `english` in the player's language, each "{name}" of `blanks` filled in with its value (values are not
// looked into again, so a file name holding braces stays as it is).
std::string message(const char* english, std::initializer_list<Blank> blanks = {});

// A path as UTF-8 on every system, for a blank.
std::string pathText(const std::filesystem::path& path);

} // namespace tarvel::host
