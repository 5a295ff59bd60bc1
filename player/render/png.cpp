// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/render/png.hpp"

#include "player/render/renderer.hpp"

namespace player {

// Each call draws with a fresh Renderer, so the whole stage is drawn. Rendering takes the stage's
// pending damage, so any other renderer's next renderIfChanged no longer sees it.
std::string writeStagePng(Stage& stage, const std::string& file, int width, int height) {
    // Only 0 x 0 selects the stage's own size. A single zero side still fails the range check
    // below.
    if (width == 0 && height == 0) {
        width = static_cast<int>(Stage::kWidth);
        height = static_cast<int>(Stage::kHeight);
    }
    if (width < 1 || height < 1 || width > kLargestPngSide || height > kLargestPngSide)
        return "a picture is 1 to " + std::to_string(kLargestPngSide) + " pixels wide and high, not " +
               std::to_string(width) + " x " + std::to_string(height);
    SurfacePtr image = makeImage(width, height);
    // Cairo reports a failed image through the surface's status rather than a null pointer.
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return "no memory for the picture";
    Renderer renderer;
    renderer.render(stage, image.get());
    const cairo_status_t written = cairo_surface_write_to_png(image.get(), file.c_str());
    if (written != CAIRO_STATUS_SUCCESS)
        return "cannot write " + file + ": " + cairo_status_to_string(written);
    return {};
}

} // namespace player
