// SPDX-License-Identifier: GPL-3.0-or-later
// The 0xRRGGBB split that every colour drawn goes through.
#include "player/colour.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

namespace {

TEST(ColourChannels, SplitsRedGreenBlueFromTheHighByteDown) {
    struct Case {
        std::uint32_t rgb;
        double red, green, blue;
    };
    const Case cases[] = {
        {0x000000, 0, 0, 0},
        {0xFFFFFF, 1, 1, 1},
        {0xFF0000, 1, 0, 0},
        {0x00FF00, 0, 1, 0},
        {0x0000FF, 0, 0, 1},
        {0x336699, 0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0},
        // A byte above the colour (an alpha someone left in) changes nothing.
        {0xFF000000, 0, 0, 0},
        {0x80FFFFFF, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const player::ColourChannels got = player::channelsOf(c.rgb);
        EXPECT_EQ(got.red, c.red) << std::hex << c.rgb;
        EXPECT_EQ(got.green, c.green) << std::hex << c.rgb;
        EXPECT_EQ(got.blue, c.blue) << std::hex << c.rgb;
    }
}

} // namespace
