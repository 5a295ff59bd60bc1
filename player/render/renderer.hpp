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
    // Draws all of the stage, or with `only` just the damaged areas.
    void draw(Stage& stage, cairo_surface_t* surface, bool only);
    void drawObject(Canvas& canvas, const DisplayObject& object, const Stage& stage, bool only);
    bool reachesDamage(const cairo_rectangle_int_t& pixels) const;
    void drawTextField(Canvas& canvas, const TextField& field, const Stage& stage);
    // Clips `cr` to the damaged areas that `bounds` (current coordinates) reaches; false when it reaches
    // none.
    bool clipToDamage(cairo_t* cr, const Rect& bounds);
    // Finds, for each damaged area, the last drawing that covers it with opaque colour; what comes
    // before that drawing is not drawn there.
    void findCovers(const DisplayObject& object, const Transform& outside, const cairo_rectangle_int_t& stagePixels);
    // The drawing of `clip` is next: the areas it covers are drawn from here on.
    void uncover(const Clip& clip);

    std::uint64_t lastRevision_ = 0;
    int lastWidth_ = -1;
    int lastHeight_ = -1;
    std::uint64_t framesDrawn_ = 0;
    std::vector<PixelArea> repainted_;
    // The areas the current drawing is limited to: apart, from the top down.
    std::vector<cairo_rectangle_int_t> damaged_;
    std::vector<const Clip*> coveredBy_;          // per damaged area, the opaque drawing that covers it
    std::vector<char> active_;                    // per damaged area, whether drawings reach it yet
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
