// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/desktop_scale.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvel::host {

namespace {

// The DPI that counts as a scale of 1.
constexpr double kCommonDpi = 96.0;
// Far beyond any screen; a larger value is a damaged setting, not a scale.
constexpr double kLargestDpi = 96.0 * 16;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The whole trimmed text must be the number: " 144 " gives 144, while "144x", "+144", zero, NaN or
// anything above kLargestDpi gives nothing.
std::optional<double> positiveNumber(std::string_view text) {
    text = trimmed(text);
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !(value > 0) || value > kLargestDpi)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> scaleOfDpi(std::optional<double> dpi) {
    if (!dpi || !(*dpi > 0) || *dpi > kLargestDpi) return std::nullopt;
    // Rounded to the nearest whole scale and never below 1: 144 gives 1.5 and so 2, 120 gives 1.25
    // and so 1, and 40 gives 0.42, raised to 1.
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(*dpi / kCommonDpi)));
}

} // namespace

std::optional<double> xftDpi(std::string_view resources) {
    constexpr std::string_view kKey = "Xft.dpi:";
    std::size_t start = 0;
    while (start < resources.size()) {
        std::size_t end = resources.find('\n', start);
        if (end == std::string_view::npos) end = resources.size();
        const std::string_view line = trimmed(resources.substr(start, end - start));
        // The first Xft.dpi line decides even when its value is unusable; later lines are not
        // looked at.
        if (line.starts_with(kKey)) return positiveNumber(line.substr(kKey.size()));
        // After the last line this passes the text's size, which ends the loop.
        start = end + 1;
    }
    return std::nullopt;
}

std::int32_t desktopScale(const ScaleHints& hints) {
    if (hints.gdkScale) {
        std::string_view text = trimmed(*hints.gdkScale);
        std::int32_t scale = 0;
        auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
        // "2" gives 2, while "1.5" stops at the dot and "0" is below 1, so both fall through to
        // Xft.dpi.
        if (!text.empty() && error == std::errc() && stop == text.data() + text.size() && scale >= 1)
            return scale;
    }
    if (hints.xResources)
        if (auto scale = scaleOfDpi(xftDpi(*hints.xResources))) return *scale;
    if (auto scale = scaleOfDpi(hints.displayDpi)) return *scale;
    return 1;
}

} // namespace tarvel::host
