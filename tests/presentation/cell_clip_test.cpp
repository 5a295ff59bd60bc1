// SPDX-License-Identifier: GPL-3.0-or-later
// The cell clip as the engine drives it: which frames carry a hot-spot, how long each animation
// runs, and when it hands its 1 back through vAnim.
#include "movie/presentation/ball_clip.hpp"
#include "stage_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using presentation::testing::StageFixture;

class CellClip : public ::testing::Test {
protected:
    CellClip() {
        f.attachBoard(1);
        f.root().setVariable("vAnim", 0);
    }
    player::Clip& cell() { return f.cell(3, 4); }
    int anim() { return static_cast<int>(f.root().getVariable("vAnim").toNumber()); }
    int frameOf(const char* label) { return cell().frameOfLabel(label); }

    StageFixture f;
};

TEST_F(CellClip, OnlyTheMovableAndLandingFramesAnswerAClick) {
    const player::Point centre = f.cellCentre(3, 4);
    for (int frame = 1; frame <= presentation::ball::kFrames; ++frame) {
        cell().gotoAndStop(frame);
        if (cell().currentFrame() != frame) continue; // a frame whose script jumps is never shown
        f.calls.clear();
        f.click(centre);
        std::vector<std::string> expected;
        if (frame >= 8 && frame <= 13) expected = {"SplashSet(b0304)"};
        if (frame == 170) expected = {"Step(b0304)"};
        EXPECT_EQ(f.calls, expected) << "frame " << frame;
    }
}

struct Request {
    const char* name;
    const char* label;
    bool play;
    // Per drawn frame after the request (1 = the first frame drawn): the frame shown, as an offset
    // from the label's frame or as an absolute frame when negative (-1 = frame 1), and vAnim's change.
    std::vector<std::pair<int, int>> drawn;
};

class CellRequests : public CellClip, public ::testing::WithParamInterface<Request> {};

TEST_P(CellRequests, ShowTheirFramesAndReportTheirEnd) {
    const Request& r = GetParam();
    const int start = frameOf(r.label);
    ASSERT_GT(start, 0);
    if (r.play)
        cell().gotoAndPlay(r.label);
    else
        cell().gotoAndStop(r.label);
    for (std::size_t k = 0; k < r.drawn.size(); ++k) {
        f.stage.tick();
        const auto [frame, anim] = r.drawn[k];
        EXPECT_EQ(cell().currentFrame(), frame < 0 ? -frame : start + frame) << "drawn frame " << k + 1;
        EXPECT_EQ(this->anim(), anim) << "drawn frame " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    , CellRequests,
    ::testing::Values(
        // Appearing: 20 % .. 100 % over five frames, 1 back on the fifth, then held on the full ball.
        Request{"appear", "s3", true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, -1}, {4, -1}, {4, -1}}},
        // Vanishing: 80 %, 60 %, 40 %, then empty and stopped on the fourth frame with 1 back.
        Request{"vanish", "h2", true, {{0, 0}, {1, 0}, {2, 0}, {-1, -1}, {-1, -1}, {-1, -1}}},
        // The pulse loops every 16 frames and never touches vAnim.
        Request{"pulse",
                "sp4",
                true,
                {{0, 0},
                 {1, 0},
                 {2, 0},
                 {3, 0},
                 {4, 0},
                 {5, 0},
                 {6, 0},
                 {7, 0},
                 {8, 0},
                 {9, 0},
                 {10, 0},
                 {11, 0},
                 {12, 0},
                 {13, 0},
                 {14, 0},
                 {15, 0},
                 {0, 0},
                 {1, 0}}},
        Request{"plain", "d5", false, {{0, 0}, {0, 0}}}, Request{"movable", "l6", false, {{0, 0}, {0, 0}}},
        Request{"landing", "bb", false, {{0, 0}, {0, 0}}}, Request{"empty", "b", false, {{0, 0}, {0, 0}}}),
    [](const ::testing::TestParamInfo<Request>& info) { return std::string(info.param.name); });

TEST_F(CellClip, LabelsMatchWithoutRegardToCase) {
    cell().gotoAndStop("SP2");
    EXPECT_EQ(cell().currentFrame(), frameOf("sp2"));
    cell().gotoAndStop("BB");
    EXPECT_EQ(cell().currentFrame(), presentation::ball::kTargetFrame);
}

TEST_F(CellClip, ANewRequestWinsAtOnce) {
    cell().gotoAndPlay("sp3");
    for (int i = 0; i < 5; ++i)
        f.stage.tick();
    cell().gotoAndStop("d3");
    f.stage.tick();
    EXPECT_EQ(cell().currentFrame(), frameOf("d3"));
    EXPECT_FALSE(cell().playing());

    // An appearing ball cut short never hands its 1 back.
    cell().gotoAndPlay("s6");
    f.stage.tick();
    f.stage.tick();
    cell().gotoAndStop("b");
    for (int i = 0; i < 10; ++i)
        f.stage.tick();
    EXPECT_EQ(cell().currentFrame(), 1);
    EXPECT_EQ(anim(), 0);

    // A second "sp4" starts the pulse again from its first frame.
    cell().gotoAndPlay("sp4");
    for (int i = 0; i < 6; ++i)
        f.stage.tick();
    cell().gotoAndPlay("sp4");
    f.stage.tick();
    EXPECT_EQ(cell().currentFrame(), frameOf("sp4"));
}

TEST_F(CellClip, AnEndedAppearanceIsAPlainBallUntilMarkedMovable) {
    cell().gotoAndPlay("s1");
    for (int i = 0; i < 6; ++i)
        f.stage.tick();
    f.click(f.cellCentre(3, 4));
    EXPECT_TRUE(f.calls.empty());
    cell().gotoAndStop("l1");
    f.click(f.cellCentre(3, 4));
    EXPECT_EQ(f.calls, std::vector<std::string>{"SplashSet(b0304)"});
}

TEST_F(CellClip, TheReportReachesTheMainTimelineWhateverItHolds) {
    f.root().setVariable("vAnim", 3);
    cell().gotoAndPlay("h5");
    for (int i = 0; i < 4; ++i)
        f.stage.tick();
    EXPECT_EQ(anim(), 2);
    f.root().setVariable("vAnim", 0); // the clip takes its 1 without looking
    cell().gotoAndPlay("s5");
    for (int i = 0; i < 5; ++i)
        f.stage.tick();
    EXPECT_EQ(anim(), -1);
}

} // namespace
