// SPDX-License-Identifier: GPL-3.0-or-later
// The score display: digit places, the counter with its seven places, more smaller ones and its short form,
// and the two score panels that hold it.
#include "movie/names.hpp"
#include "movie/presentation/buttons.hpp"
#include "movie/presentation/clips.hpp"

#include <algorithm>
#include <vector>

namespace presentation {

namespace {

namespace n = movie::names;

constexpr double kCaptionSize = 19;
constexpr double kCaptionX = 61; // the panels' captions centre on stage x 441
constexpr double kCounterX = 2.5, kCounterY = 25;
constexpr double kDigitX0 = 10, kDigitPitch = 15, kDigitY = 10;
// A digit clip's origin is the middle of its glyph; the face's digits are about 13 px tall.
constexpr double kDigitBaseline = 6.5;
// More places than seven share the counter's width from its right edge to a little left of where the
// seven begin (the panel column and the game-over screen both have room there), drawn smaller: the
// face's digits are narrow, so a digit this much larger than its place still leaves a gap.
constexpr double kCountersRight = kDigitX0 + kDigitPitch * (n::DigitPlaces - 1) + kDigitPitch / 2;
constexpr double kCountersLeft = -10;
constexpr double kSizeToPitch = 1.45;
// The short form: the leading digits, "x10" and the power raised beside it, at the smallest size that
// is still easy to read at the smallest window.
constexpr double kShortSize = 14, kShortPitch = 10, kPointPitch = 6, kPowerSize = 13, kPowerPitch = 9;
constexpr double kShortLeft = 16, kTimesLeft = 63, kPowerLeft = 83, kPowerRaise = 6;

// The captions keep within the panel, which reaches the stage's right edge: 54 px either side of the
// middle, less the edge's rounding.
const Lettering kEmbossed{
    .size = kCaptionSize, .colour = kCaptionInk, .style = CaptionStyle::Embossed, .maxWidth = 104};
const Lettering kEngraved{.size = kCaptionSize, .colour = kCaptionInk, .style = CaptionStyle::Engraved};

player::Placement counterAt(const LooksPtr& looks, int firstFrame, int lastFrame) {
    return {.depth = 2,
            .name = n::ScoreCounterName,
            .firstFrame = firstFrame,
            .lastFrame = lastFrame,
            .make = [looks] { return makeCounter(looks); },
            .x = kCounterX,
            .y = kCounterY};
}

// A panel's caption per frame; frames without one show none.
player::DrawFn captions(const LooksPtr& looks, std::vector<const char*> texts,
                        std::vector<double> baselines) {
    return [looks, texts, baselines](player::Canvas& canvas, const player::Clip& self) {
        const auto frame = static_cast<std::size_t>(self.currentFrame() - 1);
        if (frame < texts.size() && texts[frame])
            looks->text(canvas, texts[frame], kEmbossed, kCaptionX, baselines[frame]);
    };
}

struct DigitSpot {
    double x, y, size;
};

// Where each place of a counter's frame stands, and how large its digit is drawn.
std::vector<DigitSpot> spotsOf(int frame) {
    std::vector<DigitSpot> spots;
    if (frame == n::CounterCompactFrame) {
        double x = kShortLeft;
        for (int place = 0; place < n::CounterMantissaPlaces; ++place) {
            const double pitch = place == 1 ? kPointPitch : kShortPitch;
            spots.push_back({x + pitch / 2, kDigitY, kShortSize});
            x += pitch;
        }
        for (int place = 0; place < n::CounterPowerPlaces; ++place)
            spots.push_back({kPowerLeft + kPowerPitch * (place + 0.5), kDigitY - kPowerRaise, kPowerSize});
        return spots;
    }
    const int places = n::placesOfCounterFrame(frame);
    if (places == n::DigitPlaces) {
        for (int place = 0; place < places; ++place)
            spots.push_back({kDigitX0 + kDigitPitch * place, kDigitY, kCaptionSize});
        return spots;
    }
    const double pitch = (kCountersRight - kCountersLeft) / places;
    const double size = std::min(kCaptionSize, pitch * kSizeToPitch);
    for (int place = 0; place < places; ++place)
        spots.push_back({kCountersRight - pitch * (places - place - 0.5), kDigitY, size});
    return spots;
}

} // namespace

player::ClipPtr makeDigit(const LooksPtr& looks) {
    auto clip = std::make_shared<player::Clip>(n::PointDigitFrame);
    for (int digit = 0; digit <= 9; ++digit)
        clip->addLabel(std::to_string(digit), digit + 1);
    clip->setScript(1, [](player::Clip& c) { c.stop(); });
    clip->setDraw([looks](player::Canvas& canvas, const player::Clip& self) {
        const int frame = self.currentFrame();
        if (frame >= 1 && frame <= 10)
            looks->text(canvas, std::to_string(frame - 1), kEngraved, 0, kDigitBaseline);
        else if (frame == n::PointDigitFrame)
            looks->text(canvas, ".", kEngraved, 0, kDigitBaseline);
    });
    clip->setOwnBounds({-7.5, -10, 15, 20});
    return clip;
}

player::ClipPtr makeCounter(const LooksPtr& looks) {
    auto clip = std::make_shared<player::Clip>(n::CounterCompactFrame);
    clip->setScript(1, [](player::Clip& c) { c.stop(); });
    for (int frame = 1; frame <= n::CounterCompactFrame; ++frame) {
        const std::vector<DigitSpot> spots = spotsOf(frame);
        for (std::size_t place = 0; place < spots.size(); ++place) {
            const double scale = spots[place].size / kCaptionSize;
            clip->place({.depth = frame * 100 + static_cast<int>(place),
                         .name = n::digitPlace(static_cast<int>(place)),
                         .firstFrame = frame,
                         .lastFrame = frame,
                         .make = [looks] { return makeDigit(looks); },
                         .x = spots[place].x,
                         .y = spots[place].y,
                         .scaleX = scale,
                         .scaleY = scale});
        }
    }
    // The short form says what it is: the leading digits "x10" to the power beside it.
    const Lettering times{
        .size = kShortSize, .colour = kCaptionInk, .style = CaptionStyle::Engraved, .anchor = Anchor::Left};
    clip->setDraw([looks, times](player::Canvas& canvas, const player::Clip& self) {
        if (self.currentFrame() == n::CounterCompactFrame)
            // TRANSLATORS: the counter's short form of a long score, as in 2.954 ×10 with 43 raised beside
            // it; there is room for three characters.
            looks->text(canvas, N_("×10"), times, kTimesLeft,
                        kDigitY + kDigitBaseline * kShortSize / kCaptionSize);
    });
    clip->setOwnBounds({kTimesLeft - 3, 0, kPowerLeft - kTimesLeft + 3, 20});
    return clip;
}

player::ClipPtr makeScorePanel1(const LooksPtr& looks) {
    auto clip = std::make_shared<player::Clip>(2);
    clip->setScript(1, [](player::Clip& c) { c.stop(); });
    clip->setDraw(captions(looks, {N_("SCORE"), N_("PLAYER 1")}, {15.9, 15.9}));
    clip->place(counterAt(looks, 1, 2));
    return clip;
}

player::ClipPtr makeScorePanel2(const LooksPtr& looks) {
    // No stop of its own: every new game sends it to the frame of the number of players.
    auto clip = std::make_shared<player::Clip>(2);
    clip->setDraw(captions(looks, {nullptr, N_("Player 2")}, {0, 15.55}));
    const PillLook back{.label = N_("BACK"),
                        .colour = Yellow,
                        .pastel = true,
                        .hotLabel = kBackLabel,
                        .tooltip = N_("Take back the last move (Ctrl+Z)")};
    clip->place({.depth = 1,
                 .name = "",
                 .firstFrame = 1,
                 .lastFrame = 1,
                 .make = [looks, back] { return makePillButton(looks, back, callMain(movie::names::Undo)); },
                 .x = 20,
                 .y = 4});
    clip->place(counterAt(looks, 2, 2));
    return clip;
}

} // namespace presentation
