// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/fonts.hpp"

#include <fontconfig/fontconfig.h>

#include <strings.h>

namespace presentation::fonts {

std::vector<Requirement> requirements() {
    // Each entry pairs a family with the exact fontconfig weight it must match and the package
    // named in require's message; require names missing faces in this order.
    return {{kDisplayFamily, FC_WEIGHT_EXTRABOLD, "fonts-dosis"},
            {kDisplayFallbackFamily, FC_WEIGHT_BOLD, "fonts-comfortaa"},
            {kSansFamily, FC_WEIGHT_REGULAR, "fonts-liberation2"}};
}

namespace {

// Whether fontconfig has the family at this weight, rather than a substitute from another family.
bool available(const Requirement& wanted) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, wanted.fontconfigWeight);
    // Config and default substitution fill in the pattern before matching. FcFontMatch returns the
    // nearest font, which may belong to another family, so the result is checked below.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* family = nullptr;
        int weight = 0;
        // Found only when the match has this family (case-insensitive) and exactly this weight. A
        // same-family font at another weight counts as missing.
        found = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                strcasecmp(reinterpret_cast<const char*>(family), wanted.family.c_str()) == 0 &&
                FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                weight == wanted.fontconfigWeight;
        // The match and the pattern are both released whether or not the check passed.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

} // namespace

std::vector<Requirement> missing() {
    std::vector<Requirement> out;
    for (const Requirement& r : requirements())
        if (!available(r)) out.push_back(r);
    return out;
}

void require() {
    std::vector<Requirement> gone = missing();
    // With every face present, nothing is thrown.
    if (gone.empty()) return;
    std::string message = "Tarvel cannot draw its texts: fontconfig finds no";
    // The first missing face follows a space and later ones follow "and no". Two missing faces
    // read: no "Dosis" (Debian package fonts-dosis) and no "Comfortaa" (Debian package
    // fonts-comfortaa).
    for (std::size_t i = 0; i < gone.size(); ++i)
        message +=
            (i ? " and no " : " ") + ("\"" + gone[i].family + "\" (Debian package " + gone[i].package + ")");
    message += ". Install it with scripts/install-deps, which also refreshes the font cache (fc-cache).";
    throw MissingFontError(message);
}

} // namespace presentation::fonts
