// SPDX-License-Identifier: GPL-3.0-or-later
// The clock stops while the board waits for a click and starts again at the first event on its old beat:
// the real movie paced by the host's FramePacer against the same movie ticked on every frame. Time is
// counted in steps of a millisecond, not waited for.
#include "host/frame_pacer.hpp"

#include "movie/movie.hpp"
#include "movie/presentation/library.hpp"
#include "rules/moves.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using tarvel::host::FramePacer;
using namespace std::chrono_literals;

// What a frame of the movie shows and counts: the clock, the main timeline, the animation count and mode,
// and the frame of every cell of the board.
std::string snapshot(movie::Movie& movie) {
    std::string out = "tick " + std::to_string(movie.stage().ticks()) + " root " +
                      std::to_string(movie.root().currentFrame()) + " vAnim " +
                      std::to_string(movie.game().animations) + " vCM " + std::to_string(movie.game().mode) +
                      " cells";
    if (player::Clip* board = movie.root().childClip(movie.game().boardName))
        for (const auto& child : board->children())
            if (child->kind() == player::DisplayObject::Kind::Clip)
                out += " " + std::to_string(static_cast<player::Clip&>(*child).currentFrame());
    return out;
}

movie::MovieOptions seeded() {
    movie::MovieOptions options;
    options.library = presentation::registerLibrary;
    options.seed = 5;
    return options;
}

// A movie run by a loop like the host's: frames on the pacer's beat, sleeping while the stage waits.
struct PacedRun {
    movie::Movie movie{seeded()};
    FramePacer pacer{FramePacer::Time{}};
    bool pace = true; // false: a frame on every beat, never asleep
    int framesRun = 0;
    std::vector<std::string> frames;

    void until(FramePacer::Time end) {
        for (; now < end; now += 1ms) {
            if (!pacer.due(now)) continue;
            movie.tick();
            ++framesRun;
            frames.push_back(snapshot(movie));
            pacer.framed(now);
            if (pace && movie.stage().waitsForInput()) pacer.sleep();
        }
    }
    // An event at the current time: a sleeping clock wakes first, as the host's loop does.
    void click(player::Point p) {
        movie.stage().passIdleFrames(pacer.wake(now));
        movie.stage().mouseMove(p);
        movie.stage().mouseDown(p);
        movie.stage().mouseUp(p);
    }
    FramePacer::Time now{};
};

player::Point cellPoint(int row, int column) {
    return {50 + 45.0 * column, 50 + 45.0 * row};
}

} // namespace

TEST(IdleClock, AnIdleBoardStopsTheClockAndTheFirstEventBringsTheSameFrames) {
    PacedRun awake, paced;
    awake.pace = false;
    for (PacedRun* run : {&awake, &paced})
        run->movie.stage().TCallLabel("_root", "LStart"); // the splash's end, as the host does it

    // The game is dealt and waits for a click; the paced clock stops, the other ticks on.
    const FramePacer::Time firstClick = FramePacer::Time{} + 6'017ms;
    awake.until(firstClick);
    paced.until(firstClick);
    ASSERT_TRUE(paced.pacer.asleep()) << "the board never came to rest: " << paced.frames.back();
    EXPECT_LT(paced.framesRun, 25) << "the clock kept running on an idle board";
    EXPECT_EQ(awake.framesRun, 151);

    // A movable ball is selected (it pulses), then moved: animations count vAnim down, the board rests again.
    const rules::Position position = paced.movie.game().board;
    rules::MoveList moves;
    rules::legalMoves(position, moves);
    ASSERT_GT(moves.size, 0);
    const rules::Move first = moves.moves[0];
    const std::optional<std::pair<player::Point, player::Point>> move{
        {cellPoint(position.rowOf(first.from), position.columnOf(first.from)),
         cellPoint(position.rowOf(first.to), position.columnOf(first.to))}};
    const std::size_t awakeBefore = awake.frames.size(), pacedBefore = paced.frames.size();
    for (PacedRun* run : {&awake, &paced}) {
        run->click(move->first);
        run->until(firstClick + 1'234ms);
        run->click(move->second);
        run->until(firstClick + 4'000ms);
    }
    const std::vector<std::string> awakeAfter(awake.frames.begin() + static_cast<long>(awakeBefore),
                                              awake.frames.end());
    std::vector<std::string> pacedAfter(paced.frames.begin() + static_cast<long>(pacedBefore),
                                        paced.frames.end());
    ASSERT_GT(pacedAfter.size(), 10u);
    bool counted = false;
    for (const std::string& frame : pacedAfter)
        counted = counted || frame.find("vAnim 0 ") == std::string::npos;
    EXPECT_TRUE(counted) << "the move ran no animation";
    // Every frame the paced run made is the frame the never-sleeping run made at that tick.
    ASSERT_LE(pacedAfter.size(), awakeAfter.size());
    std::size_t at = 0;
    for (const std::string& frame : pacedAfter) {
        while (at < awakeAfter.size() &&
               awakeAfter[at].substr(0, frame.find(" root")) != frame.substr(0, frame.find(" root")))
            ++at;
        ASSERT_LT(at, awakeAfter.size()) << "no such tick in the never-sleeping run: " << frame;
        EXPECT_EQ(frame, awakeAfter[at]);
    }
    EXPECT_TRUE(paced.pacer.asleep()) << "the board did not come to rest after the move";
    // An event now counts the frames slept through: the clock stands where the never-sleeping one does.
    paced.movie.stage().passIdleFrames(paced.pacer.wake(paced.now));
    EXPECT_EQ(snapshot(paced.movie), snapshot(awake.movie));
}

TEST(IdleClock, AWakingClockCountsTheBeatsItSleptThrough) {
    struct Case {
        std::chrono::milliseconds sleptAt, eventAt;
        std::uint64_t missed;
        std::chrono::milliseconds nextFrame;
    } cases[] = {
        {0ms, 0ms, 0, 40ms},  // an event before the next beat: nothing missed
        {0ms, 39ms, 0, 40ms}, //
        {0ms, 40ms, 1, 80ms}, // on a beat: that frame would have run first
        {0ms, 1'001ms, 25, 1'040ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event at " << c.eventAt.count() << " ms");
        FramePacer pacer(FramePacer::Time{});
        pacer.framed(FramePacer::Time{} + c.sleptAt);
        pacer.sleep();
        EXPECT_FALSE(pacer.wait(FramePacer::Time{} + c.eventAt)) << "a sleeping clock waits for ever";
        EXPECT_EQ(pacer.wake(FramePacer::Time{} + c.eventAt), c.missed);
        EXPECT_FALSE(pacer.due(FramePacer::Time{} + c.nextFrame - 1ms));
        EXPECT_TRUE(pacer.due(FramePacer::Time{} + c.nextFrame));
    }
}
