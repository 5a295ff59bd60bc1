// SPDX-License-Identifier: GPL-3.0-or-later
// The frame-1 items of the panel: what each button calls, how the selectors, the sound toggle,
// the score panels and the turn markers move between their frames, and the round buttons' pulse.
#include "stage_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using presentation::testing::StageFixture;

// One button click: where to click, in stage coordinates, and the one call the fixture should
// record; `name` is used only to name the test instance.
struct ButtonCase {
    const char* name;
    player::Point at;
    const char* call;
};

class PanelButtons : public ::testing::TestWithParam<ButtonCase> {};

// Each case gets a fresh fixture, so `f.calls` holds only what this click produced. Comparing with
// a one-element vector means the release must record exactly that call, once, and nothing else.
TEST_P(PanelButtons, CallTheMainTimelineOnRelease) {
    StageFixture f;
    f.click(GetParam().at);
    EXPECT_EQ(f.calls, std::vector<std::string>{GetParam().call});
}

// Pill buttons at their centres; round buttons on the edge of their 15 px discs.
INSTANTIATE_TEST_SUITE_P(, PanelButtons,
                         ::testing::Values(ButtonCase{"restart", {398, 310}, "PanelRestart()"},
                                           ButtonCase{"help", {462, 310}, "PanelHelp()"},
                                           ButtonCase{"top", {398, 344}, "PanelTop()"},
                                           ButtonCase{"games", {462, 344}, "PanelGames()"},
                                           ButtonCase{"back", {430, 119}, "PanelBack()"},
                                           ButtonCase{"close", {483.75 + 7, 11.75}, "PanelClose()"},
                                           ButtonCase{"minimise", {463.75, 11.75 - 7}, "PanelMinimise()"},
                                           ButtonCase{"enlarge", {443.75 - 7, 11.75}, "PanelEnlarge()"},
                                           ButtonCase{"shrink", {423.75, 11.75 + 7}, "PanelShrink()"},
                                           ButtonCase{"levelLeft", {375.75, 169.75}, "LevelPrev()"},
                                           ButtonCase{"levelRight", {484.75, 169.75}, "LevelNext()"},
                                           ButtonCase{"variantLeft", {375.75, 199.75}, "VariantPrev()"},
                                           ButtonCase{"variantRight", {484.75, 199.75}, "VariantNext()"},
                                           ButtonCase{"playersLeft", {374.25, 228.75}, "PlayersPrev()"},
                                           ButtonCase{"playersRight", {483.25, 228.75}, "PlayersNext()"},
                                           ButtonCase{"sound", {428, 268}, "SoundOff()"},
                                           ButtonCase{"hint", {460 + 11, 268}, "PanelHint()"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both clicks fall just outside a hit area, so nothing may be recorded. The restart pill is
// centred at (398, 310); the first click lands 28 px left of and 13 px above that centre. The
// second lands 7.8 px right of the close button's centre at (483.75, 11.75).
TEST(HitAreas, ThePillsAreOvalsAndTheWindowButtonsHalfSize) {
    StageFixture f;
    // Just inside the corner of the restart pill's box lies outside its oval.
    f.click({370, 297});
    // A window button reaches 7.5 px from its centre.
    f.click({483.75 + 7.8, 11.75});
    EXPECT_TRUE(f.calls.empty());
}

// The level selector "L" rests, stopped, on frame 1. `LevelPrev` is replaced with a function that
// sets `vLevel` to 3. After the click the selector must stand on frame 3, the value the function
// wrote, rather than one step back from 1.
TEST(Selectors, ShowTheChoiceTheMainTimelineMade) {
    StageFixture f;
    player::Clip& level = *f.root().childClip("L");
    EXPECT_EQ(level.currentFrame(), 1);
    EXPECT_FALSE(level.playing());
    f.root().setFunction("LevelPrev", [](player::Clip& main, auto) {
        main.setVariable("vLevel", 3);
        return player::Value();
    });
    f.click({375.75, 169.75});
    EXPECT_EQ(level.currentFrame(), 3);

    // The same check for the players selector, this time with `vPlayer` set to 2.
    f.root().setFunction("PlayersNext", [](player::Clip& main, auto) {
        main.setVariable("vPlayer", 2);
        return player::Value();
    });
    f.click({483.25, 228.75});
    // The players selector is looked up by its depth, 60, rather than by name; 0 stays if no child
    // sits at that depth, which fails the check.
    int playersAtTwo = 0;
    for (const auto& child : f.root().children())
        if (child->depth() == 60) playersAtTwo = static_cast<player::Clip&>(*child).currentFrame();
    EXPECT_EQ(playersAtTwo, 2);
}

// The toggle is the child at depth 144. Each click at (428, 268) swaps its frame: the first click
// goes from frame 1 to 2 and records `SoundOff()`, the second goes back and records `SoundOn()`,
// in that order.
TEST(SoundToggle, TurnsBetweenItsTwoFrames) {
    StageFixture f;
    player::Clip* toggle = nullptr;
    for (const auto& child : f.root().children())
        if (child->depth() == 144) toggle = static_cast<player::Clip*>(child.get());
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->currentFrame(), 1);
    f.click({428, 268});
    EXPECT_EQ(toggle->currentFrame(), 2);
    f.click({428, 268});
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"SoundOff()", "SoundOn()"}));
}

// On both frames SC1's counter "sc" stands at (382.5, 65), and its seven digit clips sit 15 px
// apart from x = 392.5; for example d6 is at 392.5 + 90 = 482.5. In clip d<place>, the label named
// after the place is on frame place + 1; d3's label "3" is frame 4.
TEST(ScorePanels, HoldTheirCountersOnTheFramesThatShowThem) {
    StageFixture f;
    player::Clip& sc1 = *f.root().childClip("SC1");
    player::Clip& sc2 = *f.root().childClip("SC2");
    for (int frame : {1, 2}) {
        sc1.gotoAndStop(frame);
        sc2.gotoAndStop(frame);
        player::Clip* counter1 = sc1.childClip("sc");
        ASSERT_NE(counter1, nullptr);
        EXPECT_NEAR(counter1->localToStage({0, 0}).x, 382.5, 1e-9);
        EXPECT_NEAR(counter1->localToStage({0, 0}).y, 65, 1e-9);
        for (int place = 0; place < 7; ++place) {
            player::Clip* digit = counter1->childClip("d" + std::to_string(place));
            ASSERT_NE(digit, nullptr);
            EXPECT_NEAR(digit->localToStage({0, 0}).x, 392.5 + 15 * place, 1e-9);
            EXPECT_NEAR(digit->localToStage({0, 0}).y, 75, 1e-9);
            EXPECT_EQ(digit->currentFrame(), 1) << "a counter never written shows zeros";
            EXPECT_EQ(digit->frameOfLabel(std::to_string(place)), place + 1);
        }
        // SC2 has a child "SC" only on its frame 2.
        EXPECT_EQ(sc2.childClip("SC") != nullptr, frame == 2);
    }
    // Writing to SC2.SC while SC2 rests on frame 1 reaches nothing.
    sc2.gotoAndStop(1);
    // A path through the missing "SC" child resolves to null rather than to some other clip.
    EXPECT_EQ(f.root().resolveClip("SC2.SC.d6"), nullptr);
}

// Playing from label "s" must stop by itself on frame 6 within eight ticks. From "h", four ticks
// reach frame 10, and the next tick lands on frame 1 and stops.
TEST(TurnMarkers, GrowInAndShrinkAway) {
    StageFixture f;
    player::Clip& marker = *f.root().childClip("n1");
    EXPECT_EQ(marker.currentFrame(), 1);
    marker.gotoAndPlay("s");
    for (int i = 0; i < 8; ++i)
        f.stage.tick();
    EXPECT_EQ(marker.currentFrame(), 6);
    EXPECT_FALSE(marker.playing());
    marker.gotoAndPlay("h");
    for (int i = 0; i < 4; ++i)
        f.stage.tick();
    EXPECT_EQ(marker.currentFrame(), 10);
    f.stage.tick();
    EXPECT_EQ(marker.currentFrame(), 1) << "gone from the fifth frame on";
    EXPECT_FALSE(marker.playing());
}

// Grown, the marker shows plainly whose turn it is: a black arrowhead at the player's panel on a
// saturated yellow ball, where the panel's grey is all around.
TEST(TurnMarkers, PointAtThePanelInBlackOnYellow) {
    StageFixture f;
    player::Clip& marker = *f.root().childClip("n1");
    marker.gotoAndStop(6);
    // The stage is drawn at 1000 x 750, twice 500 x 375, so `pixel` doubles stage coordinates to
    // reach device pixels. It samples 1 stage px right of the marker's origin for the tip and 5.5
    // px above it for the ball.
    const player::SurfacePtr image = f.render(1000, 750);
    const player::Point centre = marker.localToStage({0, 0});
    auto pixel = [&](double dx, double dy) {
        const std::uint32_t c =
            player::pixelAt(image.get(), int((centre.x + dx) * 2), int((centre.y + dy) * 2));
        return std::array<int, 3>{int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
    };
    const auto tip = pixel(1, 0);
    EXPECT_LT(std::max({tip[0], tip[1], tip[2]}), 60) << "the arrowhead is black";
    const auto ball = pixel(0, -5.5);
    EXPECT_GT(ball[0], 180);
    EXPECT_GT(ball[1], 150);
    EXPECT_LT(ball[2], 90) << "on a yellow ball";
}

// Each button is pointed at from its centre, so the hover picture starts running. Its 17 frames
// step one per tick: five ticks show frame 5, and twelve more (17 in all) wrap to frame 1.
// Pointing away and back restarts the picture at frame 1. Pressing swaps in a one-frame picture.
TEST(RoundButtons, PulseWhilePointedAtAndShrinkWhenPressed) {
    const std::pair<const char*, player::Point> buttons[] = {{"close", {483.75, 11.75}},
                                                             {"hint", {460, 268}}};
    for (const auto& [name, at] : buttons) {
        SCOPED_TRACE(name);
        StageFixture f;
        f.stage.mouseMove(at);
        player::Button* button = f.stage.buttonAt(at);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->picture(), nullptr);
        EXPECT_EQ(button->picture()->totalFrames(), 17);
        for (int i = 0; i < 5; ++i)
            f.stage.tick();
        EXPECT_EQ(button->picture()->currentFrame(), 5);
        for (int i = 0; i < 12; ++i)
            f.stage.tick();
        EXPECT_EQ(button->picture()->currentFrame(), 1) << "frame 17 jumps back to 1";
        for (int i = 0; i < 3; ++i)
            f.stage.tick();
        // Off and on again: the pulse starts over.
        f.stage.mouseMove({300, 300});
        f.stage.mouseMove(at);
        EXPECT_EQ(button->picture()->currentFrame(), 1);
        f.stage.mouseDown(at);
        EXPECT_EQ(button->picture()->totalFrames(), 1);
    }
}

} // namespace
