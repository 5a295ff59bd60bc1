// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/assets/sounds.hpp"

#include <cctype>
#include <cstddef>

namespace assets {

namespace embedded {
// Defined in the sources that the build generates from the .wav files.
extern const unsigned char sound_s1[];
extern const std::size_t sound_s1Size;
extern const unsigned char sound_s2[];
extern const std::size_t sound_s2Size;
} // namespace embedded

namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::span<const unsigned char> soundData(std::string_view linkage) {
    if (sameName(linkage, "_s1")) return {embedded::sound_s1, embedded::sound_s1Size};
    if (sameName(linkage, "_s2")) return {embedded::sound_s2, embedded::sound_s2Size};
    return {};
}

} // namespace assets
