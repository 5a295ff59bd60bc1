// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/size_steps.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tarvel::host {

namespace {

// A window size paired with the width and height of the ellipse that rounds its corners.
struct SizeStep {
    WindowSize size;
    std::int32_t ellipse;
};

// The four seed steps at scale 1, smallest first; stepping up and down moves by one index, and
// nearestSizeStep falls back to index 0.
constexpr std::array<SizeStep, 4> kSteps{{
    {{512, 384}, 19},
    {{640, 480}, 24},
    {{800, 600}, 30},
    {{1024, 768}, 38},
}};

// Rounding for a width that matches no step, multiplied by the scale just like a step's own.
constexpr std::int32_t kOtherWidthEllipse = 19;
// Beyond this the window's pictures would pass the platform's longest side (4096).
constexpr std::int32_t kLargestScale = 4;

// A scale of zero or less becomes 1 and one above 4 becomes 4, so no step is ever empty or
// oversized.
std::int32_t clampScale(std::int32_t scale) {
    return std::clamp<std::int32_t>(scale, 1, kLargestScale);
}

// For example, index 2 at scale 2 gives 1600 by 1200 with an ellipse of 60.
SizeStep stepAt(std::size_t index, std::int32_t scale) {
    const SizeStep& seed = kSteps[index];
    return {{seed.size.width * scale, seed.size.height * scale}, seed.ellipse * scale};
}

// The index of the step `width` wide, or -1.
int stepIndex(std::int32_t width, std::int32_t scale) {
    for (std::size_t i = 0; i < kSteps.size(); ++i)
        if (stepAt(i, scale).size.width == width) return static_cast<int>(i);
    return -1;
}

} // namespace

std::int32_t stepScale(std::int32_t desktopScale, WindowSize screen) {
    const WindowSize largest = kSteps.back().size;
    // How many whole times the 1024 by 768 seed fits: on 3840 by 2160 that is min(3, 2) = 2, so a
    // desktop scale of 1 becomes 2.
    const std::int32_t fits = std::min(screen.width / largest.width, screen.height / largest.height);
    return clampScale(std::max(desktopScale, fits));
}

std::optional<WindowSize> sizeStepUp(std::int32_t currentWidth, std::int32_t screenWidth,
                                     std::int32_t scale) {
    scale = clampScale(scale);
    int index = stepIndex(currentWidth, scale);
    // A width that matches no step, or the largest step, has nothing above it.
    if (index < 0 || index + 1 >= static_cast<int>(kSteps.size())) return std::nullopt;
    // From the smallest size the next one always fits; above it the screen must be wider than the window
    // is now.
    if (index > 0 && screenWidth <= currentWidth) return std::nullopt;
    return stepAt(static_cast<std::size_t>(index + 1), scale).size;
}

std::optional<WindowSize> sizeStepDown(std::int32_t currentWidth, std::int32_t scale) {
    scale = clampScale(scale);
    int index = stepIndex(currentWidth, scale);
    // The smallest step, or a width that matches no step, has nothing below it.
    if (index <= 0) return std::nullopt;
    return stepAt(static_cast<std::size_t>(index - 1), scale).size;
}

WindowSize nearestSizeStep(WindowSize wanted, WindowSize screen, std::int32_t scale) {
    scale = clampScale(scale);
    WindowSize best = stepAt(0, scale).size;
    // -1 means no step has fitted yet; if none ever does, best stays the smallest step even though
    // it exceeds the screen.
    std::int64_t bestDistance = -1;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        const WindowSize size = stepAt(i, scale).size;
        if (size.width > screen.width || size.height > screen.height) continue;
        // Summed in 64 bits so extreme wanted values cannot overflow. Wanting 700 by 500 on 1920
        // by 1080 gives 304, 80, 200 and 592, so 640 by 480 wins; the strict less-than keeps the
        // smaller step on a tie.
        const std::int64_t distance = std::llabs(std::int64_t{wanted.width} - size.width) +
                                      std::llabs(std::int64_t{wanted.height} - size.height);
        if (bestDistance < 0 || distance < bestDistance) {
            best = size;
            bestDistance = distance;
        }
    }
    return best;
}

std::int32_t cornerEllipse(std::int32_t width, std::int32_t scale) {
    scale = clampScale(scale);
    int index = stepIndex(width, scale);
    return index < 0 ? kOtherWidthEllipse * scale : stepAt(static_cast<std::size_t>(index), scale).ellipse;
}

PixelRect fullScreenPlayer(WindowSize screen) {
    // The movie's 4:3, as large as the screen's shorter side allows.
    std::int32_t width = screen.width, height = screen.height;
    // Cross-products in 64 bits decide which side limits: 1920 by 1080 is wider than 4:3, so the
    // width becomes 1440 and the offsets are 240 and 0.
    if (std::int64_t{width} * 3 > std::int64_t{height} * 4)
        width = static_cast<std::int32_t>(std::int64_t{height} * 4 / 3);
    else
        height = static_cast<std::int32_t>(std::int64_t{width} * 3 / 4);
    return {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
}

} // namespace tarvel::host
