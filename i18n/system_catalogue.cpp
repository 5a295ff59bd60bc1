// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/system_catalogue.hpp"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

namespace i18n {

SystemCatalogue::SystemCatalogue(std::string domain, const std::filesystem::path& localeFolder,
                                 std::string language)
    : domain_(std::move(domain)), language_(std::move(language)) {
    // Only the messages' category: numbers, dates and the character classes stay the C library's
    // defaults, which the game's text forms are written in. gettext looks no further than "C" for a locale
    // the system lacks, but honours LANGUAGE under C.UTF-8, which every glibc has.
    if (!std::setlocale(LC_MESSAGES, "") || std::string_view(std::setlocale(LC_MESSAGES, nullptr)) == "C")
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    setenv("LANGUAGE", language_.c_str(), 1);
    bindtextdomain(domain_.c_str(), localeFolder.c_str());
    bind_textdomain_codeset(domain_.c_str(), "UTF-8");
}

const char* SystemCatalogue::lookUp(const char* english) const {
    return dgettext(domain_.c_str(), english);
}

} // namespace i18n
