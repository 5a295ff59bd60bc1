// SPDX-License-Identifier: GPL-3.0-or-later
// What the host does to the movie and hears from it: variables by path, running a labelled frame's
// script, the FSCommand event, sounds and browser windows, and the view's scale.
#include "test_movie.hpp"

#include <gtest/gtest.h>

using namespace player;
using player::testing::TestMovie;

namespace {

// One recorder stands in for both the sound and the URL port and logs into a single list, so the
// order of sounds and opened windows can be checked together.
struct Recorder : SoundPort, UrlPort {
    std::vector<std::string> events;
    void play(std::string_view linkage, int volume, int pan) override {
        events.push_back("sound " + std::string(linkage) + " " + std::to_string(volume) + " " +
                         std::to_string(pan));
    }
    void open(std::string_view url, std::string_view window) override {
        events.push_back("url " + std::string(url) + " " + std::string(window));
    }
};

// The root has four frames. Frame 3's script sends the playhead back to 2, so in play it loops
// over 2 and 3 and never reaches "LStart" on frame 4. That frame's script runs only when the host
// calls it, and `lstartRuns` counts those calls.
struct HostedMovie : TestMovie {
    Recorder recorder;
    std::vector<std::pair<std::string, std::string>> commands;
    int lstartRuns = 0;

    HostedMovie() {
        root = std::make_shared<Clip>(4);
        root->addLabel("LStart", 4);
        root->setScript(3, [](Clip& r) { r.gotoAndPlay(2); });
        root->setScript(4, [this](Clip& r) {
            ++lstartRuns;
            // Copies `vNS` into `seen`, showing the script read what the host had set beforehand.
            r.setVariable("seen", r.getVariable("vNS"));
        });
        stage.setSoundPort(&recorder);
        stage.setUrlPort(&recorder);
        // Records each FSCommand's command and argument in the order they arrive.
        stage.onFSCommand = [this](const std::string& c, const std::string& a) {
            commands.emplace_back(c, a);
        };
        load();
    }
};

// Paths match without regard to case. A variable never set reads as "", and a number reads back in
// its printed form ("130"). A path through a clip that doesn't exist throws, for both writing and
// reading.
TEST(HostOperations, SetAndGetVariablesByPath) {
    HostedMovie m;
    m.stage.SetVariable("_root.vNS", "Ann|Bob");
    EXPECT_EQ(m.stage.GetVariable("_root.vNS"), "Ann|Bob");
    EXPECT_EQ(m.stage.GetVariable("_ROOT.VNS"), "Ann|Bob");
    EXPECT_EQ(m.stage.GetVariable("_root.never"), "");
    m.root->setVariable("vScore1", 130.0);
    EXPECT_EQ(m.stage.GetVariable("_root.vScore1"), "130");
    EXPECT_THROW(m.stage.SetVariable("_root.nothing.v", "1"), PlayerError);
    EXPECT_THROW(m.stage.GetVariable("missing.v"), PlayerError);
}

TEST(HostOperations, BoundVariablesReadAndWriteTheirOwner) {
    HostedMovie m;
    double score = 40;
    // The getter and setter go straight to `score`, so the host reads and writes the test's own
    // variable, not a copy kept on the clip.
    m.root->bindVariable(
        "vScore1", [&] { return Value(score); }, [&](const Value& v) { score = v.toNumber(); });
    EXPECT_EQ(m.stage.GetVariable("_root.vScore1"), "40");
    m.stage.SetVariable("_root.vScore1", "130");
    EXPECT_EQ(score, 130);
}

// One tick takes the playhead from 1 to 2. The label's script runs where it stands, and the next
// tick reaches frame 3, whose script sends it back to 2, so it reads 2 again.
TEST(HostOperations, CallLabelRunsItsScriptWithoutMovingThePlayhead) {
    HostedMovie m;
    m.stage.tick();
    m.stage.SetVariable("_root.vNS", "saved");
    m.stage.TCallLabel("_root", "LStart");
    EXPECT_EQ(m.lstartRuns, 1);
    EXPECT_EQ(m.root->getVariable("seen").toString(), "saved");
    EXPECT_EQ(m.root->currentFrame(), 2);
    m.stage.tick();
    EXPECT_EQ(m.root->currentFrame(), 2) << "the loop over frames 2 and 3 goes on";
    EXPECT_EQ(m.lstartRuns, 1);
    EXPECT_THROW(m.stage.TCallLabel("_root", "NoSuchLabel"), PlayerError);
    EXPECT_THROW(m.stage.TCallLabel("_root.gone", "LStart"), PlayerError);
}

// Whoever owns what the scripts call unloads the movie first: after that, no host operation and no tick
// reaches a script, and the stage no longer keeps the timeline alive.
TEST(HostOperations, AnUnloadedMovieRunsNoScriptAndIsLetGo) {
    HostedMovie m;
    m.stage.tick();
    std::weak_ptr<Clip> timeline = m.root;
    // After `unload`, resetting the test's own reference must be enough to free the timeline: the
    // expired weak pointer shows that the stage holds none.
    m.stage.unload();
    m.root.reset();
    EXPECT_TRUE(timeline.expired());
    EXPECT_THROW(m.stage.TCallLabel("_root", "LStart"), PlayerError);
    m.stage.tick();
    EXPECT_EQ(m.lstartRuns, 0);
    m.stage.unload(); // twice is harmless
}

// "FSCommand:" in either case is stripped and sent to `onFSCommand` with the window string as the
// argument, just like a direct `fscommand`. Any other address goes to the URL port together with
// its window.
TEST(HostOperations, FsCommandAddressesReachTheHostAndOthersTheBrowser) {
    HostedMovie m;
    m.root->getURL("FSCommand:100", "");
    m.root->fscommand("104", "");
    m.root->getURL("fscommand:10", "x");
    m.root->getURL("http://example.org/games.html?r=tq&c=b", "_top");
    m.root->startSound("_s1", 100, 0);
    EXPECT_EQ(m.commands,
              (std::vector<std::pair<std::string, std::string>>{{"100", ""}, {"104", ""}, {"10", "x"}}));
    EXPECT_EQ(m.recorder.events, (std::vector<std::string>{"url http://example.org/games.html?r=tq&c=b _top",
                                                           "sound _s1 100 0"}));
}

// The scale is min(w / 500, h / 375), and the spare room is split evenly. For 639 × 480 the scale
// is 1.278 (less than 1.28), so the height is 479.25 and ty = 0.375. For 800 × 300 the scale is
// 0.8, so the width is 400 and tx = 200.
TEST(HostOperations, ShowAllScaleKeepsTheWholeStageCentred) {
    struct Case {
        int w, h;
        Transform expected;
    };
    for (Case c : {Case{500, 375, {0, 0, 1, 1}}, Case{1024, 768, {0, 0, 2.048, 2.048}},
                   Case{639, 480, {0, 0.375, 1.278, 1.278}}, Case{800, 300, {200, 0, 0.8, 0.8}}}) {
        HostedMovie m;
        m.stage.setViewSize(c.w, c.h);
        Transform t = m.stage.viewTransform();
        EXPECT_NEAR(t.tx, c.expected.tx, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(t.ty, c.expected.ty, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(t.sx, c.expected.sx, 1e-9) << c.w << "x" << c.h;
    }
}

TEST(HostOperations, NumbersPrintAsTheMovieShowsThem) {
    struct Case {
        Value value;
        const char* text;
    };
    // The large number keeps 15 significant digits. Text that isn't a number, and empty text,
    // convert to 0.
    for (const Case& c : {Case{10.0, "10"}, Case{-1, "-1"}, Case{0.5, "0.5"}, Case{true, "true"},
                          Case{Value(), ""}, Case{1.3508517176729921e+19, "1.35085171767299e+19"}})
        EXPECT_EQ(c.value.toString(), c.text);
    EXPECT_EQ(Value("12").toNumber(), 12);
    EXPECT_EQ(Value("abc").toNumber(), 0);
    EXPECT_EQ(Value("").toNumber(), 0);
}

} // namespace
