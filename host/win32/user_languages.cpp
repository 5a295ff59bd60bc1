// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/user_languages.hpp"

#include "i18n/languages.hpp"

#include <windows.h>

#include <cstdlib>

namespace tarvel::host {

std::vector<std::string> userLanguages() {
    // The variables first, as on Linux (and as a player who sets LANG in a shell expects).
    std::vector<std::string> wanted =
        i18n::wantedLanguages([](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            if (!value) return std::nullopt;
            return std::string(value);
        });
    if (!wanted.empty()) return wanted;
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID ui = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    const int length = LCIDToLocaleName(ui, name, LOCALE_NAME_MAX_LENGTH, 0);
    if (length <= 1) return {};
    // Locale names are ASCII ("de-DE", "pt-BR").
    std::string ascii;
    for (int i = 0; i + 1 < length; ++i)
        ascii += static_cast<char>(name[i] < 0x80 ? name[i] : '?');
    return i18n::languagesOfLocale(ascii);
}

} // namespace tarvel::host
