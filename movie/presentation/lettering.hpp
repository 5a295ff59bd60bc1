// SPDX-License-Identifier: GPL-3.0-or-later
// The movie's fixed texts: one line of the display face, in capitals, plain or in the engraved and
// embossed caption styles (three stacked copies). Every text is written down in English and shown in the
// player's language (the catalogue's), shrunk when it has a width to keep to and is wider.
#pragma once

#include "movie/presentation/palette.hpp"

#include "i18n/catalogue.hpp"

#include <cairo.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoContext PangoContext;

namespace presentation {

using i18n::N_;

enum class CaptionStyle { Plain, Engraved, Embossed };

// The smallest size of the display face whose capitals stand 9 px tall in the smallest window
// (512 x 384): what a text that has to shrink to fit should not go below.
inline constexpr double kLegibleSize = 12.1;
enum class Anchor { Left, Centre };

struct Lettering {
    double size = 19;      // pixel size of the face
    Colour colour = kFace; // of the middle copy, or of the only copy when plain
    CaptionStyle style = CaptionStyle::Plain;
    Anchor anchor = Anchor::Centre;
    double slant = 0; // horizontal shift per pixel above the baseline
    // The width the text may take (its left edge or centre at x, as anchored); a wider text is drawn
    // smaller, on the same middle line. 0: as wide as it is.
    double maxWidth = 0;
};

// `how` kept within `room` pixels of width.
inline Lettering fitted(Lettering how, double room) {
    how.maxWidth = room;
    return how;
}

class LetteringBox {
public:
    LetteringBox();
    ~LetteringBox();
    LetteringBox(const LetteringBox&) = delete;
    LetteringBox& operator=(const LetteringBox&) = delete;

    // The catalogue that texts are shown through; none shows them in English.
    void setCatalogue(i18n::CataloguePtr catalogue);
    const i18n::Catalogue* catalogue() const { return catalogue_.get(); }
    // `english` in the player's language.
    std::string shown(std::string_view english) const;

    // The advance width of the text (shown in the player's language) in capitals at `size`; remembered,
    // since the cache asks often.
    double width(std::string_view text, double size);
    // How far the text's letters (shown in the player's language, in capitals at `size`) reach below the
    // baseline: the tails of Q, Ą or Д; about nothing for most capitals.
    double below(std::string_view text, double size);
    // From the top of its highest letter (accents included) to the foot of its lowest, in capitals at
    // `size`: how close two lines of it may stand without touching.
    double inkHeight(std::string_view text, double size);
    // The size the text is drawn at: `how.size`, or less to keep within `how.maxWidth`.
    double fittedSize(std::string_view text, const Lettering& how);
    // The text in capitals with its baseline at `baseline` and its left edge or centre at `x`.
    void draw(cairo_t* cr, std::string_view text, const Lettering& how, double x, double baseline);
    // A paragraph in the player's language, broken into lines of at most `width` (anchored left at `left`,
    // the first baseline at `baseline`, `spacing` apart as a share of the size) and drawn smaller when its
    // lines would take more than `height`. Gives the height its lines took, a line's spacing each.
    double drawParagraph(cairo_t* cr, std::string_view text, const Lettering& how, double left,
                         double baseline, double width, double height, double spacing = 1.07);
    // The lines `text` (already in the player's language) breaks into at `size` within `width`.
    std::vector<std::string> breakLines(const std::string& text, double size, double width);

    // A box that holds everything `draw` paints, for the picture cache.
    struct Box {
        double x, y, w, h;
    };
    Box bounds(std::string_view text, const Lettering& how, double x, double baseline);

    // Every text drawn, where its ink landed and the room it had, both in device pixels: for the tests
    // that check that each language's texts fit (set it with the picture cache off).
    struct Drawn {
        std::string english;
        std::string shown;
        Box ink;
        std::optional<Box> room;
        // The picture the text is part of (with the picture cache off); empty for texts drawn alone.
        std::string group;
        // The size it was drawn at, in device pixels.
        double size = 0;
    };
    std::function<void(const Drawn&)> onDrawn;
    std::string group;

private:
    void drawShown(cairo_t* cr, std::string_view english, const std::string& text, const Lettering& how,
                   double x, double baseline, std::optional<Box> room);
    // The width of a text already in the player's language: its advance, and the width its ink needs
    // (the advance and what the outer letters reach past it, on both sides).
    struct Measure {
        double advance, ink, above, below;
    };
    Measure measure(const std::string& text, double size);
    double shownWidth(const std::string& text, double size);
    // Draws one copy; gives its ink box in the caller's coordinates.
    Box drawOnce(cairo_t* cr, const std::string& capitals, double size, double x, double baseline,
                 double slant);

    i18n::CataloguePtr catalogue_;
    PangoContext* measuring_;
    std::map<std::string, Measure> widths_;
};

// The text as the display face shows it: every letter a capital.
std::string capitals(std::string_view text);

} // namespace presentation
