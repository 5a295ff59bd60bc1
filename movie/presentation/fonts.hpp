// SPDX-License-Identifier: GPL-3.0-or-later
// The two faces the movie draws with, found through fontconfig: a bold rounded display face in
// capitals for every fixed text, and a plain sans face for the texts filled in at run time.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace presentation::fonts {

// The display face stands in for the movie's "Balloon Bd BT"; the sans face for its "Arial".
inline constexpr const char* kDisplayFamily = "Dosis";
// Dosis has no Cyrillic letters: Comfortaa, as rounded and as plain, draws those (SIL Open Font Licence).
inline constexpr const char* kDisplayFallbackFamily = "Comfortaa";
inline constexpr const char* kDisplayFamilies = "Dosis,Comfortaa";
inline constexpr int kDisplayWeight = 800; // ExtraBold
inline constexpr const char* kSansFamily = "Liberation Sans";

struct Requirement {
    std::string family;
    int fontconfigWeight; // FC_WEIGHT_*
    std::string package;  // the Debian package that brings it
};

std::vector<Requirement> requirements();
// The requirements that fontconfig cannot satisfy with the family itself.
std::vector<Requirement> missing();

class MissingFontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws MissingFontError naming every missing face and its package.
void require();

} // namespace presentation::fonts
