// SPDX-License-Identifier: GPL-3.0-or-later
// Tooltips on the real movie: once the pointer has rested on a control for the tooltip's wait (stepped
// on the movie's clock), a short text says what the control does, drawn inside the stage; it goes when
// the pointer leaves, a button is pressed or a key struck, and the stage is then as it was. Every control
// of the panel and the screens' icons has one, in every language, with capitals at least 9 px tall at the
// smallest window.
#include "translated_scenes.hpp"

#include "movie/names.hpp"
#include "movie/presentation/library.hpp"
#include "movie/presentation/looks.hpp"
#include "movie/presentation/tooltip.hpp"
#include "tools/movie_tester/pixel_probe.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace play_test {
namespace tooltips {
namespace {

using Drawn = presentation::LetteringBox::Drawn;
using presentation::kTooltipDelayFrames;

// A pointer position over no control. Moving here leaves a control, so the next rest starts a new
// wait.
constexpr player::Point kOffEveryButton{10, 360};
const char* const kLastMoveBoard = ".......\n.......\n.......\n.12....\n.......\n.......\n.......\n";

// A movie in one language whose drawn texts can be read back.
class ReadMovie {
public:
    // One Looks is shared between this object and the stage's library through the registration
    // lambda, so the lettering hook set in tipTexts sees everything the stage draws. Caching is
    // turned off as in drawScene, and the splash is finished before any place is reached.
    explicit ReadMovie(const i18n::CataloguePtr& catalogue, std::optional<SaveFile> saved = std::nullopt)
        : looks_(std::make_shared<presentation::Looks>()) {
        looks_->caching = false;
        looks_->lettering().setCatalogue(catalogue);
        movie_ = std::make_unique<MovieFixture>(saved, 7, [looks = looks_](player::Stage& stage) {
            presentation::registerLibraryWithLooks(stage, looks);
        });
        movie_->finishSplash();
    }
    MovieFixture& movie() { return *movie_; }

    // The texts of the tooltip on show, drawn at width x height.
    std::vector<Drawn> tipTexts(int width = 512, int height = 384) {
        std::vector<Drawn> tips;
        // Only texts whose group starts with "tip|" are kept, which leaves out the panel and
        // screens drawn beneath the tip.
        looks_->lettering().onDrawn = [&tips](const Drawn& d) {
            if (d.group.rfind("tip|", 0) == 0) tips.push_back(d);
        };
        // The drawing is kept for image and takeImage; each call replaces the previous one.
        image_ = movie_tester::draw(movie_->stage(), width, height);
        // The hook captures the local vector by reference, so it is cleared before that vector
        // goes out of scope.
        looks_->lettering().onDrawn = nullptr;
        return tips;
    }
    const player::SurfacePtr& image() const { return image_; }
    // Leaves image_ empty until the next call to tipTexts.
    player::SurfacePtr takeImage() { return std::move(image_); }

    // Rests the pointer on `control` for as long as a tooltip waits.
    void restOn(player::Point control) {
        // Leaving first ends any earlier rest, so the wait starts afresh on control. Exactly
        // kTooltipDelayFrames ticks is the count after which the first test finds the tip drawn.
        movie_->pointAt(kOffEveryButton);
        movie_->pointAt(control);
        movie_->tick(kTooltipDelayFrames);
    }

private:
    std::shared_ptr<presentation::Looks> looks_;
    std::unique_ptr<MovieFixture> movie_;
    player::SurfacePtr image_;
};

player::DisplayObject* tipOnShow(MovieFixture& movie) {
    // nullptr while no tooltip is attached at the tooltip depth.
    return movie.root().attachedAt(movie::names::TooltipDepth);
}

// A save with two table rows, used to reach name entry.
SaveFile twoNames() {
    return {"Alice|Bob|", tablesText(0, {{"Zoe", "1270"}, {"Bob", "90"}})};
}

// Every control with a tooltip, grouped by the screen it is on, and what it says in English.
struct Control {
    const char* name;
    player::Point at;
    const char* says;
};
// A screen with its save file, the steps that bring it up once the splash is over, and the
// controls whose tips are checked there. reach runs on a fresh ReadMovie.
struct Place {
    const char* name;
    std::optional<SaveFile> saved;
    std::function<void(MovieFixture&)> reach;
    std::vector<Control> controls;
};

// Both level arrows share one text, as do the two variant arrows and the two players arrows. The
// sound tip follows the sound state. The back button needs a move made first, and the name arrows
// need the name entry screen.
std::vector<Place> places() {
    return {
        {"panel",
         std::nullopt,
         [](MovieFixture&) {},
         {
             {"restart", at::restart, "Deal a new game (F2)"},
             {"help", at::help, "Rules, keys and options (F1)"},
             {"top ten", at::top, "The ten best scores of each game (T)"},
             {"games", at::games, "More games on the web"},
             {"close", at::close, "Close the game (Ctrl+Q)"},
             {"minimise", at::minimise, "Minimise the window"},
             {"enlarge", at::enlarge, "Larger window (+)"},
             {"shrink", at::shrink, "Smaller window (-)"},
             {"sound", at::sound, "Sound is on: click to turn it off (S)"},
             {"hint", at::hint, "Show a good move (H)"},
             {"level before", at::levelPrev, "Level: a board of 7 x 7, 9 x 9 or 11 x 11"},
             {"level after", at::levelNext, "Level: a board of 7 x 7, 9 x 9 or 11 x 11"},
             {"variant before", at::variantPrev, "Variant of the rules"},
             {"variant after", at::variantNext, "Variant of the rules"},
             {"players before", at::playersPrev, "One player or two"},
             {"players after", at::playersNext, "One player or two"},
         }},
        {"panel, sound off",
         std::nullopt,
         [](MovieFixture& movie) { movie.click(at::sound); },
         {{"sound", at::sound, "Sound is off: click to turn it on (S)"}}},
        {"panel, a move made",
         std::nullopt,
         [](MovieFixture& movie) {
             movie.playAnyMove();
             movie.settle();
         },
         {{"back", at::back, "Take back the last move (Ctrl+Z)"}}},
        {"help",
         std::nullopt,
         [](MovieFixture& movie) { movie.click(at::help); },
         {{"page before", at::helpPrev, "Page before (Left)"},
          {"page after", at::helpNext, "Page after (Right)"}}},
        {"top ten",
         std::nullopt,
         [](MovieFixture& movie) { movie.click(at::top); },
         {{"publish", at::topPublish, "Send this table to the scores site"},
          {"table before", at::topPrev, "Table before (Left)"},
          {"table after", at::topNext, "Table after (Right)"}}},
        {"name entry",
         twoNames(),
         [](MovieFixture& movie) {
             // Plays the same last move as the scenes do, then closes the game over so the name
             // entry's arrows are on show. A failing ASSERT here returns only from this lambda.
             movie.setBoard(kLastMoveBoard);
             movie.move(3, 1, 3, 3);
             ASSERT_TRUE(movie.waitForScreen("GO"));
             movie.click(at::gameOverClose);
             ASSERT_TRUE(movie.waitForScreen("EN"));
         },
         {{"name before", at::namePrev, "Name before (Up)"},
          {"name after", at::nameNext, "Name after (Down)"}}},
    };
}

TEST(Tooltips, ShowOnceThePointerHasRestedAMomentAndGoWhenItLeaves) {
    ReadMovie read(nullptr);
    MovieFixture& movie = read.movie();
    movie.pointAt(kOffEveryButton);
    // Drawn at 500 x 375, the size save in screen_pictures uses at scale 1, so stage coordinates
    // of the tip's box can be probed directly in the image.
    ASSERT_TRUE(read.tipTexts(500, 375).empty());
    const player::SurfacePtr before = read.takeImage();

    movie.pointAt(at::hint);
    // One frame short of the wait shows no tip; the following tick brings it up.
    movie.tick(kTooltipDelayFrames - 1);
    // This call draws at 512 x 384 and replaces the kept image, which is why the next call draws
    // again at 500 x 375.
    EXPECT_TRUE(read.tipTexts().empty()) << "no tooltip before the pointer has rested";
    movie.tick();
    const std::vector<Drawn> shown = read.tipTexts(500, 375);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].english, "Show a good move (H)");
    // Drawn on the stage, whole, in its light face.
    player::DisplayObject* tip = tipOnShow(movie);
    ASSERT_NE(tip, nullptr);
    const player::Rect box = tip->stageTransform().apply(tip->drawnBounds());
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.x + box.w, player::Stage::kWidth);
    EXPECT_LE(box.y + box.h, player::Stage::kHeight);
    // Probes five and ten units inside the box's corner, on the tip's face. The colour there must
    // be near grey 0xED, and more than 40 away from what the stage showed at that point before.
    const movie_tester::Rgb face = movie_tester::probe(read.image(), {box.x + 5, box.y + 10});
    EXPECT_LE(face.distance({0xED, 0xED, 0xED}), 8) << "the tooltip's face is drawn";
    EXPECT_GT(face.distance(movie_tester::probe(before, {box.x + 5, box.y + 10})), 40)
        << "the tooltip stands out from what lies beneath it";

    // Leaving removes the tip at once, with no tick. The box is then compared with the earlier
    // picture at every second pixel in each direction.
    movie.pointAt(kOffEveryButton);
    EXPECT_EQ(tipOnShow(movie), nullptr);
    EXPECT_TRUE(read.tipTexts(500, 375).empty());
    for (double x = box.x; x < box.x + box.w; x += 2)
        for (double y = box.y; y < box.y + box.h; y += 2)
            ASSERT_EQ(movie_tester::probe(read.image(), {x, y}).distance(movie_tester::probe(before, {x, y})),
                      0)
                << "the stage is as it was at " << x << "," << y;
}

TEST(Tooltips, GoOnAPressOrAKeyAndComeBackOnlyAfterANewRest) {
    ReadMovie read(nullptr);
    MovieFixture& movie = read.movie();
    read.restOn(at::games);
    ASSERT_EQ(read.tipTexts().size(), 1u);
    // Any key, here 'X', puts the tip away.
    movie.pressKey('X');
    EXPECT_TRUE(read.tipTexts().empty()) << "a key puts it away";

    read.restOn(at::games);
    ASSERT_EQ(read.tipTexts().size(), 1u);
    // A press also puts the tip away. It stays away for twice the wait, because the pointer has
    // not left the button.
    movie.click(at::games);
    EXPECT_TRUE(read.tipTexts().empty()) << "a press puts it away";
    movie.tick(2 * kTooltipDelayFrames);
    EXPECT_TRUE(read.tipTexts().empty()) << "the pointer has not left the button since";

    // Moving on over the same control keeps the wait that began when it came.
    movie.pointAt(kOffEveryButton);
    movie.pointAt(at::restart);
    // Splits the wait across a move within the restart button: for a wait of 25 frames, 12 ticks,
    // then a move 3 units right, then 13 more ticks. The tip appears only if the move kept the
    // wait going.
    movie.tick(kTooltipDelayFrames / 2);
    movie.pointAt({at::restart.x + 3, at::restart.y});
    movie.tick(kTooltipDelayFrames - kTooltipDelayFrames / 2);
    ASSERT_EQ(read.tipTexts().size(), 1u);
    EXPECT_EQ(read.tipTexts()[0].english, "Deal a new game (F2)");
    // Onto the next control: its own text after its own wait.
    movie.pointAt(at::help);
    EXPECT_TRUE(read.tipTexts().empty());
    movie.tick(kTooltipDelayFrames);
    ASSERT_EQ(read.tipTexts().size(), 1u);
    EXPECT_EQ(read.tipTexts()[0].english, "Rules, keys and options (F1)");
}

TEST(Tooltips, TheWaitRunsOnTheMoviesClockSoASleepingHostWakesForIt) {
    ReadMovie read(nullptr);
    MovieFixture& movie = read.movie();
    movie.pointAt(kOffEveryButton);
    movie.tick();
    // With the pointer off every control and the board idle, the stage asks for no frames.
    ASSERT_TRUE(movie.stage().waitsForInput()) << "an idle board lets the host sleep";
    // Over a pill button, whose pointed picture is still, only the tooltip's wait keeps the clock going.
    movie.pointAt(at::restart);
    // For frames 1 to kTooltipDelayFrames - 1 the pending wait alone keeps the stage asking for
    // frames, since the restart pill's pointed picture does not move.
    for (int frame = 1; frame < kTooltipDelayFrames; ++frame) {
        EXPECT_FALSE(movie.stage().waitsForInput()) << "frame " << frame;
        movie.tick();
    }
    movie.tick();
    ASSERT_EQ(read.tipTexts().size(), 1u);
    EXPECT_TRUE(movie.stage().waitsForInput()) << "once shown, the tooltip asks for no more frames";
}

TEST(Tooltips, EveryControlSaysWhatItDoesInEveryLanguageWithinTheStage) {
    // The default capital's share is used for every language here.
    const double share = capitalShare();
    for (const std::string& language : languagesAndEnglish()) {
        const i18n::CataloguePtr catalogue = language == "en" ? nullptr : builtCatalogue(language);
        for (const Place& place : places()) {
            // Uses a fresh movie per language and place, so one place's reach, such as turning the
            // sound off, does not carry over to another place.
            ReadMovie read(catalogue, place.saved);
            place.reach(read.movie());
            for (const Control& control : place.controls) {
                SCOPED_TRACE(language + ", " + place.name + ", " + control.name);
                read.restOn(control.at);
                const std::vector<Drawn> tips = read.tipTexts();
                ASSERT_EQ(tips.size(), 1u);
                const Drawn& tip = tips[0];
                EXPECT_EQ(tip.english, control.says);
                EXPECT_FALSE(tip.shown.empty());
                // Tips are drawn at 512 x 384, so 9 is the same floor as kSmallestCapitals in
                // text_sizes_test. The ink box must also lie within that window.
                EXPECT_GE(tip.size * share, 9) << tip.shown << ": capitals at the smallest window";
                EXPECT_GE(tip.ink.x, 0) << tip.shown;
                EXPECT_GE(tip.ink.y, 0) << tip.shown;
                EXPECT_LE(tip.ink.x + tip.ink.w, 512) << tip.shown;
                EXPECT_LE(tip.ink.y + tip.ink.h, 384) << tip.shown;
                // Leaving after each control ends its tip, so the next restOn starts with no tip
                // on show.
                read.movie().pointAt(kOffEveryButton);
                EXPECT_EQ(tipOnShow(read.movie()), nullptr);
            }
        }
    }
}

} // namespace
} // namespace tooltips
} // namespace play_test
