// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/size_steps.hpp"

#include <array>
#include <cstdlib>

namespace tarvel::host {

namespace {

struct SizeStep {
    WindowSize size;
    std::int32_t ellipse;
};

constexpr std::array<SizeStep, 4> kSteps{{
    {{512, 384}, 19},
    {{640, 480}, 24},
    {{800, 600}, 30},
    {{1024, 768}, 38},
}};

constexpr std::int32_t kOtherWidthEllipse = 19;

// The index of the step `width` wide, or -1.
int stepIndex(std::int32_t width) {
    for (std::size_t i = 0; i < kSteps.size(); ++i)
        if (kSteps[i].size.width == width) return static_cast<int>(i);
    return -1;
}

} // namespace

std::optional<WindowSize> sizeStepUp(std::int32_t currentWidth, std::int32_t screenWidth) {
    int index = stepIndex(currentWidth);
    if (index < 0 || index + 1 >= static_cast<int>(kSteps.size())) return std::nullopt;
    // From the smallest size the next one always fits; above it the screen must be wider than the window
    // is now.
    if (index > 0 && screenWidth <= currentWidth) return std::nullopt;
    return kSteps[static_cast<std::size_t>(index + 1)].size;
}

std::optional<WindowSize> sizeStepDown(std::int32_t currentWidth) {
    int index = stepIndex(currentWidth);
    if (index <= 0) return std::nullopt;
    return kSteps[static_cast<std::size_t>(index - 1)].size;
}

WindowSize nearestSizeStep(WindowSize wanted, WindowSize screen) {
    WindowSize best = kSteps.front().size;
    std::int64_t bestDistance = -1;
    for (const SizeStep& step : kSteps) {
        if (step.size.width > screen.width || step.size.height > screen.height) continue;
        const std::int64_t distance = std::llabs(std::int64_t{wanted.width} - step.size.width) +
                                      std::llabs(std::int64_t{wanted.height} - step.size.height);
        if (bestDistance < 0 || distance < bestDistance) {
            best = step.size;
            bestDistance = distance;
        }
    }
    return best;
}

std::int32_t cornerEllipse(std::int32_t width) {
    int index = stepIndex(width);
    return index < 0 ? kOtherWidthEllipse : kSteps[static_cast<std::size_t>(index)].ellipse;
}

} // namespace tarvel::host
