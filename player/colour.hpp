// Colours are written 0xRRGGBB throughout (text styles, the movie's palette); drawing wants each channel
// as a fraction.
#pragma once

#include <cstdint>

namespace player {

struct ColourChannels {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// The red, green and blue of 0xRRGGBB, each from 0 to 1. Bits above the low 24 are not looked at.
constexpr ColourChannels channelsOf(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

} // namespace player
