// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/user_languages.hpp"

#include "i18n/languages.hpp"

#include <cstdlib>

namespace tarvel::host {

std::vector<std::string> userLanguages() {
    // Hands the language rules a lookup that copies an environment variable's value, or gives
    // nothing when it is unset.
    return i18n::wantedLanguages([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

} // namespace tarvel::host
