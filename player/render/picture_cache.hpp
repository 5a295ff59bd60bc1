// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures that do not change, drawn once at the resolution they are shown at and then only copied.
// A full vector redraw of a busy stage costs a large part of the frame budget; a copy costs little.
#pragma once

#include "player/geometry.hpp"
#include "player/render/canvas.hpp"

#include <cairo.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <pixman.h>
#include <string>
#include <string_view>
#include <unordered_map>

namespace player {

class PictureCache {
public:
    // Past this many pictures, or once their pixels would take more than `maxTargets` times the pixels of
    // the target they are copied onto, the cache starts afresh: a stream of never-repeated keys (a tweened
    // scale, say) cannot grow it without bound, and what a long game shows (every screen, every board)
    // stays within a few windows' worth of memory. The game's whole set of pictures at one size takes about
    // three windows' worth.
    explicit PictureCache(std::size_t maxPictures = 4096, std::size_t maxTargets = kTargetsOfPictures)
        : maxPictures_(maxPictures), maxTargets_(maxTargets) {}
    static constexpr std::size_t kTargetsOfPictures = 6;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Draws `draw`, which paints only inside `bounds` (current coordinates), through the cache under
    // `key`. The picture is kept per key and device scale and copied onto whole device pixels, within
    // half a pixel of where the vector drawing would fall (variants for every sub-pixel place of a
    // hundred small pictures would no longer fit the processor's caches). `opaque` promises that
    // `draw` covers every pixel of `bounds`: the picture keeps only the pixels it covers whole and
    // is copied without blending. Rotated or skewed coordinates, and calls made while a picture is
    // being drawn, are drawn directly.
    void paint(const Canvas& canvas, std::string_view key, Rect bounds,
               const std::function<void(const Canvas&)>& draw, bool opaque = false);

    // Fills the device pixels that lie wholly inside `rect` (current coordinates) with an opaque
    // colour (0xRRGGBB): a flat area costs a memory fill instead of a picture's copy. Its partly
    // covered edge pixels are left to whatever is drawn around it.
    void fill(const Canvas& canvas, Rect rect, std::uint32_t colour);

    // Drops every picture; the cache also does this by itself when the size of the target changes.
    void clear();
    std::size_t size() const { return pictures_.size(); }
    // The memory the pictures' pixels take, and the most they may take on the current target.
    std::size_t bytes() const { return bytes_; }
    std::size_t maxBytes() const;
    std::uint64_t misses() const { return misses_; }

private:
    struct Key {
        std::string name;
        long scaleX, scaleY; // device pixels per unit, in steps of 2^-20
        int phaseX, phaseY;  // quarter pixels
        bool opaque;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Picture {
        cairo_surface_t* surface = nullptr;
        cairo_pattern_t* pattern = nullptr;
        pixman_image_t* pixels = nullptr; // the same memory, for copies that bypass cairo
        int left = 0; // device pixels from the whole-pixel anchor to the picture's top left
        int top = 0;
        int width = 0;
        int height = 0;
    };

    Picture draw(const Key& key, const cairo_matrix_t& m, Rect bounds,
                 const std::function<void(const Canvas&)>& draw);
    // Copies (or fills) straight into an image target whose clip is whole rectangles; false when it
    // cannot, and the caller goes through cairo.
    bool blit(cairo_t* cr, const Picture* picture, std::uint32_t colour, int x, int y, int width, int height,
              bool opaque);
    void forgetTarget();

    std::unordered_map<Key, Picture, KeyHash> pictures_;
    std::size_t maxPictures_;
    std::size_t maxTargets_;
    int targetWidth_ = -1;
    int targetHeight_ = -1;
    int drawing_ = 0;
    // The target as pixman sees it, kept while the target's memory stays the same.
    pixman_image_t* targetPixels_ = nullptr;
    unsigned char* targetData_ = nullptr;
    std::uint64_t misses_ = 0;
    std::size_t bytes_ = 0;
};

} // namespace player
