// SPDX-License-Identifier: GPL-3.0-or-later
// The turn marker: a yellow ball with a black arrowhead pointing at the score panel of the player to
// move, so that whose turn it is shows plainly; it grows in beside that panel and shrinks away when the
// turn passes.
#include "movie/names.hpp"
#include "movie/presentation/clips.hpp"
#include "movie/presentation/paint.hpp"

#include <array>

namespace presentation {

namespace {

constexpr int kFrames = movie::names::TurnMarkerFrames;
constexpr int kGrownFrame = movie::names::TurnShownFrame, kShrinkFrame = movie::names::TurnHideFrame;

struct MarkerLook {
    double size;
    double shadowOffset;
};

// Frame 1 shows nothing; "s" grows from 20 % on frame 2 to 100 % on frame 6, "h" shrinks from frame 7.
constexpr std::array<MarkerLook, kFrames> kLooks{
    {{0, 0}, {0.2, 1}, {0.4, 2}, {0.6, 3}, {0.8, 4}, {1, 5}, {1, 5}, {0.8, 4}, {0.6, 3}, {0.4, 2}, {0.2, 1}}};

} // namespace

player::ClipPtr makeTurnMarker(const LooksPtr& looks) {
    auto clip = std::make_shared<player::Clip>(kFrames);
    clip->addLabel(movie::names::TurnShowLabel, movie::names::TurnShowFrame);
    clip->addLabel(movie::names::TurnHideLabel, kShrinkFrame);
    clip->setScript(1, [](player::Clip& c) { c.stop(); });
    clip->setScript(kGrownFrame, [](player::Clip& c) { c.stop(); });
    clip->setScript(kFrames, [](player::Clip& c) { c.gotoAndStop(1); });
    clip->setDraw([looks](player::Canvas& canvas, const player::Clip& self) {
        const MarkerLook look = kLooks[static_cast<std::size_t>(self.currentFrame() - 1)];
        if (look.size <= 0) return;
        const double r = 15 * look.size;
        looks->picture(canvas, pictureName("turn", {self.currentFrame()}),
                       {-r, -r, 2 * r + look.shadowOffset, 2 * r + look.shadowOffset}, [&](cairo_t* cr) {
                           paint::shadow(cr, look.shadowOffset, look.shadowOffset, r);
                           paint::ball(cr, ballColours(Yellow), 0, 0, look.size);
                           // The arrowhead points right, at the panel, its tip short of the ball's edge.
                           const double k = look.size;
                           cairo_move_to(cr, -5 * k, -8 * k);
                           cairo_line_to(cr, 9 * k, 0);
                           cairo_line_to(cr, -5 * k, 8 * k);
                           cairo_close_path(cr);
                           paint::setColour(cr, kBlack);
                           cairo_fill(cr);
                       });
    });
    clip->setOwnBounds({-15, -15, 35, 35});
    return clip;
}

} // namespace presentation
