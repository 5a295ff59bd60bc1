/*
 * Fills a 7 x 7 block of cells on the level-1 board with frames d1 to d6 in turn, sets the middle
 * cell to b, and saves a 1024 x 768 drawing.
 */
#include "stage_fixture.hpp"

#include <gtest/gtest.h>

using presentation::testing::StageFixture;

TEST(Smoke, DrawsTheStage) {
    StageFixture f;
    f.attachBoard(1);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            f.cell(r, c).gotoAndStop("d" + std::to_string((r * 7 + c) % 6 + 1));
    f.cell(3, 3).gotoAndStop("b");
    auto image = f.render(1024, 768);
    cairo_surface_write_to_png(image.get(), "/tmp/smoke.png");
}
