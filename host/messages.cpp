// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/messages.hpp"

#include <utility>

namespace tarvel::host {

namespace {

// A function-local static, set up on first use; it holds null until setMessageCatalogue runs, and
// get() then hands null to translate.
i18n::CataloguePtr& catalogue() {
    static i18n::CataloguePtr current;
    return current;
}

} // namespace

void setMessageCatalogue(i18n::CataloguePtr catalogue) {
    tarvel::host::catalogue() = std::move(catalogue);
}

// Scans the translated text for "{name}" pairs left to right: it copies the text before each pair,
// then the blank's value, or the braces and name unchanged when no blank has that name. An
// unclosed '{' and everything after the last pair are copied as they are. With only file =
// "a.sav", "{file} is {size}" gives "a.sav is {size}".
std::string message(const char* english, std::initializer_list<Blank> blanks) {
    const std::string_view text = i18n::translate(catalogue().get(), english);
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const Blank* found = nullptr;
        for (const Blank& blank : blanks)
            if (blank.name == name) found = &blank;
        result.append(text.substr(at, open - at));
        if (found)
            result.append(found->value);
        else
            result.append(text.substr(open, close - open + 1));
        // The search goes on after the '}', past the appended value, so a value is never scanned
        // again.
        at = close + 1;
    }
    result.append(text.substr(at));
    return result;
}

std::string pathText(const std::filesystem::path& path) {
    // u8string holds char8_t, so its bytes are copied into a std::string unchanged.
    const std::u8string name = path.u8string();
    return {reinterpret_cast<const char*>(name.data()), name.size()};
}

} // namespace tarvel::host
