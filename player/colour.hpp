// SPDX-License-Identifier: GPL-3.0-or-later
// Colours are written 0xRRGGBB throughout (text styles, the movie's palette); drawing wants each channel
// as a fraction.
#pragma once

#include <cstdint>

namespace player {

struct ColourBytes {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The red, green and blue of 0xRRGGBB, each from 0 to 255. Bits above the low 24 are not looked at.
constexpr ColourBytes bytesOf(std::uint32_t rgb) {
    return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
            static_cast<int>(rgb & 0xFF)};
}

struct ColourChannels {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// The red, green and blue of 0xRRGGBB, each from 0 to 1. Bits above the low 24 are not looked at.
constexpr ColourChannels channelsOf(std::uint32_t rgb) {
    const ColourBytes bytes = bytesOf(rgb);
    return {bytes.red / 255.0, bytes.green / 255.0, bytes.blue / 255.0};
}

} // namespace player
