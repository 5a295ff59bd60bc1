#include "player/render/picture_cache.hpp"

#include <cmath>

namespace player {

namespace {

constexpr double kPhases = 4;        // sub-pixel positions kept per picture and axis
constexpr double kScaleSteps = 4096; // scales closer than this share a picture

long floorDiv(long a, long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool isAxisAligned(const cairo_matrix_t& m) {
    return std::abs(m.xy) < 1e-9 && std::abs(m.yx) < 1e-9 && m.xx > 0 && m.yy > 0;
}

} // namespace

PictureCache::~PictureCache() {
    clear();
}

void PictureCache::clear() {
    for (auto& [key, picture] : pictures_)
        cairo_surface_destroy(picture.surface);
    pictures_.clear();
}

void PictureCache::paint(const Canvas& canvas, std::string_view key, Rect bounds,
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
        if (w != targetWidth_ || h != targetHeight_) {
            clear();
            targetWidth_ = w;
            targetHeight_ = h;
        }
    }

    // The local origin lands at a whole device pixel plus a quarter-pixel phase.
    const long qx = std::lround(m.x0 * kPhases), qy = std::lround(m.y0 * kPhases);
    const long anchorX = floorDiv(qx, static_cast<long>(kPhases)),
               anchorY = floorDiv(qy, static_cast<long>(kPhases));
    const double phaseX = (qx - anchorX * static_cast<long>(kPhases)) / kPhases;
    const double phaseY = (qy - anchorY * static_cast<long>(kPhases)) / kPhases;

    std::string fullKey(key);
    fullKey += '|' + std::to_string(std::lround(m.xx * kScaleSteps)) + ',' +
               std::to_string(std::lround(m.yy * kScaleSteps)) + '|' + std::to_string(phaseX) + ',' +
               std::to_string(phaseY) + (opaque ? "|o" : "");

    auto found = pictures_.find(fullKey);
    if (found == pictures_.end()) {
        if (pictures_.size() >= maxPictures_) clear();
        const double x0 = phaseX + bounds.x * m.xx, x1 = phaseX + (bounds.x + bounds.w) * m.xx;
        const double y0 = phaseY + bounds.y * m.yy, y1 = phaseY + (bounds.y + bounds.h) * m.yy;
        // An opaque picture keeps only the pixels it covers whole; anything else gets a margin for
        // the antialiased edge.
        Picture picture;
        int right, bottom;
        if (opaque) {
            picture.left = static_cast<int>(std::ceil(x0 - 1e-6));
            picture.top = static_cast<int>(std::ceil(y0 - 1e-6));
            right = static_cast<int>(std::floor(x1 + 1e-6));
            bottom = static_cast<int>(std::floor(y1 + 1e-6));
        } else {
            picture.left = static_cast<int>(std::floor(x0)) - 1;
            picture.top = static_cast<int>(std::floor(y0)) - 1;
            right = static_cast<int>(std::ceil(x1)) + 1;
            bottom = static_cast<int>(std::ceil(y1)) + 1;
        }
        if (right <= picture.left || bottom <= picture.top) return;
        picture.surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                     right - picture.left, bottom - picture.top);
        cairo_t* pc = cairo_create(picture.surface);
        cairo_translate(pc, phaseX - picture.left, phaseY - picture.top);
        cairo_scale(pc, m.xx, m.yy);
        ++drawing_;
        draw(Canvas(pc));
        --drawing_;
        cairo_destroy(pc);
        cairo_surface_flush(picture.surface);
        ++misses_;
        found = pictures_.emplace(std::move(fullKey), picture).first;
    }

    const Picture& picture = found->second;
    const double x = static_cast<double>(anchorX + picture.left),
                 y = static_cast<double>(anchorY + picture.top);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, picture.surface, x, y);
    cairo_rectangle(cr, x, y, cairo_image_surface_get_width(picture.surface),
                    cairo_image_surface_get_height(picture.surface));
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace player
