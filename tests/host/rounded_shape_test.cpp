// SPDX-License-Identifier: GPL-3.0-or-later
// The pixels that the window's rounded outline keeps.
#include "host/rounded_shape.hpp"

#include <gtest/gtest.h>

namespace tarvel::host {
namespace {

// Probes for the 640 x 480 shape with third value 24: the corner pixel and (3,3) are cut while
// (4,4) is kept, and along the top edge the cut ends between x 8 and 9, so (12,0) stays.
TEST(RoundedShape, CutsEachCornerByAQuarterOfTheEllipse) {
    const RoundedShape shape{640, 480, 24};
    struct Probe {
        int x, y;
        bool inside;
    };
    // (636,476) and (635,475) are (3,3) and (4,4) mirrored as 639 - x and 479 - y; points on or
    // past the border, such as (640,240), count as outside.
    for (Probe p :
         {Probe{0, 0, false}, Probe{3, 3, false}, Probe{4, 4, true}, Probe{12, 0, true}, Probe{0, 12, true},
          Probe{8, 0, false}, Probe{9, 0, true}, Probe{0, 240, true}, Probe{320, 0, true},
          Probe{639, 479, false}, Probe{636, 476, false}, Probe{635, 475, true}, Probe{639, 240, true},
          Probe{640, 240, false}, Probe{-1, 240, false}, Probe{320, 480, false}})
        EXPECT_EQ(roundedShapeContains(shape, p.x, p.y), p.inside) << p.x << "," << p.y;
}

TEST(RoundedShape, TheFourCornersMirrorEachOther) {
    // Mirroring every pixel left-right and top-bottom covers all four corners, including a 20 x 10
    // shape whose third value exceeds both sides.
    for (RoundedShape shape : {RoundedShape{512, 384, 19}, RoundedShape{1024, 768, 38},
                               RoundedShape{640, 100, 24}, RoundedShape{20, 10, 38}}) {
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x) {
                bool inside = roundedShapeContains(shape, x, y);
                ASSERT_EQ(roundedShapeContains(shape, shape.width - 1 - x, y), inside) << x << "," << y;
                ASSERT_EQ(roundedShapeContains(shape, x, shape.height - 1 - y), inside) << x << "," << y;
            }
    }
}

TEST(RoundedShape, WithoutAnEllipseTheWholeRectangleCounts) {
    // With a third value of 0, even the first and last pixels of a 196 x 196 shape are kept.
    EXPECT_TRUE(roundedShapeContains({196, 196, 0}, 0, 0));
    EXPECT_TRUE(roundedShapeContains({196, 196, 0}, 195, 195));
}

} // namespace
} // namespace tarvel::host
