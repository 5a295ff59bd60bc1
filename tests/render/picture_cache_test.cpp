// SPDX-License-Identifier: GPL-3.0-or-later
// The picture cache: when it draws and when it copies, what it keeps per window size, and that a
// copy gives the pixels the drawing would.
#include "player/render/picture_cache.hpp"
#include "player/render/renderer.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using player::Canvas;
using player::PictureCache;

// A red disc of radius 10 on a 30 x 30 area, the kind of picture a movie repeats.
void disc(const Canvas& canvas) {
    // The disc spans 5 to 25 on each axis, the same area as the {5, 5, 20, 20} bounds that the
    // tests pass to the cache.
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_arc(cr, 15, 15, 10, 0, 2 * M_PI);
    cairo_fill(cr);
}

// An image of the given size painted white, with a cairo context of its own that the destructor
// frees; at() reads one pixel as 0xRRGGBB.
struct Target {
    player::SurfacePtr image;
    cairo_t* cr;
    Target(int w, int h) : image(player::makeImage(w, h)), cr(cairo_create(image.get())) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    ~Target() { cairo_destroy(cr); }
    std::uint32_t at(int x, int y) const { return player::pixelAt(image.get(), x, y); }
};

TEST(PictureCache, DrawsOncePerKeyAndScaleAndCopiesAfterwards) {
    PictureCache cache;
    Target t(200, 100);
    int draws = 0;
    auto counted = [&](const Canvas& c) {
        ++draws;
        disc(c);
    };
    Canvas canvas(t.cr);
    // Translations of 0, 40 and 80 put the disc's centre at x = 15, 55 and 95; the cache draws it
    // on the first pass and copies it on the other two, so there is one draw and three red
    // centres.
    for (double x : {0.0, 40.0, 80.0}) {
        cairo_save(t.cr);
        cairo_translate(t.cr, x, 0);
        cache.paint(canvas, "disc", {5, 5, 20, 20}, counted);
        cairo_restore(t.cr);
    }
    EXPECT_EQ(draws, 1);
    for (int x : {15, 55, 95})
        EXPECT_EQ(t.at(x, 15), 0xFF0000u) << x;
    cairo_save(t.cr);
    // Scale 2 gives a new device size, so "disc" is drawn again, and "other" is a new key, so it
    // is drawn too: three draws and three kept pictures.
    cairo_scale(t.cr, 2, 2);
    cache.paint(canvas, "disc", {5, 5, 20, 20}, counted);
    cache.paint(canvas, "other", {5, 5, 20, 20}, counted);
    cairo_restore(t.cr);
    EXPECT_EQ(draws, 3) << "a new scale and a new key each draw once";
    EXPECT_EQ(cache.size(), 3u);
}

// The first target is gone before the larger one is painted; the cache drops the picture made for
// the old size, leaving one entry after two misses.
TEST(PictureCache, StartsAfreshWhenTheTargetChangesSize) {
    PictureCache cache;
    {
        Target t(100, 100);
        cache.paint(Canvas(t.cr), "disc", {5, 5, 20, 20}, disc);
    }
    Target larger(120, 100);
    cache.paint(Canvas(larger.cr), "disc", {5, 5, 20, 20}, disc);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.misses(), 2u);
}

TEST(PictureCache, KeepsItsPicturesWithinAFewTargetsWorthOfMemory) {
    // One target's worth: 100 x 100 pixels; each picture takes 60 x 60 of them.
    PictureCache cache(4096, 1);
    Target t(100, 100);
    const Canvas canvas(t.cr);
    int draws = 0;
    auto counted = [&](const Canvas& c) {
        ++draws;
        disc(c);
    };
    // With a, b, a, b only two draws happen: the second a and b are copies.
    for (const char* key : {"a", "b", "a", "b"})
        cache.paint(canvas, key, {0, 0, 60, 60}, counted);
    EXPECT_EQ(draws, 2) << "two pictures that fit were drawn again";
    EXPECT_LE(cache.bytes(), cache.maxBytes());
    // After c the cache holds one picture and stays within budget, and a must then be drawn again,
    // the fourth draw.
    cache.paint(canvas, "c", {0, 0, 60, 60}, counted);
    EXPECT_EQ(cache.size(), 1u) << "a third picture past the budget did not start the cache afresh";
    EXPECT_LE(cache.bytes(), cache.maxBytes());
    EXPECT_EQ(t.at(15, 15), 0xFF0000u) << "the picture past the budget was not drawn";
    cache.paint(canvas, "a", {0, 0, 60, 60}, counted);
    EXPECT_EQ(draws, 4);
}

TEST(PictureCache, GivesThePixelsOfTheDrawing) {
    PictureCache cache;
    Target warm(100, 100), copied(100, 100), drawn(100, 100);
    for (Target* t : {&warm, &copied}) { // drawn into the cache on the first, copied on the second
        cairo_save(t->cr);
        cairo_translate(t->cr, 30, 20);
        cairo_scale(t->cr, 1.5, 1.5);
        cache.paint(Canvas(t->cr), "disc", {5, 5, 20, 20}, disc);
        cairo_restore(t->cr);
    }
    EXPECT_EQ(cache.misses(), 1u);
    cairo_translate(drawn.cr, 30, 20);
    cairo_scale(drawn.cr, 1.5, 1.5);
    disc(Canvas(drawn.cr));
    // Edge pixels go through one more rounding when blended from a picture.
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 2) return false;
        return true;
    };
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_TRUE(near(copied.at(x, y), drawn.at(x, y))) << x << "," << y;
}

TEST(PictureCache, DrawsDirectlyWhatItCannotCopy) {
    PictureCache cache;
    Target t(100, 100);
    int draws = 0;
    auto counted = [&](const Canvas& c) {
        ++draws;
        disc(c);
    };
    // A rotation is neither a translation nor a scale, so the cache cannot copy a picture and
    // keeps none.
    cairo_rotate(t.cr, 0.3);
    cache.paint(Canvas(t.cr), "disc", {5, 5, 20, 20}, counted);
    cache.paint(Canvas(t.cr), "disc", {5, 5, 20, 20}, counted);
    EXPECT_EQ(draws, 2) << "rotated coordinates are drawn every time";
    EXPECT_EQ(cache.size(), 0u);
    cairo_identity_matrix(t.cr);
    // A picture that paints another through the same cache draws the inner one into itself.
    cache.paint(Canvas(t.cr), "outer", {0, 0, 40, 40}, [&](const Canvas& c) {
        // The inner paint goes to the outer picture's canvas, so only outer is kept: size 1, with
        // inner's draw the third.
        cache.paint(c, "inner", {5, 5, 20, 20}, counted);
    });
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(t.at(15, 15), 0xFF0000u);
}

TEST(PictureCache, FillsAndOpaquePicturesKeepOnlyWholePixels) {
    PictureCache cache;
    Target t(40, 40);
    cairo_scale(t.cr, 1.5, 1.5); // (2, 2)-(12, 12) covers device 3 .. 18
    // The fill covers only whole device pixels: column 18, half covered, stays white and is not
    // blended.
    cache.fill(Canvas(t.cr), {2, 2, 10, 10}, 0x336699);
    EXPECT_EQ(t.at(3, 3), 0x336699u);
    EXPECT_EQ(t.at(17, 17), 0x336699u);
    EXPECT_EQ(t.at(18, 10), 0xFFFFFFu) << "the last column is covered by half only";
    // The final true marks the picture opaque; at scale 1.5 its area 14 to 24 maps to device
    // pixels 21 to 36, and like the fill it keeps only whole pixels, so 21 is grey and 36 white.
    cache.paint(
        Canvas(t.cr), "grey", {14, 2, 10, 10},
        [](const Canvas& c) {
            cairo_set_source_rgb(c.cr(), 0.5, 0.5, 0.5);
            cairo_rectangle(c.cr(), 14, 2, 10, 10);
            cairo_fill(c.cr());
        },
        true);
    EXPECT_EQ(t.at(21, 10), 0x808080u);
    EXPECT_EQ(t.at(36, 10), 0xFFFFFFu) << "past the picture's whole pixels";
}

} // namespace
