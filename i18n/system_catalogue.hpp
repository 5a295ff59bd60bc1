// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's own gettext (glibc's libintl) over the compiled catalogues of one text domain. Used where
// the C library has it; the Windows build, whose libintl is a stub, reads the catalogues itself
// (mo_file.hpp).
#pragma once

#include "i18n/catalogue.hpp"

#include <filesystem>
#include <string>

namespace i18n {

class SystemCatalogue : public Catalogue {
public:
    // Binds `domain` to the catalogues under `localeFolder` (<language>/LC_MESSAGES/<domain>.mo) and has
    // gettext look up `language`'s, whether or not the system has that locale installed: the player asked
    // for the language, not for its number formats.
    SystemCatalogue(std::string domain, const std::filesystem::path& localeFolder, std::string language);

    const char* lookUp(const char* english) const override;
    std::string language() const override { return language_; }

private:
    std::string domain_;
    std::string language_;
};

} // namespace i18n
