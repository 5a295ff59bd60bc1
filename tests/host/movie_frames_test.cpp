// SPDX-License-Identifier: GPL-3.0-or-later
// The window follows the movie's frames only where they changed something: a frame that shows nothing new
// paints nothing and looks for no button under the pointer, one that does paints, and a button that a frame
// brings under the resting pointer still turns it into a hand. A delay that the movie counts in frames (a
// tip shown after a moment's hover) still runs to its end and shows. The real player and main window, a
// fake desktop, and a window that counts what it was asked to paint.
#include "host/movie_frames.hpp"

#include "fake_platform.hpp"
#include "temporary_folder.hpp"

#include "player/button.hpp"
#include "player/stage.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace tarvel::host {
namespace {

using testing::FakePlatform;
using testing::TemporaryFolder;

struct CountingWindow : WindowPaint {
    int paints = 0;
    bool lost = false;
    void paint(const PixelRect&, std::uint32_t) override {
        ++paints;
        lost = false;
    }
    bool stale() const override { return lost; }
};

constexpr player::Rect kButtonArea{100, 100, 50, 50};
constexpr player::Point kOverButton{120, 120};
constexpr player::Point kElsewhere{300, 300};

class Frames : public ::testing::Test {
protected:
    TemporaryFolder folder;
    FakePlatform platform;
    player::Stage stage;
    std::unique_ptr<TfmMain> form;
    CountingWindow window;
    std::unique_ptr<MovieFrames> frames;
    // How often the button's hit area was asked whether it holds the pointer.
    int hitTests = 0;
    std::shared_ptr<player::Clip> root = std::make_shared<player::Clip>(2);

    // A button over kButtonArea, made by the caller's `setUp` before the movie starts.
    std::shared_ptr<player::Button> makeButton() {
        auto button = std::make_shared<player::Button>();
        button->setHitArea(player::HitShape::custom(
            [this](player::Point p) {
                ++hitTests;
                return kButtonArea.contains(p);
            },
            kButtonArea));
        return button;
    }

    void start() {
        stage.load(root);
        form = std::make_unique<TfmMain>(stage, platform, folder.path());
        frames = std::make_unique<MovieFrames>(stage, *form, window);
        frames->frame(); // the first frame paints whatever it shows
    }
    // The button and a clip `playing` beside it, the pointer resting on the button from the second frame.
    void startWithPointerOnButton(std::shared_ptr<player::Clip> playing, const char* name) {
        root->attach(makeButton(), "button", 10);
        root->attach(std::move(playing), name, 20);
        start();
        stage.mouseMove(kOverButton);
        frames->frame();
    }
    // Runs `n` frames and tells what they did.
    struct Work {
        int paints, hitTests, platformCalls;
    };
    Work run(int n) {
        const Work before{window.paints, hitTests, platform.calls};
        for (int i = 0; i < n; ++i)
            frames->frame();
        return {window.paints - before.paints, hitTests - before.hitTests,
                platform.calls - before.platformCalls};
    }
};

// A clip that plays with nothing to draw: a delay counted in frames.
std::shared_ptr<player::Clip> counter(int frames) {
    return std::make_shared<player::Clip>(frames);
}

// A clip whose drawing changes with every frame, as a pulsing ball's does.
std::shared_ptr<player::Clip> pulse() {
    auto clip = std::make_shared<player::Clip>(16);
    clip->setDraw([](player::Canvas&, const player::Clip&) {});
    clip->setOwnBounds({10, 10, 40, 40});
    return clip;
}

TEST_F(Frames, AFrameThatChangesNothingPaintsNothingAndLooksForNoButton) {
    startWithPointerOnButton(counter(50), "delay");
    const Work idle = run(20);
    EXPECT_EQ(idle.paints, 0);
    EXPECT_EQ(idle.hitTests, 0) << "the button under a resting pointer was looked for again";
    EXPECT_EQ(idle.platformCalls, 0);
    EXPECT_FALSE(stage.waitsForInput()) << "the delay stopped the clock";
}

TEST_F(Frames, AFrameThatChangesTheDrawingPaintsItWithoutLookingForButtons) {
    startWithPointerOnButton(pulse(), "ball");
    const Work pulsing = run(20);
    EXPECT_EQ(pulsing.paints, 20);
    EXPECT_EQ(pulsing.hitTests, 0) << "a clip playing its frames moved no button";
}

TEST_F(Frames, AButtonThatAFrameBringsUnderThePointerMakesItAHand) {
    // The button comes on frame 7 of a clip's timeline, under a pointer that does not move.
    auto screen = std::make_shared<player::Clip>(8);
    screen->place(
        {.depth = 1, .name = "b", .firstFrame = 7, .lastFrame = 8, .make = [this] { return makeButton(); }});
    screen->setScript(8, [](player::Clip& self) { self.stop(); });
    root->attach(screen, "screen", 10);
    start();
    stage.mouseMove(kOverButton);
    frames->frame();
    EXPECT_FALSE(platform.handPointer);
    const Work before = run(2);
    EXPECT_EQ(before.hitTests, 0);
    run(2);
    EXPECT_TRUE(platform.handPointer) << "the button that came under the pointer left it an arrow";
    EXPECT_GT(hitTests, 0);
    // The button goes with the screen: the pointer is an arrow again.
    screen->removeMovieClip();
    run(1);
    EXPECT_FALSE(platform.handPointer);
}

TEST_F(Frames, ATipShownAfterAMomentsHoverShowsAndIsPainted) {
    // Resting on the button starts a delay of 12 frames, at whose end a tip shows.
    auto button = makeButton();
    button->onRollOver = [this](player::Button&) {
        auto delay = counter(12);
        delay->setScript(12, [this](player::Clip& self) {
            self.stop();
            auto tip = std::make_shared<player::Clip>(1);
            tip->setDraw([](player::Canvas&, const player::Clip&) {});
            tip->setOwnBounds({0, 0, 80, 20});
            root->attach(tip, "tip", 40);
        });
        root->attach(delay, "delay", 30);
    };
    root->attach(button, "button", 10);
    start();
    form->mouseMoved({}, 0, 0); // the pointer's first place, off the button
    stage.mouseMove(kOverButton);
    EXPECT_TRUE(platform.handPointer || stage.wantsHandCursor());
    run(1);
    const Work waiting = run(9);
    EXPECT_EQ(waiting.paints, 0) << "the frames of the delay painted";
    EXPECT_EQ(root->child("tip"), nullptr);
    EXPECT_FALSE(stage.waitsForInput()) << "the clock stopped before the tip showed";
    int paints = 0;
    for (int frames = 0; !root->child("tip") && frames < 10; ++frames)
        paints += run(1).paints;
    ASSERT_NE(root->child("tip"), nullptr) << "the tip never showed";
    EXPECT_EQ(paints, 1) << "the frame that showed the tip did not paint it";
}

TEST_F(Frames, TheWindowIsPaintedWhenItsPixelsWereLostOrThePlayerMovedWithNothingNew) {
    root->attach(counter(50), "delay", 20);
    start();
    run(1);
    window.lost = true;
    EXPECT_EQ(run(1).paints, 1) << "lost pixels were not painted again";
    EXPECT_EQ(run(3).paints, 0);
    form->SetWindowSize(640, 480);
    EXPECT_EQ(run(1).paints, 1) << "a new size was not painted";
    EXPECT_EQ(run(3).paints, 0);
}

} // namespace
} // namespace tarvel::host
