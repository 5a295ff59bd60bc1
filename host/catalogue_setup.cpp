// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/catalogue_setup.hpp"

#include "host/bounded_file.hpp"

#include "i18n/mo_file.hpp"
#if !defined(_WIN32)
#include "i18n/system_catalogue.hpp"
#endif

#include <system_error>

namespace tarvel::host {

namespace {

std::filesystem::path catalogueFile(const std::filesystem::path& folder, const std::string& language) {
    return folder / language / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
}

} // namespace

std::filesystem::path localeFolder(const std::filesystem::path& programFolder) {
    std::error_code error;
    const std::filesystem::path beside = programFolder / "locale";
    if (std::filesystem::is_directory(beside, error)) return beside;
    return std::filesystem::path(TARVEL_SYSTEM_LOCALE_FOLDER);
}

i18n::CataloguePtr openCatalogue(const std::filesystem::path& programFolder,
                                 const std::vector<std::string>& languages) {
    const std::filesystem::path folder = localeFolder(programFolder);
    for (const std::string& language : languages) {
        // The game is written in English: that wish needs no catalogue and ends the search.
        if (language == "en" || language.starts_with("en_")) return nullptr;
        const std::filesystem::path file = catalogueFile(folder, language);
        const BoundedRead read = readBoundedFile(file, i18n::kMaxMoBytes);
        if (read.outcome != BoundedRead::Outcome::Read) continue;
#if defined(_WIN32)
        auto texts = i18n::readMo(read.bytes);
        if (!texts) continue;
        return std::make_shared<i18n::MoCatalogue>(language, std::move(*texts));
#else
        // Checked with our own reader first, so that a damaged file falls back as on Windows.
        if (!i18n::readMo(read.bytes)) continue;
        return std::make_shared<i18n::SystemCatalogue>(kTextDomain, folder, language);
#endif
    }
    return nullptr;
}

} // namespace tarvel::host
