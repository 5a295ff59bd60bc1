// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the display list: the ShowAll scale at any size, pixels at known places, and no drawing when
// nothing changed.
#include "test_movie.hpp"

#include "player/render/canvas.hpp"
#include "player/render/renderer.hpp"

#include <cstring>
#include <gtest/gtest.h>

using namespace player;
using player::testing::TestMovie;

namespace {

// Colours as 0xRRGGBB, compared with what `pixelAt` reads; black is 0.
constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

// The left half of the stage red; a blue disc of radius 50 at (375, 187.5) on frame 1, green on frame 2;
// a 20 x 20 black square in a child clip at (100, 100) scaled to 50 %.
struct Picture : TestMovie {
    Clip* disc = nullptr;

    Picture() {
        // Fills x 0 to 250, the left half of the 500-wide stage.
        root->setDraw([](Canvas& c, const Clip&) {
            cairo_set_source_rgb(c.cr(), 1, 0, 0);
            cairo_rectangle(c.cr(), 0, 0, 250, 375);
            cairo_fill(c.cr());
        });
        root->place({.depth = 1,
                     .name = "disc",
                     .make =
                         [] {
                             auto clip = std::make_shared<Clip>(2);
                             // Stops the disc on frame 1, so it stays blue until a test moves it
                             // to frame 2.
                             clip->setScript(1, [](Clip& self) { self.stop(); });
                             clip->setDraw([](Canvas& c, const Clip& self) {
                                 if (self.currentFrame() == 1)
                                     cairo_set_source_rgb(c.cr(), 0, 0, 1);
                                 else
                                     cairo_set_source_rgb(c.cr(), 0, 1, 0);
                                 // A full turn, 2π, gives a whole disc around the clip's origin.
                                 cairo_arc(c.cr(), 0, 0, 50, 0, 6.283185307179586);
                                 cairo_fill(c.cr());
                             });
                             return clip;
                         },
                     .x = 375,
                     .y = 187.5});
        // Scaled to 50 %, the 20 px square covers stage 100 to 110 on both axes.
        root->place({.depth = 2,
                     .name = "square",
                     .make =
                         [] {
                             auto clip = std::make_shared<Clip>(1);
                             clip->setDraw([](Canvas& c, const Clip&) {
                                 cairo_set_source_rgb(c.cr(), 0, 0, 0);
                                 cairo_rectangle(c.cr(), 0, 0, 20, 20);
                                 cairo_fill(c.cr());
                             });
                             return clip;
                         },
                     .x = 100,
                     .y = 100,
                     .scaleX = 0.5,
                     .scaleY = 0.5});
        load();
        disc = root->childClip("disc");
    }
};

// (375, 145) is 42.5 px from the disc's centre, inside radius 50; (375, 130) is 57.5 px away,
// outside. (104, 104) falls in the black square, and (112, 112) lies past its edge on the red
// half.
TEST(Render, SameDisplayListAtTwoSizesPutsThingsInTheirScaledPlaces) {
    struct Probe {
        double sx, sy; // stage coordinates
        std::uint32_t colour;
    };
    const std::vector<Probe> probes{{10, 10, kRed},    {240, 370, kRed},   {375, 187.5, kBlue},
                                    {375, 145, kBlue}, {375, 130, kWhite}, {480, 20, kWhite},
                                    {104, 104, 0},     {112, 112, kRed}};
    for (auto [w, h] : {std::pair{500, 375}, std::pair{1024, 768}}) {
        Picture m;
        Renderer renderer;
        SurfacePtr image = makeImage(w, h);
        renderer.render(m.stage, image.get());
        // 768 / 375 = 1024 / 500 = 2.048, so one factor serves both axes at each size.
        double scale = w / 500.0;
        for (const Probe& p : probes)
            EXPECT_EQ(pixelAt(image.get(), int(p.sx * scale), int(p.sy * scale)), p.colour)
                << w << "x" << h << " at stage " << p.sx << "," << p.sy;
    }
}

// At 1000 × 375 the scale is min(2, 1) = 1, so the stage is centred with 250 px spare on each
// side.
TEST(Render, LetterboxedViewCentresTheStage) {
    Picture m;
    Renderer renderer;
    SurfacePtr image = makeImage(1000, 375);
    renderer.render(m.stage, image.get());
    EXPECT_EQ(pixelAt(image.get(), 249, 100), kWhite) << "left of the stage";
    EXPECT_EQ(pixelAt(image.get(), 251, 100), kRed) << "the stage starts at x = 250";
    EXPECT_EQ(pixelAt(image.get(), 250 + 375, 187), kBlue);
}

// The first call draws. A tick on a stopped movie changes nothing, a move to another frame draws,
// and a surface of a new size draws again: three frames in all.
TEST(Render, DrawsOnlyWhenSomethingChanged) {
    Picture m;
    Renderer renderer;
    SurfacePtr image = makeImage(500, 375);
    EXPECT_TRUE(renderer.renderIfChanged(m.stage, image.get()));
    m.stage.tick();
    EXPECT_FALSE(renderer.renderIfChanged(m.stage, image.get())) << "a stopped movie draws nothing";
    m.disc->gotoAndStop(2);
    EXPECT_TRUE(renderer.renderIfChanged(m.stage, image.get()));
    EXPECT_EQ(pixelAt(image.get(), 375, 187), kGreen);
    EXPECT_FALSE(renderer.renderIfChanged(m.stage, image.get()));
    SurfacePtr larger = makeImage(1000, 750);
    EXPECT_TRUE(renderer.renderIfChanged(m.stage, larger.get())) << "a new size draws again";
    EXPECT_EQ(renderer.framesDrawn(), 3u);
}

// The loop clip keeps its playhead moving between frames 2 and 3 but draws nothing, so none of the
// four ticks should cause a redraw.
TEST(Render, LoopingTimelineThatShowsNothingNewIsNotDrawnAgain) {
    // A main loop over frames 2 and 3 with no drawing of its own, above a still picture.
    Picture m;
    auto loop = std::make_shared<Clip>(3);
    loop->setScript(3, [](Clip& c) { c.gotoAndPlay(2); });
    m.root->attach(loop, "loop", 5);
    Renderer renderer;
    SurfacePtr image = makeImage(500, 375);
    renderer.renderIfChanged(m.stage, image.get());
    std::vector<bool> drawn;
    for (int i = 0; i < 4; ++i) {
        m.stage.tick();
        drawn.push_back(renderer.renderIfChanged(m.stage, image.get()));
    }
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(loop->currentFrame(), 2);
}

TEST(Render, SameStateGivesTheSamePixels) {
    Picture a, b;
    Renderer first, second;
    SurfacePtr one = makeImage(640, 480), two = makeImage(640, 480);
    a.disc->gotoAndStop(2);
    b.disc->gotoAndStop(2);
    first.render(a.stage, one.get());
    second.render(b.stage, two.get());
    // Flushing before reading the raw data makes sure every drawing operation has reached memory.
    // Stride × 480 covers every row of the image.
    cairo_surface_flush(one.get());
    cairo_surface_flush(two.get());
    const int bytes = cairo_image_surface_get_stride(one.get()) * 480;
    EXPECT_EQ(0, std::memcmp(cairo_image_surface_get_data(one.get()), cairo_image_surface_get_data(two.get()),
                             bytes));
}

TEST(Render, HiddenClipsAndHiddenPlayerShowNothing) {
    Picture m;
    Renderer renderer;
    SurfacePtr image = makeImage(500, 375);
    m.disc->setVisible(false);
    renderer.render(m.stage, image.get());
    EXPECT_EQ(pixelAt(image.get(), 375, 187), kWhite);
    // Hiding the player blanks everything, even the red half drawn by the root.
    m.stage.setShown(false);
    renderer.render(m.stage, image.get());
    EXPECT_EQ(pixelAt(image.get(), 10, 10), kWhite);
}

} // namespace
