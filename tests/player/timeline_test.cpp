// SPDX-License-Identifier: GPL-3.0-or-later
// The clock and the timeline: what a request shows when, and which scripts run in which order.
#include "test_movie.hpp"

#include <gtest/gtest.h>

using namespace player;
using player::testing::TestMovie;

namespace {

// A cell-like clip: "b" holds, "s" is a 5-frame stretch whose last frame reports and stops, "p" loops
// over 4 frames by jumping back from its last.
struct AnimatedCell : TestMovie {
    ClipPtr cell = std::make_shared<Clip>(12);
    int reports = 0;

    AnimatedCell() {
        cell->addLabel("b", 1);
        cell->addLabel("s", 2);
        cell->addLabel("p", 7);
        cell->setScript(1, [](Clip& c) { c.stop(); });
        cell->setScript(6, [this](Clip& c) {
            ++reports;
            c.stop();
        });
        cell->setScript(10, [](Clip& c) { c.gotoAndPlay(7); });
        root->place({.depth = 1, .name = "cell", .make = [this] { return cell; }});
        load();
    }
};

TEST(Timeline, HeldLabelStaysAndPlayedLabelRuns) {
    AnimatedCell m;
    m.cell->gotoAndStop("S");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m.tickAndShow(*m.cell), 2);
    m.cell->gotoAndPlay("s");
    EXPECT_EQ(m.tickAndShow(*m.cell), 2);
    EXPECT_EQ(m.tickAndShow(*m.cell), 3);
}

TEST(Timeline, StretchEndsOnItsFifthDrawnFrame) {
    AnimatedCell m;
    m.cell->gotoAndPlay("s");
    std::vector<int> shown, reportsSeen;
    for (int i = 0; i < 7; ++i) {
        shown.push_back(m.tickAndShow(*m.cell));
        reportsSeen.push_back(m.reports);
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 6, 6, 6}));
    EXPECT_EQ(reportsSeen, (std::vector<int>{0, 0, 0, 0, 1, 1, 1}));
}

TEST(Timeline, LoopingStretchNeverDrawsItsJumpFrame) {
    AnimatedCell m;
    m.cell->gotoAndPlay("p");
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i)
        shown.push_back(m.tickAndShow(*m.cell));
    EXPECT_EQ(shown, (std::vector<int>{7, 8, 9, 7, 8, 9, 7, 8}));
}

TEST(Timeline, RequestCutsAnimationShortAndItsLastScriptNeverRuns) {
    AnimatedCell m;
    m.cell->gotoAndPlay("s");
    m.stage.tick();
    m.stage.tick();
    m.cell->gotoAndStop("b");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m.tickAndShow(*m.cell), 1);
    EXPECT_EQ(m.reports, 0);
}

TEST(Timeline, RequestFromAnotherScriptDuringTheTickShowsItsFrameOnce) {
    // `first` ticks before `second`; second's script sends first (whose turn has passed) and the root's
    // script sends second (whose turn is still to come). Each must draw the requested frame once.
    TestMovie m;
    auto first = std::make_shared<Clip>(10), second = std::make_shared<Clip>(10);
    second->setScript(2, [&](Clip&) { first->gotoAndPlay(5); });
    m.root = std::make_shared<Clip>(3);
    m.root->place({.depth = 1, .name = "first", .lastFrame = 3, .make = [&] { return first; }});
    m.root->place({.depth = 2, .name = "second", .lastFrame = 3, .make = [&] { return second; }});
    m.root->setScript(3, [&](Clip& r) {
        second->gotoAndPlay(8);
        r.stop();
    });
    m.load();
    std::vector<std::pair<int, int>> shown;
    for (int i = 0; i < 4; ++i) {
        m.stage.tick();
        shown.emplace_back(first->currentFrame(), second->currentFrame());
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{5, 2}, {6, 8}, {7, 9}, {8, 10}}));
}

TEST(Timeline, ClipsStartedOrStoppedByAScriptMoveOnByTheirPlaceInTheTick) {
    // In tick order: `early` and `late` stop on their frame 1, `starter` plays them and stops `halted` from
    // its frame 2. A clip started ahead of the script's clip moves on from the next tick, one started
    // further on in this tick; a clip stopped further on does not move.
    TestMovie m;
    auto early = std::make_shared<Clip>(9), starter = std::make_shared<Clip>(9),
         late = std::make_shared<Clip>(9), halted = std::make_shared<Clip>(9);
    for (const auto& still : {early, late})
        still->setScript(1, [](Clip& c) { c.stop(); });
    starter->setScript(2, [&](Clip&) {
        early->play();
        late->play();
        halted->stop();
    });
    int depth = 0;
    for (const auto& clip : {early, starter, late, halted})
        m.root->place(
            {.depth = ++depth, .name = "c" + std::to_string(depth), .make = [clip] { return clip; }});
    m.load();
    std::vector<std::vector<int>> shown;
    for (int i = 0; i < 3; ++i) {
        m.stage.tick();
        shown.push_back(
            {early->currentFrame(), starter->currentFrame(), late->currentFrame(), halted->currentFrame()});
    }
    EXPECT_EQ(shown, (std::vector<std::vector<int>>{{1, 2, 2, 1}, {2, 3, 3, 1}, {3, 4, 4, 1}}));
}

TEST(Timeline, JumpingScriptRunsTargetScriptInTheSameTick) {
    // Frames 2 and 3 form a loop: 3 jumps back to 2, so 2's script runs twice per tick from then on.
    TestMovie m;
    m.root = std::make_shared<Clip>(4);
    int calls = 0;
    m.root->setScript(2, [&](Clip&) { ++calls; });
    m.root->setScript(3, [&](Clip& r) {
        ++calls;
        r.gotoAndPlay(2);
    });
    m.load();
    std::vector<int> perTick;
    for (int i = 0; i < 4; ++i) {
        int before = calls;
        m.stage.tick();
        perTick.push_back(calls - before);
    }
    EXPECT_EQ(perTick, (std::vector<int>{1, 2, 2, 2}));
    EXPECT_EQ(m.root->currentFrame(), 2);
}

TEST(Timeline, TickOrderIsParentThenTimelineChildrenThenAttachedByDepth) {
    TestMovie m;
    std::vector<std::string> log;
    m.root = player::testing::loggingClip(2, "root", log);
    m.root->place({.depth = 7, .name = "b", .lastFrame = 2, .make = [&] {
                       return player::testing::loggingClip(2, "b", log);
                   }});
    m.root->place({.depth = 3, .name = "a", .lastFrame = 2, .make = [&] {
                       return player::testing::loggingClip(2, "a", log);
                   }});
    m.load();
    m.root->attach(player::testing::loggingClip(2, "z", log), "z", 1);
    log.clear();
    m.stage.tick(); // z was attached since the last drawn frame: it holds its frame 1
    m.stage.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"root:2", "a:2", "b:2", "root:1", "a:1", "b:1", "z:2"}));
}

TEST(Timeline, NewClipShowsFrameOneThenPlaysAndRunsChildrenScriptsFirst) {
    TestMovie m;
    std::vector<std::string> log;
    m.load();
    m.stage.addToLibrary("thing", [&] {
        auto clip = player::testing::loggingClip(3, "thing", log);
        clip->place({.depth = 1, .name = "inner", .lastFrame = 3, .make = [&] {
                         return player::testing::loggingClip(1, "inner", log);
                     }});
        return clip;
    });
    Clip* thing = m.root->attachMovie("THING", "t", 4);
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"inner:1", "thing:1"}));
    EXPECT_EQ(m.tickAndShow(*thing), 1);
    EXPECT_EQ(m.tickAndShow(*thing), 2);
}

TEST(Timeline, UnknownLabelAndOutOfRangeFramesAreHarmless) {
    AnimatedCell m;
    m.cell->gotoAndStop("nowhere");
    EXPECT_EQ(m.cell->currentFrame(), 1);
    m.cell->gotoAndStop(99);
    EXPECT_EQ(m.cell->currentFrame(), 12);
    m.cell->gotoAndStop(-3);
    EXPECT_EQ(m.cell->currentFrame(), 1);
}

} // namespace
