// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/render/picture_cache.hpp"

#include "player/colour.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace player {

namespace {

// With a single phase, the rounded origin is always a whole pixel and every key's phase is 0.
constexpr int kPhases = 1; // places kept per pixel and axis for each picture: whole pixels only
// Scales closer than this share a picture: a millionth of 1000 device pixels is far below a pixel.
constexpr double kScaleSteps = 1 << 20;

// Rounds toward negative infinity for a positive divisor: floorDiv(-3, 2) gives -((3 + 1) / 2) =
// -2, not -1.
long floorDiv(long a, long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Accepts only matrices with no rotation or shear and positive scales. Any other matrix makes
// paint and fill draw through cairo instead.
bool isAxisAligned(const cairo_matrix_t& m) {
    return std::abs(m.xy) < 1e-9 && std::abs(m.yx) < 1e-9 && m.xx > 0 && m.yy > 0;
}

} // namespace

std::size_t PictureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.name);
    // Folds the name hash with both scales, the phase pair packed into one number, and the opaque
    // flag, by multiply and xor.
    for (long part :
         {k.scaleX, k.scaleY, static_cast<long>(k.phaseX * kPhases + k.phaseY), static_cast<long>(k.opaque)})
        h = h * 1000003u ^ std::hash<long>()(part);
    return h;
}

// Pictures are released first, then the pixman wrapper around the target.
PictureCache::~PictureCache() {
    clear();
    forgetTarget();
}

void PictureCache::clear() {
    // Each picture owns three references: the pixman wrapper, the pattern and the surface. The
    // byte count restarts at zero.
    for (auto& [key, picture] : pictures_) {
        if (picture.pixels) pixman_image_unref(picture.pixels);
        cairo_pattern_destroy(picture.pattern);
        cairo_surface_destroy(picture.surface);
    }
    pictures_.clear();
    bytes_ = 0;
}

std::size_t PictureCache::maxBytes() const {
    // An unknown target size leaves the budget unlimited. Otherwise the budget is maxTargets_ full
    // ARGB copies of the target; for example, 4 × 800 × 600 × 4 gives 7,680,000 bytes.
    if (targetWidth_ <= 0 || targetHeight_ <= 0) return SIZE_MAX;
    return maxTargets_ * static_cast<std::size_t>(targetWidth_) * static_cast<std::size_t>(targetHeight_) * 4;
}

// Clearing targetData_ makes the next blit build a fresh wrapper.
void PictureCache::forgetTarget() {
    if (targetPixels_) pixman_image_unref(targetPixels_);
    targetPixels_ = nullptr;
    targetData_ = nullptr;
}

// Copies a picture, or fills a colour when picture is null, straight into the target's memory with
// pixman. It returns false, so the caller uses cairo instead, unless the target is a plain ARGB32
// image outside any group, the operator is OVER, there is no device offset and the clip is made of
// whole-pixel rectangles.
bool PictureCache::blit(cairo_t* cr, const Picture* picture, std::uint32_t colour, int x, int y,
                        int pictureWidth, int pictureHeight, bool opaque) {
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_get_group_target(cr) != target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 ||
        cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return false;
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    // A device offset would make device coordinates differ from the pixel positions in the
    // surface's memory.
    if (offsetX != 0 || offsetY != 0) return false;

    // The clip in device pixels; swapping the matrix costs less than saving the whole state.
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    // The clip is read under the identity matrix to get it in device pixels, then the caller's
    // matrix is put back.
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    cairo_set_matrix(cr, &user);
    // A failed status means the clip cannot be given as rectangles, so the fast path is not taken.
    bool whole = clip->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; whole && i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& r = clip->rectangles[i];
        whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
                r.height == std::floor(r.height);
    }
    if (!whole) {
        cairo_rectangle_list_destroy(clip);
        return false;
    }

    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    // The wrapper shares the surface's memory. It is rebuilt only when the data pointer or the
    // size changes.
    if (!targetPixels_ || data != targetData_ || pixman_image_get_width(targetPixels_) != width ||
        pixman_image_get_height(targetPixels_) != height) {
        forgetTarget();
        targetPixels_ =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, reinterpret_cast<uint32_t*>(data),
                                     cairo_image_surface_get_stride(target));
        targetData_ = data;
    }
    // Pending cairo drawing must land in memory before pixman writes there.
    cairo_surface_flush(target);
    for (int i = 0; i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& r = clip->rectangles[i];
        // Each clip rectangle is cut to the picture and the surface. For example, a picture at x
        // −5 with width 20 under a clip from 0 to 100 gives columns 0 to 15, read from picture
        // column 5.
        const int left = std::max({x, static_cast<int>(r.x), 0});
        const int top = std::max({y, static_cast<int>(r.y), 0});
        const int right = std::min({x + pictureWidth, static_cast<int>(r.x + r.width), width});
        const int bottom = std::min({y + pictureHeight, static_cast<int>(r.y + r.height), height});
        if (right <= left || bottom <= top) continue;
        // An opaque picture is copied with SRC; any other picture is blended with OVER.
        if (picture)
            pixman_image_composite32(opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, picture->pixels, nullptr,
                                     targetPixels_, left - x, top - y, 0, 0, left, top, right - left,
                                     bottom - top);
        else
            pixman_fill(reinterpret_cast<uint32_t*>(data), cairo_image_surface_get_stride(target) / 4, 32,
                        left, top, right - left, bottom - top, 0xFF000000u | colour);
    }
    cairo_rectangle_list_destroy(clip);
    // Tells cairo that its memory changed behind its back across the whole picture rectangle.
    cairo_surface_mark_dirty_rectangle(target, x, y, pictureWidth, pictureHeight);
    return true;
}

// Renders one picture at the exact device scale into a surface of its own, placed relative to the
// anchored origin.
PictureCache::Picture PictureCache::draw(const Key& key, const cairo_matrix_t& m, Rect bounds,
                                         const std::function<void(const Canvas&)>& draw) {
    // The scale asked for, not the key's rounded one: a picture a little smaller would lose the last
    // whole pixel of its edge.
    const double scaleX = m.xx, scaleY = m.yy;
    const double phaseX = static_cast<double>(key.phaseX) / kPhases,
                 phaseY = static_cast<double>(key.phaseY) / kPhases;
    const double x0 = phaseX + bounds.x * scaleX, x1 = phaseX + (bounds.x + bounds.w) * scaleX;
    const double y0 = phaseY + bounds.y * scaleY, y1 = phaseY + (bounds.y + bounds.h) * scaleY;
    // An opaque picture keeps only the pixels it covers whole, so that it can be copied rather than
    // blended; anything else keeps every pixel that its bounds touch.
    Picture picture;
    int right, bottom;
    // Opaque pictures round inwards, within a tolerance of a millionth. With x0 2.3 and x1
    // 10.0000001 that keeps columns 3 to 10, where rounding outwards would keep 2 to 11.
    if (key.opaque) {
        picture.left = static_cast<int>(std::ceil(x0 - 1e-6));
        picture.top = static_cast<int>(std::ceil(y0 - 1e-6));
        right = static_cast<int>(std::floor(x1 + 1e-6));
        bottom = static_cast<int>(std::floor(y1 + 1e-6));
    } else {
        picture.left = static_cast<int>(std::floor(x0));
        picture.top = static_cast<int>(std::floor(y0));
        right = static_cast<int>(std::ceil(x1));
        bottom = static_cast<int>(std::ceil(y1));
    }
    // Bounds that cover no pixel give a picture with no surface. paint stores it and then draws
    // nothing for it.
    picture.width = std::max(0, right - picture.left);
    picture.height = std::max(0, bottom - picture.top);
    if (picture.width == 0 || picture.height == 0) return picture;
    picture.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* pc = cairo_create(picture.surface);
    // Shifts the drawing so that the picture's left and top edges fall on column and row 0.
    cairo_translate(pc, phaseX - picture.left, phaseY - picture.top);
    cairo_scale(pc, scaleX, scaleY);
    // While the callback runs, any paint or fill it reaches sees drawing_ above zero. Those calls
    // draw straight onto this picture instead of making or blitting pictures of their own.
    ++drawing_;
    draw(Canvas(pc));
    --drawing_;
    cairo_destroy(pc);
    // Flushing makes cairo's drawing visible in memory before pixman wraps that same memory.
    cairo_surface_flush(picture.surface);
    picture.pattern = cairo_pattern_create_for_surface(picture.surface);
    picture.pixels =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.width, picture.height,
                                 reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(picture.surface)),
                                 cairo_image_surface_get_stride(picture.surface));
    return picture;
}

// Caches a drawing as pixels, keyed by name, device scale, phase and opacity. It draws directly
// when called from inside another picture's drawing, under a rotated or mirrored matrix, or for
// empty bounds.
void PictureCache::paint(const Canvas& canvas, std::string_view name, Rect bounds,
                         const std::function<void(const Canvas&)>& draw, bool opaque) {
    cairo_t* cr = canvas.cr();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (drawing_ > 0 || !isAxisAligned(m) || bounds.empty()) {
        draw(canvas);
        return;
    }

    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
        int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
        // The byte budget depends on the target size, so a new size drops every cached picture.
        if (w != targetWidth_ || h != targetHeight_) {
            clear();
            targetWidth_ = w;
            targetHeight_ = h;
        }
    }

    // The local origin lands at a whole device pixel plus a quarter-pixel phase.
    const long qx = std::lround(m.x0 * kPhases), qy = std::lround(m.y0 * kPhases);
    // With one phase, the anchor is the origin rounded to a whole pixel. For example, m.x0 of 12.6
    // gives 13.
    const long anchorX = floorDiv(qx, kPhases), anchorY = floorDiv(qy, kPhases);
    // Scales are stored as fixed-point steps. A scale of 1.5 becomes 1.5 × 2^20 = 1572864, so only
    // nearly identical scales share a key.
    Key key{std::string(name),
            std::lround(m.xx * kScaleSteps),
            std::lround(m.yy * kScaleSteps),
            static_cast<int>(qx - anchorX * kPhases),
            static_cast<int>(qy - anchorY * kPhases),
            opaque};

    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        // Reaching the count limit drops every picture, not just the oldest.
        if (pictures_.size() >= maxPictures_) clear();
        ++misses_;
        Picture drawn = this->draw(key, m, bounds, draw);
        const std::size_t size =
            drawn.surface ? static_cast<std::size_t>(cairo_image_surface_get_stride(drawn.surface)) *
                                static_cast<std::size_t>(cairo_image_surface_get_height(drawn.surface))
                          : 0;
        // After a clear, bytes_ counts only the new picture.
        if (bytes_ + size > maxBytes()) clear();
        bytes_ += size;
        found = pictures_.emplace(key, drawn).first;
    }

    const Picture& picture = found->second;
    if (!picture.pattern) return;
    // A picture's position is relative to the anchor, so the same pixels serve the drawing at any
    // whole-pixel origin.
    const int left = static_cast<int>(anchorX) + picture.left, top = static_cast<int>(anchorY) + picture.top;
    // Cairo builds pixman images for every paint; straight into a plain image target, pixman costs far
    // less per picture, which counts with a hundred small pictures a frame.
    if (blit(cr, &picture, 0, left, top, picture.width, picture.height, opaque)) return;
    const double x = left, y = top;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_matrix_t place;
    // A pattern's matrix maps device space into the picture, so translating by −x, −y makes device
    // x land on picture column 0.
    cairo_matrix_init_translate(&place, -x, -y);
    cairo_pattern_set_matrix(picture.pattern, &place);
    cairo_set_source(cr, picture.pattern);
    // Every pixel of an opaque picture is covered whole: a plain copy gives the same result as
    // blending, at the cost of a memory copy.
    if (opaque) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, x, y, picture.width, picture.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Snaps the rectangle inwards to the device pixels it covers whole and writes them as solid
// colour. For example, with origin 0, scale 2, x 1.25 and width 3, it covers columns 3 to 8.
void PictureCache::fill(const Canvas& canvas, Rect rect, std::uint32_t colour) {
    cairo_t* cr = canvas.cr();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const ColourChannels rgb = channelsOf(colour);
    auto fillAsVector = [&] {
        cairo_save(cr);
        cairo_set_source_rgb(cr, rgb.red, rgb.green, rgb.blue);
        cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    // Nested or non-axis-aligned fills stay antialiased vector fills.
    if (drawing_ > 0 || !isAxisAligned(m)) return fillAsVector();
    const int left = static_cast<int>(std::ceil(m.x0 + rect.x * m.xx - 1e-6));
    const int top = static_cast<int>(std::ceil(m.y0 + rect.y * m.yy - 1e-6));
    const int right = static_cast<int>(std::floor(m.x0 + (rect.x + rect.w) * m.xx + 1e-6));
    const int bottom = static_cast<int>(std::floor(m.y0 + (rect.y + rect.h) * m.yy + 1e-6));
    // A rectangle that covers no whole pixel draws nothing.
    if (right <= left || bottom <= top) return;
    // The blit treats a fill as opaque, so it writes pixels instead of blending them.
    if (blit(cr, nullptr, colour, left, top, right - left, bottom - top, true)) return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, rgb.red, rgb.green, rgb.blue);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace player
