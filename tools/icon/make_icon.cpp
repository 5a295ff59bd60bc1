// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icon with the game's own ball and shadow: one PNG per size of the hicolor icon
// theme and a scalable SVG, laid out as the theme's folders under the folder given.
// Usage: tarvel-icon OUTPUT-FOLDER SIZE...   (writes OUTPUT-FOLDER/NxN/apps/tarvel.png for each SIZE,
// and OUTPUT-FOLDER/scalable/apps/tarvel.svg)
#include "movie/presentation/ball_clip.hpp"
#include "movie/presentation/paint.hpp"
#include "movie/presentation/palette.hpp"

#include <cairo-svg.h>
#include <cairo.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace ball = presentation::ball;
namespace paint = presentation::paint;

// The ball reaches kRadius to the left and top of its centre, its shadow kRadius + kShadowOffset to the
// right and bottom; the icon fits that square with a small margin.
constexpr double kExtent = 2 * ball::kRadius + ball::kShadowOffset;
constexpr double kMargin = 0.04;

void drawIcon(cairo_t* cr, double side) {
    const double scale = side * (1 - 2 * kMargin) / kExtent;
    cairo_translate(cr, side * kMargin, side * kMargin);
    cairo_scale(cr, scale, scale);
    const double centre = ball::kRadius;
    paint::shadow(cr, centre + ball::kShadowOffset, centre + ball::kShadowOffset, ball::kRadius);
    paint::ball(cr, presentation::ballColours(presentation::Red), centre, centre, 1);
}

bool finish(cairo_surface_t* surface, const std::filesystem::path& path) {
    cairo_surface_flush(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (!ok) std::fprintf(stderr, "tarvel-icon: cannot draw %s\n", path.c_str());
    return ok;
}

bool writePng(const std::filesystem::path& path, int side) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, side);
    cairo_destroy(cr);
    bool ok = finish(surface, path);
    if (ok && cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "tarvel-icon: cannot write %s\n", path.c_str());
        ok = false;
    }
    cairo_surface_destroy(surface);
    return ok;
}

bool writeSvg(const std::filesystem::path& path) {
    constexpr double kSide = 128;
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kSide, kSide);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, kSide);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = finish(surface, path);
    cairo_surface_destroy(surface);
    return ok;
}

std::filesystem::path inFolder(const std::filesystem::path& root, const std::string& size) {
    const std::filesystem::path folder = root / size / "apps";
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tarvel-icon OUTPUT-FOLDER SIZE...\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        bool ok = writeSvg(inFolder(root, "scalable") / "tarvel.svg");
        for (int i = 2; i < argc; ++i) {
            const std::string_view text = argv[i];
            int side = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
            if (error != std::errc{} || end != text.data() + text.size() || side < 8 || side > 1024) {
                std::fprintf(stderr, "tarvel-icon: %s is not an icon size\n", argv[i]);
                return 2;
            }
            const std::string size = std::to_string(side) + "x" + std::to_string(side);
            ok = writePng(inFolder(root, size) / "tarvel.png", side) && ok;
        }
        return ok ? 0 : 1;
    } catch (const std::filesystem::filesystem_error& error) {
        std::fprintf(stderr, "tarvel-icon: %s\n", error.what());
        return 1;
    }
}
