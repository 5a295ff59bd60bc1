// SPDX-License-Identifier: GPL-3.0-or-later
// The splash: it covers the whole stage from its first frame, builds its letter balls one every four
// frames, sends command 10 exactly once on its 148th frame and holds its picture until `LStart`.
#include "movie_fixture.hpp"

#include "movie/presentation/screens.hpp"
#include "tools/movie_tester/pixel_probe.hpp"

#include <gtest/gtest.h>

namespace play_test {
namespace {

player::Clip* splash(MovieFixture& movie) {
    return movie.root().childClip("SPL");
}

TEST(Splash, SendsCommandTenOnceOnItsFrame148AndHoldsWithoutAnAnswer) {
    MovieFixture movie;
    movie.hostAnswersLoad = false;
    movie.tick(146); // 147 frames of 40 ms from the first frame to the 148th
    EXPECT_TRUE(movie.commands.empty());
    EXPECT_EQ(splash(movie)->currentFrame(), 147);
    movie.tick();
    EXPECT_EQ(splash(movie)->currentFrame(), 148);
    ASSERT_EQ(movie.commandCodes(), std::vector<std::string>{"10"});
    for (int frame = 0; frame < 300; ++frame) {
        movie.tick();
        ASSERT_GE(splash(movie)->currentFrame(), 149);
    }
    EXPECT_EQ(movie.commandCodes(), std::vector<std::string>{"10"});
    EXPECT_EQ(movie.screen(), "SPL");
}

TEST(Splash, BuildsALetterBallEveryFourFrames) {
    MovieFixture movie;
    movie.hostAnswersLoad = false;
    // Per frame: the frame each letter ball shows, in the order they started.
    std::vector<std::vector<int>> shown;
    for (int frame = 1; frame <= presentation::kSplashFrames; ++frame) {
        std::vector<int> balls;
        for (const player::DisplayObjectPtr& child : splash(movie)->children())
            // The letter balls, not the prompt beneath the title.
            if (child->depth() > 1 && child->kind() == player::DisplayObject::Kind::Clip &&
                child->name().empty())
                balls.push_back(static_cast<player::Clip&>(*child).currentFrame());
        shown.push_back(balls);
        movie.tick();
    }
    const int total = static_cast<int>(shown.back().size());
    EXPECT_GE(total, 20);
    for (int frame = 1; frame <= presentation::kSplashFrames; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<int>& balls = shown[static_cast<std::size_t>(frame - 1)];
        const int started = std::min(total, (frame - 1) / presentation::kLetterBallInterval + 1);
        ASSERT_EQ(static_cast<int>(balls.size()), started);
        const int newestStart = 1 + presentation::kLetterBallInterval * (started - 1);
        EXPECT_EQ(balls.back(), std::min(4, frame - newestStart + 1)) << "grows over its first four frames";
        for (std::size_t i = 0; i + 1 < balls.size(); ++i)
            EXPECT_EQ(balls[i], 4) << "grown before the next one starts";
    }
    EXPECT_LT(presentation::kLetterBallInterval * total, presentation::kSplashCommandFrame)
        << "the picture is finished before the command";
}

// The stage drawn as it is, and drawn with everything but the splash hidden.
bool onlyTheSplashShows(MovieFixture& movie) {
    const player::SurfacePtr whole = movie_tester::draw(movie.stage());
    std::vector<player::DisplayObjectPtr> hidden;
    for (const player::DisplayObjectPtr& child : movie.root().children())
        if (child->name() != "SPL" && child->visible()) {
            child->setVisible(false);
            hidden.push_back(child);
        }
    const player::SurfacePtr splashAlone = movie_tester::draw(movie.stage());
    for (const player::DisplayObjectPtr& child : hidden)
        child->setVisible(true);
    int differing = 0;
    for (int y = 0; y < 375; ++y)
        for (int x = 0; x < 500; ++x)
            if (player::pixelAt(whole.get(), x, y) != player::pixelAt(splashAlone.get(), x, y)) ++differing;
    return differing == 0;
}

TEST(Splash, CoversTheWholeGameUntilLStart) {
    MovieFixture movie;
    for (int frame : {1, 2, 60, 147}) {
        SCOPED_TRACE(frame);
        movie.tick(frame - static_cast<int>(movie.stage().ticks()) - 1);
        ASSERT_EQ(movie.screen(), "SPL");
        EXPECT_TRUE(onlyTheSplashShows(movie));
    }
    movie.tick(); // frame 148: the host answers at once
    EXPECT_EQ(movie.screen(), "");
    EXPECT_EQ(movie.game().mode, engine::cmStepSelect) << "the game under it was dealt long ago";
}

} // namespace
} // namespace play_test
