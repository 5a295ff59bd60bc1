// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons: press and release over the same hit area, scaled hit areas, frames that carry a button,
// pictures per state, the hand pointer and the global mouse listeners.
#include "test_movie.hpp"

#include <gtest/gtest.h>

using namespace player;
using player::testing::TestMovie;

namespace {

// Fixture for the hit tests: a scaled board holding two disc buttons, each of which appends its
// own name ("b0" or "b1") to `released` when it acts on release.
struct TwoButtons : TestMovie {
    std::vector<std::string> released;
    Clip* holder = nullptr;

    TwoButtons() {
        // A clip at (100, 100) scaled to 70 %, holding two 30 px discs 45 px apart, as a board does.
        root->place({.depth = 10,
                     .name = "board",
                     .make =
                         [this] {
                             auto clip = std::make_shared<Clip>(1);
                             // On the stage, each disc's centre is 100 + 0.7 × (20 + 45 i): 114
                             // for b0 and 145.5 for b1, both at y = 100 + 0.7 × 20 = 114. The
                             // radius is 15 × 0.7 = 10.5, so a gap of 10.5 px lies between the two
                             // discs.
                             for (int i = 0; i < 2; ++i) {
                                 clip->place({.depth = i + 1,
                                              .name = "b" + std::to_string(i),
                                              .make =
                                                  [this] {
                                                      auto b = std::make_shared<Button>();
                                                      b->setHitArea(HitShape::disc(0, 0, 15));
                                                      // The handler gets the button itself, so one lambda
                                                      // serves both discs and records whichever name was
                                                      // hit.
                                                      b->onRelease = [this](Button& self) {
                                                          released.push_back(self.name());
                                                      };
                                                      return b;
                                                  },
                                              .x = 20.0 + 45 * i,
                                              .y = 20});
                             }
                             return clip;
                         },
                     .x = 100,
                     .y = 100,
                     .scaleX = 0.7,
                     .scaleY = 0.7});
        load();
    }
    // Moves to each point before pressing or releasing, as a real mouse would, so that hovering,
    // pressing and releasing all see the pointer where the event happens.
    void click(Point down, Point up) {
        stage.mouseMove(down);
        stage.mouseDown(down);
        stage.mouseMove(up);
        stage.mouseUp(up);
    }
};

// (150, 110) is √(4.5² + 4²) ≈ 6 px from b1's centre, so that release still lands on b1. (126,
// 114) is 12 px from b0 and 19.5 px from b1, both more than 10.5, so that click falls in the gap.
// A press on one disc and a release elsewhere, even on the other disc, acts on neither.
TEST(Buttons, ReleaseActsOnlyWhenPressAndReleaseAreOverTheSameButton) {
    // On the stage the discs are centred at (114, 114) and (145.5, 114) with radius 10.5.
    struct Case {
        Point down, up;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{{114, 114}, {114, 114}, {"b0"}}, Case{{145.5, 114}, {150, 110}, {"b1"}},
                          Case{{114, 114}, {145.5, 114}, {}}, Case{{114, 114}, {200, 200}, {}},
                          Case{{200, 200}, {114, 114}, {}}, Case{{126, 114}, {126, 114}, {}}}) {
        // A fresh fixture for each case, so `released` starts empty.
        TwoButtons m;
        m.click(c.down, c.up);
        EXPECT_EQ(m.released, c.expected) << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
    }
}

TEST(Buttons, HitAreaOnlyOnSomeFramesOfItsClip) {
    TestMovie m;
    int releases = 0;
    auto cell = std::make_shared<Clip>(3);
    // Keeps the cell on frame 1 after loading, so that only `gotoAndStop` moves it.
    cell->setScript(1, [](Clip& c) { c.stop(); });
    cell->place({.depth = 1, .name = "hot", .firstFrame = 2, .lastFrame = 2, .make = [&] {
                     auto b = std::make_shared<Button>();
                     b->setHitArea(HitShape::disc(0, 0, 15));
                     b->onRelease = [&](Button&) { ++releases; };
                     return b;
                 }});
    cell->setPosition(50, 50);
    m.root->attach(cell, "cell", 1);
    m.load();
    auto clickCentre = [&] {
        // No move comes before the press: the hit test uses the press's own position.
        m.stage.mouseDown({50, 50});
        m.stage.mouseUp({50, 50});
    };
    std::vector<int> afterFrame;
    // Frame 3 and the return to frame 1 drop the button, and coming back to frame 2 brings a
    // working button again: 0, 1, 1, 2 releases in turn.
    for (int frame : {1, 2, 3, 2}) {
        cell->gotoAndStop(frame);
        clickCentre();
        afterFrame.push_back(releases);
    }
    EXPECT_EQ(afterFrame, (std::vector<int>{0, 1, 1, 2}));
}

TEST(Buttons, StatePicturesAreMadeAfreshAndTheHandShowsOverTheHitArea) {
    TestMovie m;
    int pictures = 0;
    auto button = std::make_shared<Button>();
    button->setHitArea(HitShape::rect(0, 0, 20, 20));
    for (auto state : {ButtonState::Up, ButtonState::Over, ButtonState::Down})
        button->setPicture(state, [&pictures, state] {
            ++pictures;
            // Seventeen frames give the picture room to advance, so the test can tell a playing
            // picture from one that has just been restarted.
            auto picture = std::make_shared<Clip>(17);
            picture->setName(state == ButtonState::Up ? "up" : state == ButtonState::Over ? "over" : "down");
            return picture;
        });
    m.root->attach(button, "btn", 1);
    m.load();
    EXPECT_EQ(button->picture()->name(), "up");
    EXPECT_FALSE(m.stage.wantsHandCursor());
    m.stage.mouseMove({5, 5});
    EXPECT_EQ(button->picture()->name(), "over");
    EXPECT_TRUE(m.stage.wantsHandCursor());
    m.stage.tick();
    m.stage.tick();
    EXPECT_EQ(button->picture()->currentFrame(), 2) << "the over picture plays";
    // Leaving and entering again makes a new over picture, which starts back at frame 1.
    m.stage.mouseMove({50, 50});
    m.stage.mouseMove({5, 5});
    EXPECT_EQ(button->picture()->currentFrame(), 1) << "entering again restarts the picture";
    m.stage.mouseDown({5, 5});
    EXPECT_EQ(button->picture()->name(), "down");
    // Releasing while still over the hit area shows the over picture again, not the up one.
    m.stage.mouseUp({5, 5});
    EXPECT_EQ(button->picture()->name(), "over");
    m.stage.mouseMove({50, 50});
    EXPECT_FALSE(m.stage.wantsHandCursor());
}

TEST(Buttons, HiddenClipsCatchNothing) {
    TwoButtons m;
    m.root->childClip("board")->setVisible(false);
    m.click({114, 114}, {114, 114});
    EXPECT_TRUE(m.released.empty());
}

// The release handler removes the clip that holds its own button while the stage is still
// dispatching the release.
TEST(Buttons, HandlerMayRemoveItsOwnClip) {
    TestMovie m;
    m.load();
    auto screen = std::make_shared<Clip>(1);
    auto close = std::make_shared<Button>();
    close->setHitArea(HitShape::rect(0, 0, 10, 10));
    close->onRelease = [](Button& b) { b.parent()->removeMovieClip(); };
    screen->attach(close, "close", 1);
    m.root->attach(screen, "screen", 10000);
    // Drops the test's reference, so nothing here keeps the screen alive while its handler removes
    // it.
    screen.reset();
    m.stage.mouseDown({5, 5});
    m.stage.mouseUp({5, 5});
    EXPECT_EQ(m.root->child("screen"), nullptr);
}

// The listener's handlers are on a plain clip, not a button, yet they hear events that land
// anywhere, even over a button.
TEST(Buttons, GlobalListenersSeeEveryPressMoveAndRelease) {
    TwoButtons m;
    std::vector<std::string> heard;
    auto listener = std::make_shared<Clip>(1);
    listener->onMouseDown = [&](Clip& c) {
        heard.push_back("down " + std::to_string(int(c.mousePosition().x)));
    };
    listener->onMouseMove = [&](Clip&) { heard.push_back("move"); };
    listener->onMouseUp = [&](Clip&) { heard.push_back("up"); };
    // Placed at x = 10, so a press at stage x 114 reads 104 in the listener's own coordinates.
    listener->setPosition(10, 0);
    listener->setVisible(false); // hidden beneath the panel, it still hears everything
    m.root->attach(listener, "drag", 1);
    m.click({114, 114}, {300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"move", "down 104", "move", "up"}));
}

} // namespace
