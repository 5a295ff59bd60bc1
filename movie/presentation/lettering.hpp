// SPDX-License-Identifier: GPL-3.0-or-later
// The movie's fixed texts: one line of the display face, in capitals, plain or in the engraved and
// embossed caption styles (three stacked copies).
#pragma once

#include "movie/presentation/palette.hpp"

#include <cairo.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>

typedef struct _PangoContext PangoContext;

namespace presentation {

enum class CaptionStyle { Plain, Engraved, Embossed };
enum class Anchor { Left, Centre };

struct Lettering {
    double size = 19;      // pixel size of the face
    Colour colour = kFace; // of the middle copy, or of the only copy when plain
    CaptionStyle style = CaptionStyle::Plain;
    Anchor anchor = Anchor::Centre;
    double slant = 0; // horizontal shift per pixel above the baseline
};

class LetteringBox {
public:
    LetteringBox();
    ~LetteringBox();
    LetteringBox(const LetteringBox&) = delete;
    LetteringBox& operator=(const LetteringBox&) = delete;

    // The advance width of the text in capitals at `size`; remembered, since the cache asks often.
    double width(std::string_view text, double size);
    // The text in capitals with its baseline at `baseline` and its left edge or centre at `x`.
    void draw(cairo_t* cr, std::string_view text, const Lettering& how, double x, double baseline);
    // A box that holds everything `draw` paints, for the picture cache.
    struct Box {
        double x, y, w, h;
    };
    Box bounds(std::string_view text, const Lettering& how, double x, double baseline);

private:
    void drawOnce(cairo_t* cr, const std::string& capitals, double size, double x, double baseline,
                  double slant);

    PangoContext* measuring_;
    std::map<std::string, double> widths_;
};

// The text as the display face shows it: every letter a capital.
std::string capitals(std::string_view text);

} // namespace presentation
