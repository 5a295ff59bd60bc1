// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the stage's display list onto an image of any size, the stage scaled to fit whole with its
// aspect kept and centred. Drawing is a pure function of the display list and the image size.
#pragma once

#include "player/stage.hpp"

#include <cairo.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace player {

// A rectangle of image pixels.
struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelArea&) const = default;
};

class Renderer {
public:
    Renderer();
    ~Renderer();

    // Draws the whole stage onto `surface` (an image surface), at the surface's size.
    void render(Stage& stage, cairo_surface_t* surface);
    // Draws only what changed since the last drawn frame: the stage's damaged areas on the picture
    // already in `surface`, or all of it when the size is new or the stage says everything changed.
    // The pixels are exactly those a whole drawing gives. Returns whether it drew anything.
    bool renderIfChanged(Stage& stage, cairo_surface_t* surface);
    // The areas of the image the last drawing changed (the whole image after a whole drawing); they
    // do not overlap.
    const std::vector<PixelArea>& repainted() const { return repainted_; }
    // How many frames have been drawn.
    std::uint64_t framesDrawn() const { return framesDrawn_; }

private:
    // One drawing of the display list, in drawing order: a clip's own drawing, then its children's.
    struct Entry {
        const DisplayObject* object;
        cairo_matrix_t matrix;          // its coordinates to the image's pixels
        cairo_rectangle_int_t ownReach; // the pixels its own drawing can colour (when drawing damage)
        cairo_rectangle_int_t reach;    // the same for it and everything inside it
        std::size_t end;                // the entry after everything inside it
        bool draws;                     // it draws something of its own
        cairo_rectangle_int_t opaque;   // the whole pixels its opaque area covers (when drawing damage)
    };

    // Draws all of the stage, or with `only` just the damaged areas.
    void draw(Stage& stage, cairo_surface_t* surface, bool only);
    // Lists `object` and what is inside it; returns how many entries that made.
    std::size_t list(const DisplayObject& object, const cairo_matrix_t& outside, bool only);
    // Finds, for each damaged area, the last drawing that covers it with opaque colour; what comes
    // before that drawing is not drawn there.
    void findCovers(const cairo_rectangle_int_t& stagePixels);
    // Draws the listed drawings that reach the damaged areas [first, last), clipped to them; all of
    // them, unclipped, when the range is empty.
    void drawEntries(Canvas& canvas, const Stage& stage, std::size_t first, std::size_t last);
    bool reachesDamage(const cairo_rectangle_int_t& pixels, std::size_t first, std::size_t last) const;
    // The drawing of `clip` is next: the areas it covers are drawn from here on.
    void uncover(const Clip& clip, std::size_t first, std::size_t last);
    // Clips `cr` to the damaged areas that `reach` (pixels) meets; false when it meets none.
    bool clipToDamage(cairo_t* cr, const cairo_rectangle_int_t& reach, std::size_t first, std::size_t last);
    void drawTextField(Canvas& canvas, const TextField& field, const Stage& stage);

    std::uint64_t lastRevision_ = 0;
    int lastWidth_ = -1;
    int lastHeight_ = -1;
    std::uint64_t framesDrawn_ = 0;
    std::vector<PixelArea> repainted_;
    // The areas the current drawing is limited to: apart, from the top down.
    std::vector<cairo_rectangle_int_t> damaged_;
    std::vector<const Clip*> coveredBy_; // per damaged area, the opaque drawing that covers it
    std::vector<char> active_;           // per damaged area, whether drawings reach it yet
    std::vector<Entry> entries_;
    // What the list of drawings for damage was made for: the stage's layout and the image's size. A frame
    // that only changes what drawings show (a pulsing ball) draws from the same list, without walking the
    // display list, whose objects a frame 40 ms after the last finds out of the processor's caches.
    struct Listed {
        const Stage* stage = nullptr;
        std::uint64_t layout = 0;
        int width = -1, height = -1;
        bool operator==(const Listed&) const = default;
    };
    Listed listed_;
};

// A convenience for tests and tools: an ARGB image surface of the given size, owned.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
SurfacePtr makeImage(int width, int height);
// The colour of one pixel as 0xRRGGBB (alpha dropped, un-premultiplied).
std::uint32_t pixelAt(cairo_surface_t* image, int x, int y);

} // namespace player
