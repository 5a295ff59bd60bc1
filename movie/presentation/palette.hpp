// SPDX-License-Identifier: GPL-3.0-or-later
// The movie's colours: the panel greys, the bevel gradient, the six ball gradients and the pale
// tints of the round buttons, as 0xRRGGBB.
#pragma once

#include <array>
#include <cstdint>

namespace presentation {

using Colour = std::uint32_t;

inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kFace = 0x999999; // panel, tray, sockets; the middle copy of captions
// The middle copy of the captions and digits: dark enough on the grey panel for WCAG AA (4.5:1 and
// more), while the light and dark copies beside it keep the engraved and embossed look.
inline constexpr Colour kCaptionInk = 0x262626;
inline constexpr Colour kCaptionLight = 0xCCCCCC;
inline constexpr Colour kCaptionDark = 0x333333;
inline constexpr Colour kArrowIcon = 0x333333;
inline constexpr Colour kBackLabel = 0xFF0000;  // the BACK button's label when pointed at or pressed
inline constexpr Colour kHintOrange = 0xFF8C00; // the hint's ring: no ball has this colour
inline constexpr double kShadowAlpha = 0.3;

struct GradientStop {
    double position; // 0..255, as the movie gives them
    Colour colour;
};

inline constexpr std::array<GradientStop, 3> kBevel{{{0, 0xFFFFFF}, {105, 0x808080}, {255, 0x202023}}};

// A ball's gradient: white at 0, then four colours at these positions.
inline constexpr std::array<double, 5> kBallStopPositions{0, 27, 90, 172, 226};
using BallColours = std::array<Colour, 5>;

// Colour n (1..6) of the cells is kBallColours[n - 1].
inline constexpr std::array<BallColours, 6> kBallColours{{
    {0xFFFFFF, 0xFF8080, 0xE60000, 0xA00000, 0xC00000}, // red
    {0xFFFFFF, 0x80FF80, 0x00FF00, 0x00A000, 0x00C000}, // green
    {0xFFFFFF, 0x8080FF, 0x0000FF, 0x0000A0, 0x0000C0}, // blue
    {0xFFFFFF, 0xFFFF80, 0xE1FF00, 0xA0A000, 0xC0C000}, // yellow
    {0xFFFFFF, 0xFF80FF, 0xE100FF, 0xA000A0, 0xC000C0}, // magenta
    {0xFFFFFF, 0x80FFFF, 0x00FFFF, 0x00A0A0, 0x00C0C0}, // cyan
}};

enum BallColour { Red = 1, Green, Blue, Yellow, Magenta, Cyan };

inline const BallColours& ballColours(int n) {
    return kBallColours[static_cast<std::size_t>(n - 1)];
}

// The pale balls of the round buttons and the turn markers.
inline constexpr BallColours kLevelTint{0xFFFFFF, 0xFFD5D5, 0xFFAAAA, 0xDFAAAA, 0xEAAAAA};
inline constexpr BallColours kVariantTint{0xFFFFFF, 0xD5FFD5, 0xAAFFAA, 0xAADFAA, 0xAAEAAA};
inline constexpr BallColours kPlayersTint{0xFFFFFF, 0xD5D5FF, 0xAAAAFF, 0xAAAADF, 0xAAAAEA};
inline constexpr BallColours kWindowTint{0xFFFFFF, 0xD5FFFF, 0xAAFFFF, 0xAADFDF, 0xAAEAEA};

// The pastel of the pill buttons: every channel c becomes c * 154 / 256 + 102, at most 255.
constexpr Colour lighten(Colour c) {
    Colour out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        Colour channel = (c >> shift) & 0xFF;
        Colour light = channel * 154 / 256 + 102;
        out |= (light > 255 ? 255 : light) << shift;
    }
    return out;
}

inline BallColours lighten(const BallColours& colours) {
    BallColours out{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        out[i] = lighten(colours[i]);
    return out;
}

} // namespace presentation
