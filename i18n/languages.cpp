// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/languages.hpp"

#include <algorithm>
#include <cctype>

namespace i18n {

namespace {

// True only for a non-empty text whose every character passes std::isalpha in the current C
// locale; the empty language of a name such as "_DE" fails here.
bool isLetters(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// A linear search keeps the first place of a language that turns up twice, so an earlier
// preference is never pushed back by a later one.
void addOnce(std::vector<std::string>& list, const std::string& language) {
    if (std::find(list.begin(), list.end(), language) == list.end()) list.push_back(language);
}

} // namespace

// Trace: "pt-br.UTF-8" is cut at '.' to "pt-br", becomes "pt_br", splits into "pt" and "BR", and
// gives {"pt_BR", "pt"}. When neither '.' nor '@' occurs, both finds give npos and the whole name
// stays.
std::vector<std::string> languagesOfLocale(std::string_view locale) {
    // The encoding and the modifier say nothing about the words.
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    if (locale == "C" || locale == "POSIX") return {};
    std::string name(locale);
    std::replace(name.begin(), name.end(), '-', '_');
    const std::size_t underscore = name.find('_');
    std::string language = name.substr(0, underscore);
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The language must be two or three letters, so a name such as "English_United States" gives
    // nothing.
    if (!isLetters(language) || language.size() < 2 || language.size() > 3) return {};
    if (underscore == std::string::npos) return {language};
    std::string region = name.substr(underscore + 1);
    std::transform(region.begin(), region.end(), region.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A region is kept when it is letters or exactly three digits ("es_419" gives "es_419" and
    // "es"); any other region, an empty one included ("de_"), leaves only the language.
    if (!isLetters(region) && !(region.size() == 3 && std::all_of(region.begin(), region.end(), ::isdigit)))
        return {language};
    return {language + "_" + region, language};
}

// The LANGUAGE entries come first, in their listed order, and the locale's languages follow;
// addOnce drops any repeat.
std::vector<std::string> wantedLanguages(const Environment& environment) {
    std::vector<std::string> wanted;
    auto value = [&](const char* name) -> std::string {
        std::optional<std::string> v = environment(name);
        return v ? *v : std::string();
    };
    // The first of the locale variables that is set decides; LANGUAGE, when set, lists what comes first.
    std::string locale;
    // An empty value counts as unset: an empty LC_ALL does not stop the search, and LC_MESSAGES is
    // tried next.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = value(name); !locale.empty()) break;
    const std::string list = value("LANGUAGE");
    std::size_t start = 0;
    // "fr:de_AT" runs as "fr" (0..2), then "de_AT" (3..8), then start becomes 9 and the loop ends.
    // The <= lets an empty piece after a final colon be read, and it adds nothing.
    while (start <= list.size() && !list.empty()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::vector<std::string> languages =
            languagesOfLocale(std::string_view(list).substr(start, end - start));
        for (const std::string& language : languages)
            addOnce(wanted, language);
        start = end + 1;
    }
    for (const std::string& language : languagesOfLocale(locale))
        addOnce(wanted, language);
    return wanted;
}

} // namespace i18n
