#include "player/render/picture_cache.hpp"

#include <cmath>

namespace player {

namespace {

constexpr int kPhases = 4;           // sub-pixel positions kept per picture and axis
constexpr double kScaleSteps = 4096; // scales closer than this share a picture

long floorDiv(long a, long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool isAxisAligned(const cairo_matrix_t& m) {
    return std::abs(m.xy) < 1e-9 && std::abs(m.yx) < 1e-9 && m.xx > 0 && m.yy > 0;
}

} // namespace

std::size_t PictureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.name);
    for (long part :
         {k.scaleX, k.scaleY, static_cast<long>(k.phaseX * kPhases + k.phaseY), static_cast<long>(k.opaque)})
        h = h * 1000003u ^ std::hash<long>()(part);
    return h;
}

PictureCache::~PictureCache() {
    clear();
}

void PictureCache::clear() {
    for (auto& [key, picture] : pictures_) {
        cairo_pattern_destroy(picture.pattern);
        cairo_surface_destroy(picture.surface);
    }
    pictures_.clear();
}

PictureCache::Picture PictureCache::draw(const Key& key, Rect bounds,
                                         const std::function<void(const Canvas&)>& draw) {
    const double scaleX = key.scaleX / kScaleSteps, scaleY = key.scaleY / kScaleSteps;
    const double phaseX = static_cast<double>(key.phaseX) / kPhases,
                 phaseY = static_cast<double>(key.phaseY) / kPhases;
    const double x0 = phaseX + bounds.x * scaleX, x1 = phaseX + (bounds.x + bounds.w) * scaleX;
    const double y0 = phaseY + bounds.y * scaleY, y1 = phaseY + (bounds.y + bounds.h) * scaleY;
    // An opaque picture keeps only the pixels it covers whole, so that it can be copied rather than
    // blended; anything else gets a margin for its antialiased edge.
    Picture picture;
    int right, bottom;
    if (key.opaque) {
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
    picture.width = std::max(0, right - picture.left);
    picture.height = std::max(0, bottom - picture.top);
    if (picture.width == 0 || picture.height == 0) return picture;
    picture.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* pc = cairo_create(picture.surface);
    cairo_translate(pc, phaseX - picture.left, phaseY - picture.top);
    cairo_scale(pc, scaleX, scaleY);
    ++drawing_;
    draw(Canvas(pc));
    --drawing_;
    cairo_destroy(pc);
    cairo_surface_flush(picture.surface);
    picture.pattern = cairo_pattern_create_for_surface(picture.surface);
    return picture;
}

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
        if (w != targetWidth_ || h != targetHeight_) {
            clear();
            targetWidth_ = w;
            targetHeight_ = h;
        }
    }

    // The local origin lands at a whole device pixel plus a quarter-pixel phase.
    const long qx = std::lround(m.x0 * kPhases), qy = std::lround(m.y0 * kPhases);
    const long anchorX = floorDiv(qx, kPhases), anchorY = floorDiv(qy, kPhases);
    Key key{std::string(name),
            std::lround(m.xx * kScaleSteps),
            std::lround(m.yy * kScaleSteps),
            static_cast<int>(qx - anchorX * kPhases),
            static_cast<int>(qy - anchorY * kPhases),
            opaque};

    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        if (pictures_.size() >= maxPictures_) clear();
        ++misses_;
        found = pictures_.emplace(key, this->draw(key, bounds, draw)).first;
    }

    const Picture& picture = found->second;
    if (!picture.pattern) return;
    const double x = static_cast<double>(anchorX + picture.left),
                 y = static_cast<double>(anchorY + picture.top);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_matrix_t place;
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

} // namespace player
