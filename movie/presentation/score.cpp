// SPDX-License-Identifier: GPL-3.0-or-later
// The score display: digit places, the seven-place counter, and the two score panels that hold it.
#include "movie/names.hpp"
#include "movie/presentation/buttons.hpp"
#include "movie/presentation/clips.hpp"

namespace presentation {

namespace {

constexpr double kCaptionSize = 19;
constexpr double kCaptionX = 61; // the panels' captions centre on stage x 441
constexpr double kCounterX = 2.5, kCounterY = 25;
constexpr double kDigitX0 = 10, kDigitPitch = 15, kDigitY = 10;
// A digit clip's origin is the middle of its glyph; the face's digits are about 13 px tall.
constexpr double kDigitBaseline = 6.5;

// The captions keep within the panel, which reaches the stage's right edge: 54 px either side of the
// middle, less the edge's rounding.
const Lettering kEmbossed{
    .size = kCaptionSize, .colour = kFace, .style = CaptionStyle::Embossed, .maxWidth = 104};
const Lettering kEngraved{.size = kCaptionSize, .colour = kFace, .style = CaptionStyle::Engraved};

player::Placement counterAt(const LooksPtr& looks, int firstFrame, int lastFrame) {
    return {.depth = 2,
            .name = movie::names::ScoreCounterName,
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

} // namespace

player::ClipPtr makeDigit(const LooksPtr& looks) {
    auto clip = std::make_shared<player::Clip>(movie::names::BlankDigitFrame);
    for (int digit = 0; digit <= 9; ++digit)
        clip->addLabel(std::to_string(digit), digit + 1);
    clip->setScript(1, [](player::Clip& c) { c.stop(); });
    clip->setDraw([looks](player::Canvas& canvas, const player::Clip& self) {
        const int frame = self.currentFrame();
        if (frame >= 1 && frame <= 10)
            looks->text(canvas, std::to_string(frame - 1), kEngraved, 0, kDigitBaseline);
    });
    clip->setOwnBounds({-7.5, -10, 15, 20});
    return clip;
}

player::ClipPtr makeCounter(const LooksPtr& looks) {
    auto clip = std::make_shared<player::Clip>(1);
    for (int place = 0; place < movie::names::DigitPlaces; ++place)
        clip->place({.depth = place + 1,
                     .name = movie::names::digitPlace(place),
                     .firstFrame = 1,
                     .lastFrame = 1,
                     .make = [looks] { return makeDigit(looks); },
                     .x = kDigitX0 + kDigitPitch * place,
                     .y = kDigitY});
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
    const PillLook back{.label = N_("BACK"), .colour = Yellow, .pastel = true, .hotLabel = kBackLabel};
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
