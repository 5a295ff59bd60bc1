// SPDX-License-Identifier: GPL-3.0-or-later
// Which catalogues the player wants, in order, from the environment as gettext reads it: LANGUAGE (a list
// separated by colons), else the first of LC_ALL, LC_MESSAGES and LANG that is set. "de_DE.UTF-8@euro"
// asks for "de_DE", then "de"; "C" and "POSIX" ask for English, which ends the list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace i18n {

using Environment = std::function<std::optional<std::string>(const char* name)>;

std::vector<std::string> wantedLanguages(const Environment& environment);

// The languages a locale name asks for: "pt_BR.UTF-8" gives "pt_BR" and "pt"; a Windows name with a
// hyphen ("de-DE") reads the same; empty for "C", "POSIX" and names that are no language.
std::vector<std::string> languagesOfLocale(std::string_view locale);

} // namespace i18n
