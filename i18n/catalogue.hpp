// SPDX-License-Identifier: GPL-3.0-or-later
// The player's language: every text the game shows is looked up in a catalogue of the gettext form, whose
// keys are the English texts. Without a catalogue, or for a text it lacks, the English text stands.
#pragma once

#include <memory>
#include <string>

namespace i18n {

// Marks a text for `make pot` where it is written down; it is looked up where it is shown.
constexpr const char* N_(const char* english) {
    return english;
}

class Catalogue {
public:
    virtual ~Catalogue() = default;
    // The text in the catalogue's language, or `english` itself; the result lives as long as the catalogue
    // (or as `english`).
    virtual const char* lookUp(const char* english) const = 0;
    // The language the catalogue holds ("de", "pt_BR"), empty for English.
    virtual std::string language() const = 0;
};

using CataloguePtr = std::shared_ptr<const Catalogue>;

// The text through `catalogue`, or `english` when there is none.
inline const char* translate(const Catalogue* catalogue, const char* english) {
    return catalogue ? catalogue->lookUp(english) : english;
}

} // namespace i18n
