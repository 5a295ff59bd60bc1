// SPDX-License-Identifier: GPL-3.0-or-later
// How many device pixels the desktop gives one of its pixels: the scale a desktop at 200 % asks every program
// to draw at. The desktops say it in different places; the first that says anything wins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel::host {

struct ScaleHints {
    // The environment's GDK_SCALE, as GTK programs read it: a whole number.
    std::optional<std::string> gdkScale;
    // The X server's resource text (what `xrdb -query` prints), which may set Xft.dpi.
    std::optional<std::string> xResources;
    // The display's dots per inch, as the platform measures them (often a guess from its size in mm).
    std::optional<double> displayDpi;
};

// The value of Xft.dpi in an X resource text, when it holds a positive number.
std::optional<double> xftDpi(std::string_view resources);

// The desktop's scale: GDK_SCALE when it is a whole number of 1 or more, else Xft.dpi, else the display's
// DPI, each against the common 96 and rounded to the nearest whole number; 1 when none says anything usable.
std::int32_t desktopScale(const ScaleHints& hints);

} // namespace tarvel::host
