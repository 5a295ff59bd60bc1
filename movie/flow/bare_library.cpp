// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/bare_library.hpp"

#include "movie/cell_timeline.hpp"
#include "movie/commands.hpp"
#include "movie/engine/cell_view.hpp"
#include "movie/names.hpp"

#include "rules/parameters.hpp"

#include <memory>
#include <string>

namespace flow {

namespace {

using player::Clip;
using player::ClipPtr;
namespace n = movie::names;

// The script stops the clip on reaching `frame`, so a clip that plays halts there.
void stopOn(Clip& clip, int frame) {
    clip.setScript(frame, [](Clip& self) { self.stop(); });
}

ClipPtr digit() {
    // Frames 1..10 carry labels "0".."9", the frames digitFrame picks in score_display.cpp. The
    // stop keeps it on 0 until it is told otherwise.
    auto clip = std::make_shared<Clip>(n::PointDigitFrame);
    for (int d = 0; d <= 9; ++d)
        clip->addLabel(std::to_string(d), d + 1);
    stopOn(*clip, 1);
    return clip;
}

// Each frame holds its own digit places (movie/names.hpp); where they stand matters to nobody here.
ClipPtr counter(player::Stage& stage) {
    // The last frame is the compact one. Every frame from 1 to it gets its own set of digit
    // places.
    auto clip = std::make_shared<Clip>(n::CounterCompactFrame);
    stopOn(*clip, 1);
    for (int frame = 1; frame <= n::CounterCompactFrame; ++frame)
        for (int place = 0; place < n::placesOfCounterFrame(frame); ++place) {
            player::Placement digitPlace;
            // Places live on one frame each, so depths must not repeat across frames: frame 2,
            // place 3 gets 203. This holds while a frame has fewer than 100 places.
            digitPlace.depth = frame * 100 + place;
            digitPlace.name = n::digitPlace(place);
            digitPlace.firstFrame = frame;
            digitPlace.lastFrame = frame;
            digitPlace.x = 10 + 15 * place;
            digitPlace.y = 10;
            // The stage is captured by reference, so it must outlive every counter built here.
            digitPlace.make = [&stage] { return stage.makeFromLibrary(n::CounterDigit); };
            clip->place(std::move(digitPlace));
        }
    return clip;
}

// A panel that shows its counter on frames first..last.
ClipPtr scorePanel(player::Stage& stage, int first, bool stops) {
    // Two frames: panel 1 shows its counter on both (first 1), panel 2 only on frame 2 (first 2).
    // Only a panel built with `stops` halts on frame 1.
    auto clip = std::make_shared<Clip>(2);
    player::Placement counterPlace;
    counterPlace.depth = 10;
    counterPlace.name = n::ScoreCounterName;
    counterPlace.firstFrame = first;
    counterPlace.lastFrame = 2;
    counterPlace.x = 2.5;
    counterPlace.y = 25;
    counterPlace.make = [&stage] { return stage.makeFromLibrary(n::ScoreCounter); };
    clip->place(std::move(counterPlace));
    if (stops) stopOn(*clip, 1);
    return clip;
}

ClipPtr turnMarker() {
    // Stops on frame 1 and on the shown frame. From the last frame it goes back to frame 1 and
    // stops there.
    auto clip = std::make_shared<Clip>(n::TurnMarkerFrames);
    clip->addLabel(n::TurnShowLabel, n::TurnShowFrame);
    clip->addLabel(n::TurnHideLabel, n::TurnHideFrame);
    stopOn(*clip, 1);
    stopOn(*clip, n::TurnShownFrame);
    clip->setScript(n::TurnMarkerFrames, [](Clip& self) { self.gotoAndStop(1); });
    return clip;
}

ClipPtr selector(int frames) {
    // One frame per choice, held on the first until the flow moves it.
    auto clip = std::make_shared<Clip>(frames);
    stopOn(*clip, 1);
    return clip;
}

// Builds up for 147 frames, asks the host to load the saved names and scores, then holds.
ClipPtr splash() {
    // The loop over frames 149 and 150 keeps playback off frame 148 after the first pass. The load
    // request therefore goes out once, and the label names the frame that sends it.
    auto clip = std::make_shared<Clip>(150);
    clip->addLabel(n::SplashLoadLabel, 148);
    clip->setScript(
        148, [](Clip& self) { self.fscommand(movie::commands::text(movie::commands::LoadSaved), ""); });
    clip->setScript(150, [](Clip& self) { self.gotoAndPlay(149); });
    return clip;
}

// The presentation's cell pitch and ball radius: a click at a cell's place lands on its hot-spot.
constexpr double kPitch = 45, kHotSpotRadius = 15;

// A board of cells x cells cell clips named as the engine names them.
ClipPtr board(int cells) {
    auto clip = std::make_shared<Clip>(1);
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c)
            clip->place({.depth = r * cells + c + 1,
                         .name = engine::cellName(r, c),
                         .firstFrame = 1,
                         .lastFrame = 1,
                         .make = [] { return movie::cell::makeTimeline(kHotSpotRadius); },
                         .x = kPitch / 2 + kPitch * c,
                         .y = kPitch / 2 + kPitch * r});
    return clip;
}

} // namespace

void registerBareLibrary(player::Stage& stage) {
    // Wraps addToLibrary so that each registration below reads as name and maker.
    auto add = [&stage](const char* linkage, std::function<ClipPtr()> make) {
        stage.addToLibrary(linkage, std::move(make));
    };
    // A one-frame clip serves the items in the list at the end, whose frames and parts the game
    // never addresses.
    auto plain = [] { return std::make_shared<Clip>(1); };
    add(n::CounterDigit, digit);
    add(n::ScoreCounter, [&stage] { return counter(stage); });
    add(n::ScorePanel1, [&stage] { return scorePanel(stage, 1, true); });
    add(n::ScorePanel2, [&stage] { return scorePanel(stage, 2, false); });
    add(n::TurnMarker, turnMarker);
    add(n::LevelSelector, [] { return selector(rules::kLevels); });
    add(n::VariantSelector, [] { return selector(rules::kVariants); });
    add(n::PlayersSelector, [] { return selector(rules::kMaxPlayers); });
    add(n::SoundToggle, [] { return selector(2); });
    add(n::Splash, splash);
    add(n::Ball, [] { return movie::cell::makeTimeline(kHotSpotRadius); });
    for (int level = 1; level <= rules::kLevels; ++level)
        add(n::BoardOfLevel[level - 1], [cells = rules::sideOfLevel(level)] { return board(cells); });
    for (const char* linkage : {n::DragArea, n::KeyCursor, n::HintRing, n::HintButton, n::PanelBackground,
                                n::BoardTray, n::RestartButton, n::HelpButton, n::TopButton, n::GamesButton,
                                n::CloseButton, n::MinimiseButton, n::EnlargeButton, n::ShrinkButton})
        add(linkage, plain);
}

} // namespace flow
